#pragma once

#include <optional>

#include <SDL.h>

#include "engine/input/GamepadButton.h"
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
/// an SDL game controller's buttons as the engine's gamepad buttons, which the action map binds like
/// any other control. The triggers count as buttons past `triggerPressAt` of their travel and let go
/// below `triggerReleaseAt`, so a finger resting near the threshold does not chatter. The sticks are
/// axes: the left one "Horizontal" / "Vertical" (move), the right one "Gamepad Look X" / "Gamepad Look
/// Y" (deflection times the frame's real seconds, up positive). Outside a match the D-pad also
/// navigates the UI and A activates the focused control.
class InputMapper {
public:
    /// Axis units per pixel of pointer motion (0.1: a 10-pixel move reads as 1).
    static constexpr float mouseUnitsPerPixel = 0.1f;
    /// Stick deflection below this share of full travel reads as rest.
    static constexpr float stickDeadZone = 0.2f;
    /// Shares of a trigger's travel where it goes down and where it is let go again.
    static constexpr float triggerPressAt = 0.5f;
    static constexpr float triggerReleaseAt = 0.3f;
    static constexpr const char* wheelAxis = "Mouse ScrollWheel";
    static constexpr const char* lookAxisX = "Gamepad Look X";
    static constexpr const char* lookAxisY = "Gamepad Look Y";

    InputMapper() = default;
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    /// The engine key of a keyboard key, or nothing for keys the game does not read.
    static std::optional<Key> KeyFor(SDL_Scancode scancode);
    /// The engine button of a game controller button, or nothing for buttons the game does not read
    /// (the guide button, paddles, the touchpad).
    static std::optional<GamepadButton> ButtonFor(SDL_GameControllerButton button);

    /// Feeds one event into `input`, or into `requests` for what concerns the window.
    void Handle(const SDL_Event& event, Input& input, WindowRequests& requests);
    /// Before each frame: sets the look stick's share of `realSeconds` as the gamepad's look axes and
    /// holds the move stick's axes.
    void BeforeFrame(Input& input, float realSeconds);

    /// Whether a game controller is open.
    bool HasGamepad() const { return gamepad != nullptr; }

private:
    void HandleKey(const SDL_KeyboardEvent& key, Input& input, WindowRequests& requests) const;
    void HandleGamepadButton(const SDL_ControllerButtonEvent& button, bool down, Input& input,
                             WindowRequests& requests);
    void HandleGamepadAxis(const SDL_ControllerAxisEvent& axis, Input& input);
    /// Presses or lets go of a trigger by its travel (0 to 1), with the thresholds' hysteresis.
    static void SetTrigger(GamepadButton trigger, float travel, Input& input);
    /// Lets go of every button the pad holds and rests its sticks.
    void ReleaseGamepad(Input& input);
    void OpenGamepad(int deviceIndex);
    void CloseGamepad(SDL_JoystickID instance, Input& input);
    static float Stick(Sint16 raw);

    SDL_GameController* gamepad = nullptr;
    SDL_JoystickID gamepadId = -1;
    float moveX = 0.0f, moveY = 0.0f, lookX = 0.0f, lookY = 0.0f;
    /// Pointer and wheel motion of the frame being gathered; the mouse axes hold only this frame's.
    float mouseX = 0.0f, mouseY = 0.0f, wheel = 0.0f;
};

}  // namespace horde
