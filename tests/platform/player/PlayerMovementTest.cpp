/*
 * Drives the player with keys and axes across a real floor and compares where the body ends up
 * with the distance its speed should give. Setup lets the body settle and insists that it is
 * grounded, so the tests measure from a standing start. The remaining cases cover the wall, the
 * jump, and the states in which input or movement must have no effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Key.h"
#include "platform/player/PlayerController.h"
#include "platform/player/PlayerKitFixture.h"

namespace horde::test {
namespace {

/// The player stands on a wide floor whose top is at y = 0, facing +Z; its body centre is 0.9 m up.
class PlayerMovementTest : public PlayerKitTest {
protected:
    static constexpr float standingHeight = 0.9f;

    // Centred half a metre down and one metre thick, which puts the top at zero, level with the
    // feet of the rig built after it.
    GameObject& floor = Box("Floor", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(200.0f, 1.0f, 200.0f));
    PlayerRig rig = BuildPlayer();
    PlayerController& player = *rig.player;

    void SetUp() override {
        StepFor(0.25f);
        // A failure here ends the test before its body runs, since a jump or a walk from mid-air
        // would prove nothing.
        ASSERT_TRUE(player.IsGrounded());
    }

    glm::vec3 Position() const { return rig.body->transform().GetPosition(); }
};

struct WalkCase {
    const char* name;
    std::vector<Key> keys;
    float horizontalAxis;
    float verticalAxis;
    glm::vec3 expectedAfterOneSecond;
};

class WalkTest : public PlayerMovementTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkTest, MovesAtItsSpeedInTheDirectionOfTheInput) {
    const WalkCase& c = GetParam();
    // Taken after settling, so any small shift on landing does not count as walking.
    const glm::vec3 start = Position();
    for (Key key : c.keys) {
        world.input.Press(key);
    }
    world.input.SetAxis("Horizontal", c.horizontalAxis);
    world.input.SetAxis("Vertical", c.verticalAxis);
    StepFor(1.0f);
    const glm::vec3 moved = Position() - start;
    // The tolerance is a little over two frames of walking, as 4 m/s covers 0.0625 m in a frame of
    // 1/64 s.
    EXPECT_NEAR(moved.x, c.expectedAfterOneSecond.x, 0.15f);
    EXPECT_NEAR(moved.z, c.expectedAfterOneSecond.z, 0.15f);
    EXPECT_NEAR(Position().y, standingHeight, 0.05f);
    EXPECT_TRUE(player.IsGrounded());
}

// Walking covers 4 m in the second and sprinting 7 m. Both axes at 1 form a vector of length
// 1.414, which must be cut back to 1, giving 4 / 1.414 = 2.828 m on each axis. Shift with S stays
// at 4 m, because sprinting needs forward movement.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalkTest,
    ::testing::Values(WalkCase{"w_walks_forward", {Key::W}, 0.0f, 0.0f, glm::vec3(0, 0, 4)},
                      WalkCase{"s_walks_back", {Key::S}, 0.0f, 0.0f, glm::vec3(0, 0, -4)},
                      WalkCase{"d_steps_right", {Key::D}, 0.0f, 0.0f, glm::vec3(4, 0, 0)},
                      WalkCase{"vertical_axis", {}, 0.0f, 1.0f, glm::vec3(0, 0, 4)},
                      WalkCase{"diagonal_is_no_faster", {}, 1.0f, 1.0f, glm::vec3(2.828f, 0, 2.828f)},
                      WalkCase{"shift_sprints", {Key::W, Key::LeftShift}, 0.0f, 0.0f, glm::vec3(0, 0, 7)},
                      WalkCase{
                          "no_sprint_backwards", {Key::S, Key::LeftShift}, 0.0f, 0.0f, glm::vec3(0, 0, -4)}),
    CaseName());

TEST_F(PlayerMovementTest, AWallStopsThePlayerWhoSlidesAlongIt) {
    Box("Wall", glm::vec3(0.0f, 2.0f, 3.5f), glm::vec3(200.0f, 4.0f, 1.0f));  // its face at z = 3
    Step();
    world.input.Press(Key::W);
    world.input.Press(Key::D);
    // Unobstructed, the diagonal would cover about 8.5 m on each axis, well past the wall.
    StepFor(3.0f);
    const glm::vec3 position = Position();
    // The capsule's radius is 0.4 m, so its centre can come no nearer than z = 2.6, with 1 cm of
    // slack. The lower bound of 2.4 rules out a player who stopped short of the wall.
    EXPECT_LE(position.z, 3.0f - 0.4f + 0.01f);
    EXPECT_GT(position.z, 2.4f);
    EXPECT_GT(position.x, 4.0f);  // it kept moving along the wall
}

TEST_F(PlayerMovementTest, AJumpRisesAndGravityBringsItBack) {
    world.input.Press(Key::Space);
    Step();
    // Released after one frame so that landing does not start a second jump.
    world.input.Release(Key::Space);
    float highest = Position().y;
    // The flight lasts 2v / g = 0.5 s, or 32 frames, so 64 frames cover both the peak and the
    // landing.
    for (int frame = 0; frame < 64; ++frame) {
        Step();
        highest = std::max(highest, Position().y);
    }
    // 5 m/s against 20 m/s²: a rise of v² / 2g = 0.625 m.
    EXPECT_NEAR(highest - standingHeight, 0.625f, 0.06f);
    EXPECT_NEAR(Position().y, standingHeight, 0.05f);
    EXPECT_TRUE(player.IsGrounded());
}

TEST_F(PlayerMovementTest, NoJumpInTheAir) {
    rig.body->transform().SetPosition(glm::vec3(0.0f, 20.0f, 0.0f));
    // One frame in the air lets the player find out that it has left the ground before Space is
    // pressed.
    Step();
    world.input.Press(Key::Space);
    Step();
    // A jump would have made the speed positive; falling keeps it negative.
    EXPECT_LT(player.VerticalSpeed(), 0.0f);
}

TEST_F(PlayerMovementTest, ADisabledOrDeadPlayerIgnoresInput) {
    const glm::vec3 start = Position();
    world.input.Press(Key::W);
    player.SetEnabled(false);
    StepFor(0.5f);
    EXPECT_NEAR(Position().z, start.z, 1e-4f);
    player.SetEnabled(true);
    // The player is killed before another frame runs, so being enabled again gives no chance to
    // move although W is still held.
    player.TakeDamage(1000.0f);
    StepFor(0.5f);
    EXPECT_NEAR(Position().z, start.z, 1e-4f);
}

TEST_F(PlayerMovementTest, WithoutACharacterMoverItSaysSoOnce) {
    world.Destroy(*rig.mover);
    Step(3);
    // Three frames pass without a mover, yet the complaint is logged a single time rather than
    // once per frame.
    EXPECT_EQ(log.Count(rig.body->Path()), 1);
}

}  // namespace
}  // namespace horde::test
