#pragma once

#include <array>
#include <optional>

#include <SDL.h>

#include "engine/input/Key.h"

namespace horde {

class Input;

/// What a frame's events ask of the window besides the game's input.
struct WindowRequests {
    bool quit = false;
    /// The window lost the focus or was minimised.
    bool focusLost = false;
    bool toggleFrameRate = false;   ///< F3
    bool toggleLog = false;         ///< the key left of 1 (` or ^)
    bool toggleFullscreen = false;  ///< F11
    /// UI navigation by arrow keys, Tab or the gamepad's pad: -1, 0 or 1 on each axis.
    int navigateX = 0;
    int navigateY = 0;
    /// Return, or the gamepad's A button, outside a match: activate the focused control.
    bool activate = false;
};

/// Turns SDL events into the engine's Input: keys by name, mouse buttons 0 (left) to 2 (middle),
/// pointer motion as "Mouse X" and "Mouse Y" (up is positive), the wheel as "Mouse ScrollWheel", and
/// SDL game controllers onto the same controls:
///
///   left stick    "Horizontal" / "Vertical" (move)      right stick   "Mouse X" / "Mouse Y" (look)
///   right trigger mouse button 0 (fire)                 left trigger  mouse button 1 (zoom)
///   X             R (reload)                            A             Space (jump), activate in menus
///   shoulders     wheel down / up (previous / next weapon)
///   Start         Escape (pause)                        D-pad         UI navigation
///
/// Gamepad presses and the keyboard or mouse are tracked apart, so letting go of one never releases
/// what the other holds.
class InputMapper {
public:
    /// Axis units per pixel of pointer motion (0.1: a 10-pixel move reads as 1).
    static constexpr float mouseUnitsPerPixel = 0.1f;
    /// Axis units per second with a look stick pushed fully over.
    static constexpr float stickLookSpeed = 90.0f;
    /// Stick deflection below this share of full travel reads as rest.
    static constexpr float stickDeadZone = 0.2f;
    static constexpr float triggerThreshold = 0.5f;
    static constexpr const char* wheelAxis = "Mouse ScrollWheel";

    InputMapper() = default;
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    /// The engine key of a keyboard key, or nothing for keys the game does not read.
    static std::optional<Key> KeyFor(SDL_Scancode scancode);

    /// Feeds one event into `input`, or into `requests` for what concerns the window.
    void Handle(const SDL_Event& event, Input& input, WindowRequests& requests);
    /// Before each frame: adds the look stick's share of `realSeconds` to the mouse axes and holds the
    /// move stick's axes.
    void BeforeFrame(Input& input, float realSeconds);

    /// Whether a game controller is open.
    bool HasGamepad() const { return gamepad != nullptr; }

private:
    enum GamepadControl { Fire, Zoom, Reload, Jump, Pause, controlCount };

    void HandleKey(const SDL_KeyboardEvent& key, Input& input, WindowRequests& requests) const;
    void HandleGamepadButton(const SDL_ControllerButtonEvent& button, bool down, Input& input,
                             WindowRequests& requests);
    void HandleGamepadAxis(const SDL_ControllerAxisEvent& axis, Input& input);
    void SetControl(GamepadControl control, bool down, Input& input);
    void OpenGamepad(int deviceIndex);
    void CloseGamepad(SDL_JoystickID instance, Input& input);
    static float Stick(Sint16 raw);

    SDL_GameController* gamepad = nullptr;
    SDL_JoystickID gamepadId = -1;
    std::array<bool, controlCount> held{};
    float moveX = 0.0f, moveY = 0.0f, lookX = 0.0f, lookY = 0.0f;
    /// Pointer and wheel motion of the frame being gathered; the mouse axes hold only this frame's.
    float mouseX = 0.0f, mouseY = 0.0f, wheel = 0.0f;
};

}  // namespace horde
