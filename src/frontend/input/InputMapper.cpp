/*
 * Turns SDL events into key, button and axis state in Input, and into requests for the window and
 * UI. Handle takes the events one by one: presses and releases go to Input at once, while mouse
 * and wheel motion is summed and stick positions are remembered. BeforeFrame then writes those as
 * axes and empties the sums, so it belongs after a frame's events and before the world reads its
 * input. One gamepad is used at a time, and events from others are dropped by their instance id.
 */
#include "frontend/input/InputMapper.h"

#include <cmath>

#include "engine/input/Input.h"

namespace horde {

namespace {

struct KeyMapping {
    SDL_Scancode scancode;
    Key key;
};

// Letters and digits run in the same order in SDL's scancodes and in Key.
constexpr KeyMapping namedKeys[] = {
    {SDL_SCANCODE_SPACE, Key::Space},       {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_KP_ENTER, Key::Return},   {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_TAB, Key::Tab},           {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},  {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl}, {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},      {SDL_SCANCODE_UP, Key::UpArrow},
    {SDL_SCANCODE_DOWN, Key::DownArrow},    {SDL_SCANCODE_LEFT, Key::LeftArrow},
    {SDL_SCANCODE_RIGHT, Key::RightArrow},
};

struct ButtonMapping {
    SDL_GameControllerButton sdl;
    GamepadButton button;
};

// The triggers are axes in SDL; HandleGamepadAxis turns them into buttons.
constexpr ButtonMapping padButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, GamepadButton::A},
    {SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
    {SDL_CONTROLLER_BUTTON_X, GamepadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, GamepadButton::Y},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DPadRight},
};

// Gives Input's button numbers, where right is 1 and middle is 2, unlike SDL's order. Other
// buttons give -1, which Handle filters out.
int MouseButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

InputMapper::~InputMapper() {
    if (gamepad != nullptr) {
        SDL_GameControllerClose(gamepad);
    }
}

// Letters and digits are mapped by offset, so SDL_SCANCODE_C becomes Key::A + 2. This relies on
// Key keeping each run unbroken; a value inserted inside one would shift the keys after it. The
// rest are looked up in namedKeys, and a key found nowhere gives nothing.
std::optional<Key> InputMapper::KeyFor(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (scancode - SDL_SCANCODE_1));
    }
    // SDL places 0 after 9, so it falls outside the offset used for 1 to 9.
    if (scancode == SDL_SCANCODE_0) {
        return Key::Alpha0;
    }
    for (const KeyMapping& mapping : namedKeys) {
        if (mapping.scancode == scancode) {
            return mapping.key;
        }
    }
    return std::nullopt;
}

std::optional<GamepadButton> InputMapper::ButtonFor(SDL_GameControllerButton button) {
    for (const ButtonMapping& mapping : padButtons) {
        if (mapping.sdl == button) {
            return mapping.button;
        }
    }
    return std::nullopt;
}

