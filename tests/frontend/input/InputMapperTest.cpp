/*
 * Feeds SDL events through the real queue into the mapper and checks what the game then reads:
 * keys, mouse buttons, axes, actions and requests to the window. A test pushes events or moves a
 * virtual pad, calls Frame, and looks at the input state and the returned requests. Frame stands
 * for one turn of the window's loop, so presses and releases show for one frame while held state
 * carries over to the next. Pad tests must connect the pad first, as its controls are moved
 * through the joystick that the mapper opened.
 */
#include "frontend/input/InputMapper.h"

#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace horde::test {
namespace {

/// A pad control: a button, or a trigger (an axis) pulled fully.
struct PadControl {
    // When this is empty the control is the trigger below; Set chooses between the two by this
    // field alone.
    std::optional<SDL_GameControllerButton> button;
    SDL_GameControllerAxis trigger = SDL_CONTROLLER_AXIS_INVALID;
};

PadControl Button(SDL_GameControllerButton button) {
    return {button};
}

PadControl Trigger(SDL_GameControllerAxis axis) {
    return {std::nullopt, axis};
}

/// Events go through SDL's own queue (SDL_PushEvent, SDL_PollEvent), as the window reads them; no
/// display is needed for that, nor for the virtual game controller.
class InputMapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    void TearDown() override {
        // The pad is detached while SDL is still running, as the joystick functions need their
        // subsystem. -1 means that no pad is attached, or that the test has already unplugged it.
        if (virtualPad >= 0) {
            SDL_JoystickDetachVirtual(virtualPad);
        }
        SDL_Quit();
    }

    // SDL copies the event into its queue, so a local one may be passed. A result of 1 means it
    // was queued; 0 would mean that a filter dropped it.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    void PushKey(SDL_Scancode scancode, bool down, int repeat = 0) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        // Only the scancode is filled in, not the key symbol, so the mapping has to go by the
        // key's physical place rather than by the keyboard layout.
        event.key.keysym.scancode = scancode;
        event.key.repeat = static_cast<Uint8>(repeat);
        Push(event);
    }

    void PushWindow(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(what);
        Push(event);
    }

    /// Reads every queued event, then prepares the frame as the window does.
    WindowRequests Frame(float seconds = 1.0f / 60.0f) {
        // Closing the previous frame comes first, so that the presses, releases and axes of this
        // one can still be read after Frame returns.
        input.EndFrame();
        WindowRequests requests;
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
            mapper.Handle(event, input, requests);
        }
        // Runs once the queue is empty, so the sticks count with their latest position, over the
        // seconds given for this frame.
        mapper.BeforeFrame(input, seconds);
        return requests;
    }

    int AttachVirtualPad() {
        // The result is a device index, or negative on failure, which TearDown reads as no pad.
        // The final 0 is the number of hats: the D-pad is played by buttons.
        virtualPad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
        return virtualPad;
    }

    /// Plugs in a virtual pad and reads its arrival, which opens it.
    void ConnectPad() {
        ASSERT_GE(AttachVirtualPad(), 0) << SDL_GetError();
        Frame();
        ASSERT_TRUE(mapper.HasGamepad());
        // SDL finds a joystick by its instance id only once it is open, so the mapper must have
        // handled the arrival in Frame before this. The pointer is borrowed from the mapper's open
        // pad and is of no use after unplugging.
        padJoystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(virtualPad));
        ASSERT_NE(padJoystick, nullptr);
    }

    /// Moves the virtual pad's controls and lets SDL turn that into controller events.
    void SetPad(SDL_GameControllerButton button, bool down) {
        // Setting a virtual control only stores its new state; the update after it is what puts
        // the matching events into the queue for the next Frame.
        SDL_JoystickSetVirtualButton(padJoystick, button, down ? 1 : 0);
        SDL_JoystickUpdate();
    }
    void SetPad(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(padJoystick, axis, value);
        SDL_JoystickUpdate();
    }

    /// A virtual pad's trigger is a whole joystick axis: SDL reads its lowest value as released.
    void SetTravel(SDL_GameControllerAxis trigger, float travel) {
        // Maps travel from 0 to 1 onto the axis's full range: 0 gives -32768, 1 gives 32767, and
        // 0.55 gives about 3276. Plain 0 on the axis would mean a trigger pulled halfway.
        SetPad(trigger, static_cast<Sint16>(-32768.0f + travel * 65535.0f));
    }
    void Set(const PadControl& control, bool down) {
        if (control.button) {
            SetPad(*control.button, down);
        } else {
            SetTravel(control.trigger, down ? 1.0f : 0.0f);
        }
    }

    Input input;
    InputMapper mapper;
    int virtualPad = -1;
    SDL_Joystick* padJoystick = nullptr;
};

