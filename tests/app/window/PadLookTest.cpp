/*
 * Follows a stick's deflection from a virtual SDL controller through InputMapper into the world's
 * input and on to a LookController's yaw and pitch. Frame imitates the window's loop: queued
 * events first, then the stick's share of real time, then a world step. Stick changes only the
 * device, so nothing turns until the next Frame.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "frontend/input/InputMapper.h"
#include "platform/player/LookController.h"

namespace horde::test {
namespace {

/// A virtual game controller read by the window's input mapper, turning a look controller: the
/// stick's deflection for the frame's real seconds, times the player's gamepad sensitivity.
class PadLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        virtualPad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(virtualPad, 0) << SDL_GetError();
        // This frame lets the mapper receive the controller's arrival from the event queue; at
        // zero seconds it turns nothing. It must precede the lookup below, since
        // SDL_JoystickFromInstanceID finds only joysticks that are already open.
        Frame(0.0f);
        ASSERT_TRUE(mapper.HasGamepad());
        pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(virtualPad));
        ASSERT_NE(pad, nullptr);
        look = &head.AddComponent<LookController>();
        look->gamepadSensitivity = 120.0f;
        look->pitchLimit = 80.0f;
    }
    void TearDown() override {
        SDL_JoystickDetachVirtual(virtualPad);
        SDL_Quit();
    }

    /// One window frame: the events into the input, the stick's share of `realSeconds`, a world step.
    void Frame(float realSeconds) {
        WindowRequests requests;
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
            mapper.Handle(event, world.input, requests);
        }
        // The mapper gets real seconds while the step gets scaled ones. At a time scale of 0.25, a
        // 0.1 s frame steps the world by 0.025 s, yet the stick still counts for the full 0.1 s.
        mapper.BeforeFrame(world.input, realSeconds);
        world.Step(realSeconds * world.time.timeScale);
    }

    void Stick(SDL_GameControllerAxis axis, float deflection) {
        // Scaling by 32767 keeps both ends within Sint16: -1 gives -32767 and 0.1 gives 3276. The
        // update call then makes SDL take up the new value and queue its event.
        SDL_JoystickSetVirtualAxis(pad, axis, static_cast<Sint16>(deflection * 32767.0f));
        SDL_JoystickUpdate();
    }

    World world;
    GameObject& body = world.CreateObject("Body");
    GameObject& head = world.CreateObject("Head", &body);
    LookController* look = nullptr;
    InputMapper mapper;
    int virtualPad = -1;
    SDL_Joystick* pad = nullptr;
};

TEST_F(PadLookTest, TheLookStickTurnsGamepadSensitivityDegreesASecondOfRealTime) {
    struct Case {
        const char* name;
        float x, y;  // deflection, y pushed up negative as SDL reads it
        bool invertY;
        float timeScale;
        float expectedYaw, expectedPitch;
    };
    // Each case lasts five frames of 0.1 s, so full deflection gives 1.0 * 120 * 0.5 = 60 degrees,
    // which stays inside the pitch limit of 80.
    const Case cases[] = {
        {"full right for half a second", 1.0f, 0.0f, false, 1.0f, 60.0f, 0.0f},
        {"full left", -1.0f, 0.0f, false, 1.0f, -60.0f, 0.0f},
        {"pushed up looks up", 0.0f, -1.0f, false, 1.0f, 0.0f, -60.0f},
        {"pushed up, inverted, looks down", 0.0f, -1.0f, true, 1.0f, 0.0f, 60.0f},
        {"inside the dead zone, still", 0.1f, 0.1f, false, 1.0f, 0.0f, 0.0f},
        {"in slow motion, as fast", 1.0f, 0.0f, false, 0.25f, 60.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        look->invertY = c.invertY;
        world.SetTimeScale(c.timeScale);
        Stick(SDL_CONTROLLER_AXIS_RIGHTX, c.x);
        Stick(SDL_CONTROLLER_AXIS_RIGHTY, c.y);
        // Turning is measured as a difference from these starting angles.
        const float yaw = look->Yaw();
        const float pitch = look->Pitch();
        for (int frame = 0; frame < 5; ++frame) {
            Frame(0.1f);
        }
        EXPECT_NEAR(look->Yaw() - yaw, c.expectedYaw, 1e-2f);
        EXPECT_NEAR(look->Pitch() - pitch, c.expectedPitch, 1e-2f);
        // The centred stick needs a frame to reach the mapper, otherwise the old deflection could
        // carry into the next case.
        Stick(SDL_CONTROLLER_AXIS_RIGHTX, 0.0f);
        Stick(SDL_CONTROLLER_AXIS_RIGHTY, 0.0f);
        Frame(0.1f);
        // Back to the middle between cases.
        look->SetLookRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

}  // namespace
}  // namespace horde::test
