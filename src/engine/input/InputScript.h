#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input/Input.h"

namespace horde {

/// A timed list of input events that drives a headless run. One event a line, at a time in seconds of
/// real (unscaled) time since the run began, so a paused game does not stall its script:
///
///     # walk forward for two seconds, then press the win screen's next button
///     0.0  press W
///     2.0  release W
///     2.5  axis "Mouse X" 3.5
///     3.0  mouse-press 0
///     3.1  mouse-release 0
///     4.0  pad-press RightTrigger      (a gamepad button, by its name in GamepadButton.h)
///     4.2  pad-release RightTrigger
///     9.0  click /Canvas/GameWinPanel/NextButton
///
/// Lines are sorted by time when loaded; events of one time keep their file order.
class InputScript {
public:
    struct KeyEvent {
        Key key;
        bool down;
    };
    struct MouseEvent {
        int button;
        bool down;
    };
    struct PadEvent {
        GamepadButton button;
        bool down;
    };
    struct AxisEvent {
        std::string axis;
        float value;
    };
    struct ClickEvent {
        std::string path;
    };
    using Action = std::variant<KeyEvent, MouseEvent, PadEvent, AxisEvent, ClickEvent>;
    struct Event {
        double time;
        Action action;
        int line;
    };
    /// Presses a control by object path; returns an error message when it refused.
    using Clicker = std::function<std::optional<std::string>(std::string_view path)>;

    /// Parses a script; every malformed line is reported as "<source>:<line>: <problem>".
    static std::variant<InputScript, std::vector<std::string>> Parse(std::string_view text,
                                                                     std::string_view source);
    static std::variant<InputScript, std::vector<std::string>> Load(const std::string& path);

    /// Applies every event due by `now` that has not been applied yet. A refused click is logged with
    /// its line and the run goes on.
    void ApplyDue(double now, Input& input, const Clicker& click);
    bool IsFinished() const { return next >= events.size(); }
    const std::vector<Event>& Events() const { return events; }

private:
    std::string source;
    std::vector<Event> events;
    std::size_t next = 0;
};

}  // namespace horde