TEST_F(InputMapperTest, KeyboardKeysMapToTheGamesKeysByName) {
    struct Case {
        SDL_Scancode scancode;
        std::string expected;
    };
    for (const Case& c : {Case{SDL_SCANCODE_A, "A"}, Case{SDL_SCANCODE_W, "W"}, Case{SDL_SCANCODE_Z, "Z"},
                          Case{SDL_SCANCODE_1, "1"}, Case{SDL_SCANCODE_9, "9"}, Case{SDL_SCANCODE_0, "0"},
                          Case{SDL_SCANCODE_SPACE, "Space"}, Case{SDL_SCANCODE_ESCAPE, "Escape"},
                          Case{SDL_SCANCODE_LSHIFT, "LeftShift"}, Case{SDL_SCANCODE_KP_ENTER, "Return"},
                          Case{SDL_SCANCODE_UP, "UpArrow"}}) {
        // Keys may share a target: the keypad's Enter arrives as Return.
        const std::optional<Key> key = InputMapper::KeyFor(c.scancode);
        ASSERT_TRUE(key.has_value()) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(KeyName(*key), c.expected);
    }
    // A key the game has no use for gives an empty result rather than some default key.
    EXPECT_FALSE(InputMapper::KeyFor(SDL_SCANCODE_F5).has_value());
}

TEST_F(InputMapperTest, KeysArePressedHeldAndReleasedAndRepeatsAreNotPresses) {
    PushKey(SDL_SCANCODE_W, true);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::W));
    EXPECT_TRUE(input.GetKey(Key::W));

    // While a key is held down the system sends further key-down events marked as repeats. Taken
    // as presses, they would set off an action again and again.
    PushKey(SDL_SCANCODE_W, true, 1);
    Frame();
    EXPECT_FALSE(input.GetKeyDown(Key::W));
    EXPECT_TRUE(input.GetKey(Key::W));

    PushKey(SDL_SCANCODE_W, false);
    Frame();
    EXPECT_TRUE(input.GetKeyUp(Key::W));
    EXPECT_FALSE(input.GetKey(Key::W));
}

TEST_F(InputMapperTest, MouseButtonsMotionAndWheelBecomeButtonsAndPerFrameAxes) {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    // SDL numbers the right button 3, whereas the game counts from 0 with left as 0 and right as
    // 1.
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 300;
    press.button.y = 200;
    Push(press);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // One pixel counts 0.1 on the axes: two moves of 10 give 20 * 0.1 = 2.0. SDL's y grows
    // downwards, so twice -20 becomes +4.0.
    motion.motion.xrel = 10;
    motion.motion.yrel = -20;  // the pointer moved up
    motion.motion.x = 310;
    motion.motion.y = 180;
    Push(motion);
    // Sending the same move twice tells adding from overwriting: the relative motion sums up,
    // while the pointer's position is simply the last one reported.
    Push(motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the precise value is set and the whole-step y stays 0, so the expected -1 can come from
    // nowhere else.
    wheel.wheel.preciseY = -1.0f;
    Push(wheel);
    Frame();

    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 2.0f) << "two moves of 10 pixels";
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 4.0f) << "up is positive";
    EXPECT_FLOAT_EQ(input.GetAxis(InputMapper::wheelAxis), -1.0f);
    EXPECT_EQ(input.MousePosition(), glm::vec2(310, 180));

    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.0f) << "motion is this frame's only";
    EXPECT_FLOAT_EQ(input.GetAxis(InputMapper::wheelAxis), 0.0f);
    EXPECT_TRUE(input.GetMouseButton(1)) << "the button is still held";
}

TEST_F(InputMapperTest, WindowEventsAndWindowKeysBecomeRequests) {
    PushKey(SDL_SCANCODE_D, true);
    Frame();
    ASSERT_TRUE(input.GetKey(Key::D));

    // The focus loss and five key presses share one frame, so the requests have to gather over the
    // whole queue instead of keeping just the last event's.
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    PushKey(SDL_SCANCODE_F3, true);
    PushKey(SDL_SCANCODE_GRAVE, true);
    PushKey(SDL_SCANCODE_F11, true);
    PushKey(SDL_SCANCODE_DOWN, true);
    PushKey(SDL_SCANCODE_RETURN, true);
    WindowRequests requests = Frame();
    EXPECT_TRUE(requests.focusLost);
    EXPECT_FALSE(input.GetKey(Key::D)) << "a key held when the focus went never reports its release";
    EXPECT_TRUE(requests.toggleFrameRate);
    EXPECT_TRUE(requests.toggleLog);
    EXPECT_TRUE(requests.toggleFullscreen);
    EXPECT_EQ(requests.navigateY, 1);
    EXPECT_TRUE(requests.activate);
    EXPECT_FALSE(requests.quit);

    // Minimising counts as losing the focus as well. Frame starts with fresh requests, so the flag
    // below is not left over from the focus loss above.
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    requests = Frame();
    EXPECT_TRUE(requests.focusLost);
    EXPECT_TRUE(requests.quit);
}

