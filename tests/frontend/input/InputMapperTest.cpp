#include "frontend/input/InputMapper.h"

#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace horde::test {
namespace {

/// Events go through SDL's own queue (SDL_PushEvent, SDL_PollEvent), as the window reads them; no
/// display is needed for that, nor for the virtual game controller.
class InputMapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    void TearDown() override {
        if (virtualPad >= 0) {
            SDL_JoystickDetachVirtual(virtualPad);
        }
        SDL_Quit();
    }

    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    void PushKey(SDL_Scancode scancode, bool down, int repeat = 0) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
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
        input.EndFrame();
        WindowRequests requests;
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
            mapper.Handle(event, input, requests);
        }
        mapper.BeforeFrame(input, seconds);
        return requests;
    }

    int AttachVirtualPad() {
        virtualPad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
        return virtualPad;
    }

    /// Moves the virtual pad's controls and lets SDL turn that into controller events.
    void SetPad(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(padJoystick, button, down ? 1 : 0);
        SDL_JoystickUpdate();
    }
    void SetPad(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(padJoystick, axis, value);
        SDL_JoystickUpdate();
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
        const std::optional<Key> key = InputMapper::KeyFor(c.scancode);
        ASSERT_TRUE(key.has_value()) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(KeyName(*key), c.expected);
    }
    EXPECT_FALSE(InputMapper::KeyFor(SDL_SCANCODE_F5).has_value());
}

TEST_F(InputMapperTest, KeysArePressedHeldAndReleasedAndRepeatsAreNotPresses) {
    PushKey(SDL_SCANCODE_W, true);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::W));
    EXPECT_TRUE(input.GetKey(Key::W));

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
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 300;
    press.button.y = 200;
    Push(press);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 10;
    motion.motion.yrel = -20;  // the pointer moved up
    motion.motion.x = 310;
    motion.motion.y = 180;
    Push(motion);
    Push(motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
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

    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    requests = Frame();
    EXPECT_TRUE(requests.focusLost);
    EXPECT_TRUE(requests.quit);
}

TEST_F(InputMapperTest, AGamepadPlaysWithTheSameControls) {
    ASSERT_GE(AttachVirtualPad(), 0) << SDL_GetError();
    Frame();  // the controller's arrival opens it
    ASSERT_TRUE(mapper.HasGamepad());
    padJoystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(virtualPad));
    ASSERT_NE(padJoystick, nullptr);

    SetPad(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SetPad(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    SetPad(SDL_CONTROLLER_BUTTON_X, true);
    SetPad(SDL_CONTROLLER_BUTTON_START, true);
    SetPad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    SetPad(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SetPad(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed forward
    SetPad(SDL_CONTROLLER_AXIS_RIGHTX, -32767);
    Frame(0.1f);
    EXPECT_TRUE(input.GetMouseButton(0)) << "right trigger fires";
    EXPECT_TRUE(input.GetMouseButton(1)) << "left trigger zooms";
    EXPECT_TRUE(input.GetKeyDown(Key::R)) << "X reloads";
    EXPECT_TRUE(input.GetKeyDown(Key::Escape)) << "Start pauses";
    EXPECT_FLOAT_EQ(input.GetAxis(InputMapper::wheelAxis), 1.0f) << "right shoulder: next weapon";
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), -InputMapper::stickLookSpeed * 0.1f)
        << "look: speed times time";

    SetPad(SDL_CONTROLLER_AXIS_LEFTX, 2000);  // inside the dead zone
    SetPad(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(input.GetMouseButtonUp(0));

    // The mouse holds the fire button now: letting go of the trigger again must not release it.
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    Push(click);
    Frame();
    SetPad(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    Frame();
    EXPECT_TRUE(input.GetMouseButton(0));

    // Unplugged, the pad lets go of everything it held.
    SDL_JoystickDetachVirtual(virtualPad);
    virtualPad = -1;
    Frame();
    EXPECT_FALSE(mapper.HasGamepad());
    EXPECT_FALSE(input.GetMouseButton(1));
    EXPECT_FALSE(input.GetKey(Key::R));
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.0f);
}

}  // namespace
}  // namespace horde::test
