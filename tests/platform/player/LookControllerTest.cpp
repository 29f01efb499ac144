/*
 * Drives a look controller with mouse and gamepad axes and checks the yaw it gives the body and
 * the pitch it gives the head. StartLook turns the body, adds the controller to the head and steps
 * once, so that the controller takes its starting angles; anything that decides them must be in
 * place before. After that, each step uses up the axis values set before it. Parameterised cases
 * cover the starting rotation and the sensitivities, while the other tests cover the pitch limit,
 * exact rotations, paused time and the pointer.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "platform/player/LookController.h"
#include "platform/player/PlayerKitFixture.h"

namespace horde::test {
namespace {

class LookControllerTest : public PlayerKitTest {
protected:
    GameObject& body = world.CreateObject("Body");
    GameObject& head = world.CreateObject("Head", &body);
    LookController* look = nullptr;

    void StartLook(glm::vec3 bodyEuler) {
        body.transform().SetEulerAngles(bodyEuler);
        look = &head.AddComponent<LookController>();
        // With a sensitivity of 1, one unit of a mouse axis is one degree, so the tests can read
        // axis values as angles.
        look->sensitivityX = 1.0f;
        look->sensitivityY = 1.0f;
        look->pitchLimit = 60.0f;
        Step();
    }

    glm::vec3 BodyEuler() const { return body.transform().GetEulerAngles(); }
    glm::vec3 HeadLocalEuler() const { return head.transform().GetLocalEulerAngles(); }
};

/// Degrees as the transform reports them, in [0, 360).
float Wrapped(float degrees) {
    // A head pitched by -15 degrees is reported as 345.
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

struct BaseCase {
    const char* name;
    bool hookInstalled;
    std::optional<glm::vec3> hookEuler;
    glm::vec3 bodyEuler;
    float expectedPitch;
    float expectedYaw;
};

class LookBaseTest : public LookControllerTest, public ::testing::WithParamInterface<BaseCase> {};

TEST_P(LookBaseTest, StartsFromTheGamesRotationElseTheParentsPitchAndYawWithoutRoll) {
    const BaseCase& c = GetParam();
    if (c.hookInstalled) {
        // The lambda keeps its own copy of the angles. An empty optional from an installed hook
        // must lead to the same start as no hook, as two of the cases check.
        PlayerKitHooks::Get().lookBaseRotation = [euler = c.hookEuler]() -> std::optional<glm::quat> {
            if (!euler) {
                return std::nullopt;
            }
            return Transform::QuatFromEuler(*euler);
        };
    }
    StartLook(c.bodyEuler);
    EXPECT_NEAR(look->Pitch(), c.expectedPitch, 1e-3f);
    EXPECT_NEAR(look->Yaw(), c.expectedYaw, 1e-3f);
    const glm::vec3 bodyEuler = BodyEuler();
    // The start is split up: for a body at (20, 45, 30) the yaw of 45 stays on the body, the pitch
    // of 20 goes to the head and the roll of 30 is dropped.
    EXPECT_NEAR(bodyEuler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(bodyEuler.y, c.expectedYaw, 1e-3f);
    EXPECT_NEAR(bodyEuler.z, 0.0f, 1e-3f);
    EXPECT_NEAR(HeadLocalEuler().x, Wrapped(c.expectedPitch), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LookBaseTest,
    ::testing::Values(
        BaseCase{"from_the_game", true, glm::vec3(10, 90, 0), glm::vec3(0, 200, 0), 10.0f, 90.0f},
        BaseCase{"game_gives_nothing", true, std::nullopt, glm::vec3(20, 45, 30), 20.0f, 45.0f},
        BaseCase{"no_hook", false, std::nullopt, glm::vec3(20, 45, 30), 20.0f, 45.0f},
        BaseCase{"parent_looking_up", false, std::nullopt, glm::vec3(-15, 135, 0), -15.0f, 135.0f}),
    CaseName());

TEST_F(LookControllerTest, MouseTurnsTheBodyAndTiltsTheHeadWithinThePitchLimit) {
    StartLook(glm::vec3(0.0f));
    world.input.SetAxis("Mouse X", 30.0f);
    world.input.SetAxis("Mouse Y", -100.0f);  // mouse down: look down, past the limit
    Step();
    // Pitch is positive downwards: 0 + 100 is held at the limit of 60.
    EXPECT_NEAR(BodyEuler().y, 30.0f, 1e-3f);
    EXPECT_NEAR(look->Pitch(), 60.0f, 1e-3f);

    world.input.SetAxis("Mouse Y", 70.0f);
    Step();
    // 60 - 70 = -10, counted from the limited pitch. Had the overshoot been kept, 100 - 70 would
    // give 30.
    EXPECT_NEAR(look->Pitch(), -10.0f, 1e-3f);
    EXPECT_NEAR(BodyEuler().y, 30.0f, 1e-3f);  // mouse axes are per-frame deltas
}

struct SettingsCase {
    const char* name;
    const char* axisX;
    const char* axisY;
    bool invertY;
    float expectedYaw;
    float expectedPitch;
};

class LookSettingsTest : public LookControllerTest, public ::testing::WithParamInterface<SettingsCase> {};

// Turning 2 degrees a mouse unit, tilting 3, and 40 a gamepad unit: the axes never share a factor.
TEST_P(LookSettingsTest, EachAxisTurnsByItsOwnSensitivityAndInvertYFlipsTheTilt) {
    const SettingsCase& c = GetParam();
    StartLook(glm::vec3(0.0f));
    // Set after the controller has started, so changed settings must take effect on a running one.
    look->sensitivityX = 2.0f;
    look->sensitivityY = 3.0f;
    look->gamepadSensitivity = 40.0f;
    look->invertY = c.invertY;
    world.input.SetAxis(c.axisX, 0.5f);
    world.input.SetAxis(c.axisY, 1.0f);  // up
    Step();
    // Mouse: 0.5 × 2 = 1 degree of yaw, and 1 × 3 = 3 of tilt, negative because up is negative
    // pitch. Gamepad: 0.5 × 40 = 20 and 1 × 40 = 40.
    EXPECT_NEAR(look->Yaw(), c.expectedYaw, 1e-3f);
    EXPECT_NEAR(look->Pitch(), c.expectedPitch, 1e-3f);
    Step();
    EXPECT_NEAR(look->Yaw(), c.expectedYaw, 1e-3f) << "look axes are per-frame deltas";
}

INSTANTIATE_TEST_SUITE_P(Cases, LookSettingsTest,
                         ::testing::Values(SettingsCase{"mouse", "Mouse X", "Mouse Y", false, 1.0f, -3.0f},
                                           SettingsCase{"mouse_inverted", "Mouse X", "Mouse Y", true, 1.0f,
                                                        3.0f},
                                           SettingsCase{"gamepad", LookController::gamepadLookX,
                                                        LookController::gamepadLookY, false, 20.0f, -40.0f},
                                           SettingsCase{"gamepad_inverted", LookController::gamepadLookX,
                                                        LookController::gamepadLookY, true, 20.0f, 40.0f}),
                         CaseName());

/// Bit for bit.
void ExpectSameRotation(glm::quat actual, glm::quat expected, const char* what) {
    // Comparing bits also tells 0 from -0, which an ordinary float comparison takes as equal.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(actual[i]), std::bit_cast<std::uint32_t>(expected[i]))
            << what << "[" << i << "]: " << actual[i] << " against " << expected[i];
    }
}

// Rotations are worked out again only for new angles: after every turn, back again, along the pitch
// limit, or with one angle still, the body and head must have exactly the rotations of their angles.
TEST_F(LookControllerTest, EveryTurnLeavesExactlyTheRotationsOfTheAngles) {
    StartLook(glm::vec3(0.0f));
    // A head without a parent has no body to turn, so it must carry yaw and pitch together in its
    // own rotation.
    GameObject& headAlone = world.CreateObject("HeadAlone");
    LookController& lookAlone = headAlone.AddComponent<LookController>();
    lookAlone.pitchLimit = 60.0f;
    // The list returns to earlier angles, turns on while the pitch rests at its limit, moves one
    // angle with the other still, and goes past a full turn with 400.
    const glm::vec2 turns[] = {{30, 0},  {-30, 0},   {0, -10},    {0, 10},    {5, -100}, {5, -100},
                               {0, 200}, {-7.5f, 0}, {0, -0.25f}, {0, 0.25f}, {400, 3}};
    Step();
    for (const glm::vec2 turn : turns) {
        world.input.SetAxis("Mouse X", turn.x);
        world.input.SetAxis("Mouse Y", turn.y);
        Step();
        SCOPED_TRACE(testing::Message() << "yaw " << look->Yaw() << ", pitch " << look->Pitch());
        // A new object for each turn, so no earlier rotation can affect it. The expected rotation
        // goes through the same Transform calls and is read back the same way, since exact
        // equality allows no difference in rounding.
        Transform& reference = world.CreateObject("Reference").transform();
        reference.SetRotation(Transform::QuatFromEuler(glm::vec3(0.0f, look->Yaw(), 0.0f)));
        ExpectSameRotation(body.transform().GetLocalRotation(), reference.GetLocalRotation(), "body");
        // Set as a local rotation because the head's pitch is relative to the turned body.
        reference.SetLocalRotation(Transform::QuatFromEuler(glm::vec3(look->Pitch(), 0.0f, 0.0f)));
        ExpectSameRotation(head.transform().GetLocalRotation(), reference.GetLocalRotation(), "head");
        reference.SetRotation(Transform::QuatFromEuler(glm::vec3(lookAlone.Pitch(), lookAlone.Yaw(), 0.0f)));
        ExpectSameRotation(headAlone.transform().GetLocalRotation(), reference.GetLocalRotation(), "alone");
    }
}

TEST_F(LookControllerTest, TheViewHoldsStillWhileTheTimeStands) {
    StartLook(glm::vec3(0.0f));
    world.SetTimeScale(0.0f);
    // The input is there, so only the stopped time can keep the yaw at 0.
    world.input.SetAxis("Mouse X", 30.0f);
    Step();
    EXPECT_NEAR(look->Yaw(), 0.0f, 1e-3f);
}

TEST_F(LookControllerTest, HoldsThePointerWhileEnabled) {
    StartLook(glm::vec3(0.0f));
    EXPECT_TRUE(world.input.PointerLocked());
    EXPECT_FALSE(world.input.PointerVisible());
    // Disabling the component is enough to give the pointer back, and enabling it takes the
    // pointer again without a step.
    look->SetEnabled(false);
    EXPECT_FALSE(world.input.PointerLocked());
    EXPECT_TRUE(world.input.PointerVisible());
    look->SetEnabled(true);
    EXPECT_TRUE(world.input.PointerLocked());
}

}  // namespace
}  // namespace horde::test