TEST_F(InputMapperTest, GamepadControlsReachTheActionsTheyAreBoundTo) {
    struct Case {
        const char* name;
        PadControl control;
        InputAction action;
    };
    const Case cases[] = {
        {"right trigger fires", Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), InputAction::Fire},
        {"left trigger aims", Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT), InputAction::Aim},
        {"A jumps", Button(SDL_CONTROLLER_BUTTON_A), InputAction::Jump},
        {"X reloads", Button(SDL_CONTROLLER_BUTTON_X), InputAction::Reload},
        {"Start pauses", Button(SDL_CONTROLLER_BUTTON_START), InputAction::Pause},
        {"right shoulder: next weapon", Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), InputAction::NextWeapon},
        {"left shoulder: previous weapon", Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
         InputAction::PreviousWeapon},
        {"left stick click sprints", Button(SDL_CONTROLLER_BUTTON_LEFTSTICK), InputAction::Sprint},
    };
    // One pad serves all the cases in turn, so each of them has to end with its control released,
    // or the next would start with two held.
    ConnectPad();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(c.control, true);
        Frame();
        EXPECT_TRUE(input.GetActionDown(c.action));
        EXPECT_TRUE(input.GetAction(c.action));
        EXPECT_FALSE(input.GetMouseButton(0) || input.GetMouseButton(1))
            << "no mouse button on the pad's behalf";
        EXPECT_FALSE(input.GetKey(Key::R) || input.GetKey(Key::Space) || input.GetKey(Key::Escape))
            << "no key on the pad's behalf";
        EXPECT_FLOAT_EQ(input.GetAxis(InputMapper::wheelAxis), 0.0f);
        // A second frame without new events separates the press, which shows once, from the hold,
        // which lasts until the release.
        Frame();
        EXPECT_FALSE(input.GetActionDown(c.action)) << "held, not pressed again";
        EXPECT_TRUE(input.GetAction(c.action));
        Set(c.control, false);
        Frame();
        EXPECT_TRUE(input.GetActionUp(c.action));
        EXPECT_FALSE(input.GetAction(c.action));
    }
}

TEST_F(InputMapperTest, AReboundPadButtonServesItsNewActionOnly) {
    ConnectPad();
    // Bind answers with an error text, empty on success. The new button takes over the action's
    // gamepad slot, which the right trigger filled until now.
    ASSERT_EQ(input.Bindings().Bind(InputAction::Fire, BindingSlot::Gamepad,
                                    InputBinding::ForGamepad(GamepadButton::B)),
              "");
    Set(Button(SDL_CONTROLLER_BUTTON_B), true);
    Set(Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), true);
    Frame();
    EXPECT_TRUE(input.GetActionDown(InputAction::Fire)) << "B fires now";
    // The trigger still reports as a held button although no action listens to it: the pad's state
    // is kept apart from the bindings.
    EXPECT_TRUE(input.GetGamepadButton(GamepadButton::RightTrigger));
    Set(Button(SDL_CONTROLLER_BUTTON_B), false);
    Frame();
    EXPECT_FALSE(input.GetAction(InputAction::Fire)) << "the trigger, still pulled, is bound to nothing";
}

TEST_F(InputMapperTest, TriggersPressPastHalfTheirTravelAndLetGoOnlyWellBelowIt) {
    ConnectPad();
    struct Step {
        float travel;
        bool held;
        bool pressedNow;
    };
    // Down past 0.5, up below 0.3: a finger resting between the two changes nothing.
    const Step steps[] = {{0.45f, false, false}, {0.55f, true, true},   {0.4f, true, false},
                          {0.52f, true, false},  {0.25f, false, false}, {0.45f, false, false},
                          {0.9f, true, true}};
    // The steps build on one another and their order matters. At 0.45 the trigger is not yet
    // pressed, but at 0.4 it stays held because 0.55 came before. 0.52 is no second press, since
    // 0.4 did not let go, while 0.9 is one, as 0.25 did.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.travel);
        SetTravel(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, step.travel);
        Frame();
        EXPECT_EQ(input.GetAction(InputAction::Fire), step.held);
        EXPECT_EQ(input.GetActionDown(InputAction::Fire), step.pressedNow);
    }
}