// Fields of the requests are set here but not cleared, so one object can collect several events;
// when two of them navigate along the same axis, the later one wins.
void InputMapper::Handle(const SDL_Event& event, Input& input, WindowRequests& requests) {
    switch (event.type) {
        case SDL_QUIT:
            requests.quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                requests.focusLost = true;
                // Keys held when the focus went never report their release.
                input.ReleaseAll();
                // The remembered stick positions would otherwise be written again by the next
                // BeforeFrame. They stay 0 until the stick reports a new position.
                moveX = moveY = lookX = lookY = 0.0f;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key, input, requests);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (const int button = MouseButtonIndex(event.button.button); button >= 0) {
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    input.PressMouse(button);
                } else {
                    input.ReleaseMouse(button);
                }
            }
            // Also done for buttons without a mapping, so the position is that of the latest click
            // either way.
            input.SetMousePosition({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            break;
        case SDL_MOUSEMOTION:
            // Several motions can arrive before one frame, so they add up: 3 and 5 pixels count as
            // 8.
            mouseX += static_cast<float>(event.motion.xrel) * mouseUnitsPerPixel;
            // SDL's y grows downwards; subtracting makes upward motion positive.
            mouseY -= static_cast<float>(event.motion.yrel) * mouseUnitsPerPixel;
            input.SetMousePosition({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            break;
        case SDL_MOUSEWHEEL:
            wheel += event.wheel.preciseY;
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device SDL's `which` is a device index, for a removed one an instance
            // id. The two are not interchangeable.
            OpenGamepad(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseGamepad(event.cdevice.which, input);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (event.cbutton.which == gamepadId) {
                HandleGamepadButton(event.cbutton, event.type == SDL_CONTROLLERBUTTONDOWN, input, requests);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.which == gamepadId) {
                HandleGamepadAxis(event.caxis, input);
            }
            break;
        default:
            break;
    }
}

// A key can act twice: first as a request to the window or UI, then as a key state in Input.
// Return, for example, sets `activate` and also presses Key::Return, while F3 has no Key and ends
// as a request.
void InputMapper::HandleKey(const SDL_KeyboardEvent& key, Input& input, WindowRequests& requests) const {
    const bool down = key.type == SDL_KEYDOWN;
    if (down && key.repeat == 0) {
        switch (key.keysym.scancode) {
            case SDL_SCANCODE_F3:
                requests.toggleFrameRate = true;
                break;
            case SDL_SCANCODE_GRAVE:
                requests.toggleLog = true;
                break;
            case SDL_SCANCODE_F11:
                requests.toggleFullscreen = true;
                break;
            case SDL_SCANCODE_UP:
                requests.navigateY = -1;
                break;
            case SDL_SCANCODE_DOWN:
                requests.navigateY = 1;
                break;
            case SDL_SCANCODE_LEFT:
                requests.navigateX = -1;
                break;
            case SDL_SCANCODE_RIGHT:
            case SDL_SCANCODE_TAB:
                requests.navigateX = 1;
                break;
            case SDL_SCANCODE_RETURN:
            case SDL_SCANCODE_KP_ENTER:
                requests.activate = true;
                break;
            default:
                break;
        }
    }
    // Auto-repeat neither toggles anything again nor presses a key that is already down.
    if (key.repeat != 0) {
        return;
    }
    if (const std::optional<Key> mapped = KeyFor(key.keysym.scancode)) {
        if (down) {
            input.Press(*mapped);
        } else {
            input.Release(*mapped);
        }
    }
}

// A button's press and release both reach Input, but requests come from the press alone, so
// holding the D-pad navigates one step.
void InputMapper::HandleGamepadButton(const SDL_ControllerButtonEvent& button, bool down, Input& input,
                                      WindowRequests& requests) {
    const auto sdlButton = static_cast<SDL_GameControllerButton>(button.button);
    if (const std::optional<GamepadButton> mapped = ButtonFor(sdlButton)) {
        down ? input.PressGamepad(*mapped) : input.ReleaseGamepad(*mapped);
    }
    if (!down) {
        return;
    }
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            requests.activate = true;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            requests.navigateY = -1;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            requests.navigateY = 1;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            requests.navigateX = -1;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            requests.navigateX = 1;
            break;
        default:
            break;
    }
}

// Maps a raw axis value to -1 to 1, with 0 inside the dead zone. If the dead zone were 0.2, a
// reading of 0.6 would give (0.6 - 0.2) / 0.8 = 0.5.
float InputMapper::Stick(Sint16 raw) {
    const float value = static_cast<float>(raw) / 32767.0f;
    if (std::abs(value) < stickDeadZone) {
        return 0.0f;
    }
    // Rescaled so that motion starts from 0 at the dead zone's edge.
    const float beyond = (std::abs(value) - stickDeadZone) / (1.0f - stickDeadZone);
    // A raw -32768 divides to slightly beyond -1, hence the limit; copysign puts back the
    // direction that abs removed.
    return std::copysign(std::min(beyond, 1.0f), value);
}

// Makes a button of an analog trigger with two thresholds: one that is up needs more than
// triggerPressAt, one that is down stays so until travel drops below triggerReleaseAt. The held
// state is read from Input, so a release made elsewhere is taken into account.
void InputMapper::SetTrigger(GamepadButton trigger, float travel, Input& input) {
    const bool held = input.GetGamepadButton(trigger);
    if (!held && travel > triggerPressAt) {
        input.PressGamepad(trigger);
    } else if (held && travel < triggerReleaseAt) {
        input.ReleaseGamepad(trigger);
    }
}

void InputMapper::HandleGamepadAxis(const SDL_ControllerAxisEvent& axis, Input& input) {
    // Triggers run from 0 to 32767, so this is 0 to 1. It has no dead zone, as the thresholds in
    // SetTrigger do that work.
    const float trigger = static_cast<float>(axis.value) / 32767.0f;
    switch (axis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            moveX = Stick(axis.value);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            moveY = -Stick(axis.value);  // the stick reads positive when pulled back
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            lookX = Stick(axis.value);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            lookY = -Stick(axis.value);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            SetTrigger(GamepadButton::RightTrigger, trigger, input);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            SetTrigger(GamepadButton::LeftTrigger, trigger, input);
            break;
        default:
            break;
    }
}

// Publishes what the events gathered. Mouse and wheel axes are written every frame, also as 0 when
// nothing moved; the stick axes are written while a pad is open.
void InputMapper::BeforeFrame(Input& input, float realSeconds) {
    input.SetAxis("Mouse X", mouseX);
    input.SetAxis("Mouse Y", mouseY);
    input.SetAxis(wheelAxis, wheel);
    if (gamepad != nullptr) {
        // A stick gives a turning speed, so it is scaled by time: 0.5 over 0.016 s adds 0.008
        // whatever the frame rate. Mouse motion is already a distance, and movement axes carry the
        // stick's position itself.
        input.SetAxis(lookAxisX, lookX * realSeconds);
        input.SetAxis(lookAxisY, lookY * realSeconds);
        input.SetAxis("Horizontal", moveX);
        input.SetAxis("Vertical", moveY);
    }
    // Without this, one motion would repeat in every later frame. Stick positions are kept,
    // because SDL reports an axis when it changes, not while it is held still.
    mouseX = mouseY = wheel = 0.0f;
}

// Lets go of everything the pad may hold, triggers included. The loop relies on Count being the
// last value of GamepadButton, with the buttons numbered from 0.
void InputMapper::ReleaseGamepad(Input& input) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(GamepadButton::Count); ++i) {
        input.ReleaseGamepad(static_cast<GamepadButton>(i));
    }
    moveX = moveY = lookX = lookY = 0.0f;
    // BeforeFrame stops writing these once the pad is closed, so the last deflection would
    // otherwise stay in Input and keep the player moving.
    input.SetAxis("Horizontal", 0.0f);
    input.SetAxis("Vertical", 0.0f);
}

void InputMapper::OpenGamepad(int deviceIndex) {
    if (gamepad != nullptr) {
        return;  // one player, one pad: the first one plugged in
    }
    gamepad = SDL_GameControllerOpen(deviceIndex);
    if (gamepad != nullptr) {
        // Later events name the pad by instance id, not by the device index used to open it. If
        // opening failed, `gamepad` stays null and the next added device is tried.
        gamepadId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gamepad));
    }
}

void InputMapper::CloseGamepad(SDL_JoystickID instance, Input& input) {
    if (gamepad == nullptr || instance != gamepadId) {
        return;
    }
    // An unplugged pad may send no releases for buttons that were down, so they are released here.
    ReleaseGamepad(input);
    SDL_GameControllerClose(gamepad);
    gamepad = nullptr;
    // SDL's instance ids are not negative, so -1 matches no pad's events.
    gamepadId = -1;
}

}  // namespace horde
