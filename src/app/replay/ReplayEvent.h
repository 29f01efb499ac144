#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/input/GamepadButton.h"
#include "engine/input/Key.h"
#include "engine/ui/UiActionObserver.h"
#include "frontend/WindowContent.h"

namespace horde {

/// One thing that reached the game between two frames, as a recording holds it.
struct ReplayEvent {
    enum class Kind {
        Key,          ///< `key` went down or up
        MouseButton,  ///< `button` went down or up
        PadButton,    ///< gamepad button `pad` went down or up
        Axis,         ///< axis `text` took `number`
        Pointer,      ///< the pointer moved to `position`
        AxesCleared,  ///< every axis was cleared
        Ui,           ///< a control action: `action` on the control at `text`, with its value
        AdScreen,     ///< the player's `adAction` on the full-screen ad shown
        Say,          ///< a line the driver added to the transcript (`text`)
        Stop,         ///< the driver stopped the run, saying `text`
    };

    Kind kind = Kind::Key;
    Key key = Key::W;
    int button = 0;
    GamepadButton pad = GamepadButton::A;
    bool down = false;
    UiAction action = UiAction::Click;
    OverlayAction adAction = OverlayAction::Close;
    std::string text;
    /// Typed text of a Type action.
    std::string typed;
    float number = 0.0f;
    glm::vec2 position{0.0f};
    /// The line of the recording it came from.
    int line = 0;
};

}  // namespace horde