TEST_F(InputMapperTest, SticksMoveAndLookByDeflectionAndTheFramesRealSeconds) {
    ConnectPad();
    SetPad(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // SDL's stick y grows towards the player, so pushing forward is negative here and has to be
    // turned round to give +1 on the Vertical axis.
    SetPad(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed forward
    SetPad(SDL_CONTROLLER_AXIS_RIGHTX, -32767);
    SetPad(SDL_CONTROLLER_AXIS_RIGHTY, -32767);  // pushed up
    Frame(0.1f);
    // The movement axes give the deflection itself, whatever the frame's length. The look axes are
    // deflection times seconds, so a full push adds up to the same turn at any frame rate: 1.0 *
    // 0.1 here, 1.0 * 0.02 in the next frame.
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis(InputMapper::lookAxisX), -0.1f) << "full left for a tenth of a second";
    EXPECT_FLOAT_EQ(input.GetAxis(InputMapper::lookAxisY), 0.1f) << "up is positive";
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.0f) << "the stick is not the mouse";

    Frame(0.02f);  // no event: the sticks stay where they were
    EXPECT_FLOAT_EQ(input.GetAxis(InputMapper::lookAxisX), -0.02f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);

    // Inside the dead zone a stick rests; beyond it motion grows from 0 at the zone's edge.
    SetPad(SDL_CONTROLLER_AXIS_LEFTX, 2000);
    // A deflection of 0.6 is expected to read as 0.5, which fits even growth from a zone edge at
    // 0.2: (0.6 - 0.2) / (1 - 0.2). The frame of 1 second leaves that number as it is.
    SetPad(SDL_CONTROLLER_AXIS_RIGHTX, static_cast<Sint16>(0.6f * 32767.0f));
    SetPad(SDL_CONTROLLER_AXIS_RIGHTY, 0);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_NEAR(input.GetAxis(InputMapper::lookAxisX), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(input.GetAxis(InputMapper::lookAxisY), 0.0f);
}

TEST_F(InputMapperTest, ThePadsDPadAndANavigateMenus) {
    ConnectPad();
    SetPad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    WindowRequests requests = Frame();
    // Down is +1 and left is -1, the same directions as the arrow keys give.
    EXPECT_EQ(requests.navigateY, 1);
    EXPECT_TRUE(input.GetGamepadButtonDown(GamepadButton::DPadDown)) << "and is a bindable button too";
    SetPad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    SetPad(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    SetPad(SDL_CONTROLLER_BUTTON_A, true);
    requests = Frame();
    EXPECT_EQ(requests.navigateY, 0) << "letting go navigates nowhere";
    EXPECT_EQ(requests.navigateX, -1);
    EXPECT_TRUE(requests.activate);
    // Activating belongs to the press; the release must not set it off a second time.
    SetPad(SDL_CONTROLLER_BUTTON_A, false);
    requests = Frame();
    EXPECT_FALSE(requests.activate);
}

TEST_F(InputMapperTest, PadAndMouseHoldAnActionApartAndUnpluggingLetsGoOfThePad) {
    ConnectPad();
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    Push(click);
    // Mouse and pad now both hold the fire action. Each is tracked by itself, so letting go of one
    // must not end what the other still holds.
    SetTravel(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    Frame();
    ASSERT_TRUE(input.GetGamepadButton(GamepadButton::RightTrigger));
    SetTravel(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    Frame();
    ASSERT_FALSE(input.GetGamepadButton(GamepadButton::RightTrigger));
    EXPECT_TRUE(input.GetAction(InputAction::Fire)) << "the mouse still holds the fire button";

    // Holds one control of each sort, a trigger, a button, a moving stick and a looking stick, so
    // that unplugging has something to let go of in every one.
    SetTravel(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f);
    SetPad(SDL_CONTROLLER_BUTTON_X, true);
    SetPad(SDL_CONTROLLER_AXIS_LEFTY, -32767);
    SetPad(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    Frame();
    ASSERT_TRUE(input.GetAction(InputAction::Aim));
    SDL_JoystickDetachVirtual(virtualPad);
    // Tells TearDown that there is nothing left to detach.
    virtualPad = -1;
    // The mapper learns of the removal from an event, so the pad's controls are let go only when
    // this frame reads the queue.
    Frame();
    EXPECT_FALSE(mapper.HasGamepad());
    EXPECT_FALSE(input.GetAction(InputAction::Aim));
    EXPECT_FALSE(input.GetAction(InputAction::Reload));
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.0f);
    EXPECT_FLOAT_EQ(input.GetAxis(InputMapper::lookAxisX), 0.0f);
    EXPECT_TRUE(input.GetMouseButton(0)) << "the mouse's button is not the pad's";
}

}  // namespace
}  // namespace horde::test
