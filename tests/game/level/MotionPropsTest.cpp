/*
 * Exercises the components that move, turn or scale a prop and the one that spins it steadily.
 * Each test gets its own world and prop: AddMover fills in the motion's fields on the inactive
 * prop, SetActive(true) starts it, and StepFor advances the world in fixed frames. Results are
 * read back from the prop's transform, and some tests also look at the number of playing tweens or
 * the captured log.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/DragArea.h"
#include "game/level/MoveOrRotator.h"
#include "game/level/Rotator.h"
#include "game/menu/WeaponRotatorZoneForWeaponPanel.h"
#include "platform/tween/TweenSystem.h"

namespace horde::test {
namespace {

constexpr float near = 1e-3f;

/// A prop made inactive, so that its motion's fields are set before it is first enabled.
class MotionPropsTest : public ::testing::Test {
protected:
    // Leaves the prop inactive, so the test has to activate it. allowFromStart is set to true
    // here; a test that starts the motion itself with DoAnimations clears it before activating.
    MoveOrRotator& AddMover(Transform_Directions directions, glm::vec3 dir, float speed, int loops) {
        prop.SetActive(false);
        MoveOrRotator& mover = prop.AddComponent<MoveOrRotator>();
        mover.directions = directions;
        mover.dir = dir;
        mover.speed = speed;
        mover.numberOfTimesRepeat = loops;
        mover.allowFromStart = true;
        return mover;
    }

    void StepFor(float seconds, float dt = 0.05f) {
        // Rounding, not truncating, keeps a quotient that lands just under a whole number from
        // losing a frame: 0.95 / 0.05 gives 19 frames even if it comes out as 18.9999.
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            world.Step(dt);
        }
    }

    float Height() const { return prop.transform().GetLocalPosition().y; }
    float ZAngle() const { return Transform::EulerFromQuat(prop.transform().GetLocalRotation()).z; }

    LogCapture log;
    World world;
    // Has to stay below world: members are initialised in declaration order, and this one calls
    // into world.
    GameObject& prop = world.CreateObject("Prop");
};

TEST_F(MotionPropsTest, MoveGoesUpAndDownWithoutEnd) {
    AddMover(Transform_Directions::Move, {0.0f, 2.0f, 0.0f}, 1.0f, -1);
    prop.SetActive(true);
    for (int second = 1; second <= 6; ++second) {
        StepFor(1.0f);
        // Odd loops end at the top and even loops back at the start, so the height at whole
        // seconds runs 2, 0, 2, 0.
        EXPECT_NEAR(Height(), second % 2 == 1 ? 2.0f : 0.0f, near) << "after " << second << " s";
    }
    // Half way through the seventh loop the prop must be between its two ends, which shows that it
    // is still moving.
    StepFor(0.5f);
    EXPECT_GT(Height(), 0.1f);
    EXPECT_LT(Height(), 1.9f);
}

TEST_F(MotionPropsTest, BikeTyresTurnTheSameWayEveryLoop) {
    MoveOrRotator& mover = AddMover(Transform_Directions::Rotate, {0.0f, 0.0f, 90.0f}, 0.5f, -1);
    mover.isBikeTyres = true;
    prop.SetActive(true);
    for (int loop = 1; loop <= 6; ++loop) {
        StepFor(0.5f);
        // Shifting by 0.5 before fmod and back after it keeps an angle just below a full turn from
        // looking 360 degrees off. At loop 4 the expected value is 0, and a measured 359.99
        // becomes 360.49, then 0.49, then -0.01.
        EXPECT_NEAR(std::fmod(ZAngle() + 0.5f, 360.0f) - 0.5f, std::fmod(90.0f * loop, 360.0f), 0.05f)
            << "after loop " << loop;
    }
}

TEST_F(MotionPropsTest, RotateWithoutBikeTyresGoesBackAndForth) {
    AddMover(Transform_Directions::Rotate, {0.0f, 0.0f, 90.0f}, 0.5f, -1);
    prop.SetActive(true);
    StepFor(0.5f);
    EXPECT_NEAR(ZAngle(), 90.0f, 0.05f);
    StepFor(0.5f);
    // With isBikeTyres the second loop would end at 180; without it the turn runs back to 0.
    EXPECT_NEAR(std::fmod(ZAngle() + 0.5f, 360.0f) - 0.5f, 0.0f, 0.05f);
}

TEST_F(MotionPropsTest, ScaleGrowsThreeTimesThenStaysDoubled) {
    AddMover(Transform_Directions::Scale, {2.0f, 2.0f, 2.0f}, 1.0f, 3);
    prop.SetActive(true);
    StepFor(0.95f);
    EXPECT_GT(prop.transform().GetLocalScale().x, 1.9f);
    // The total is now 1.05 s, just into the second of three loops, so the scale must have dropped
    // back near its start.
    StepFor(0.1f);
    EXPECT_LT(prop.transform().GetLocalScale().x, 1.2f) << "each loop starts again from the start size";
    StepFor(3.0f);
    EXPECT_NEAR(prop.transform().GetLocalScale().x, 2.0f, near);
    // All three loops are over by 4.05 s, and a finished tween no longer counts as playing.
    EXPECT_EQ(TweenSystem::In(world).PlayingCount(), 0);
}

TEST_F(MotionPropsTest, NothingOnEnableWithoutAllowFromStart) {
    MoveOrRotator& mover = AddMover(Transform_Directions::Move, {0.0f, 2.0f, 0.0f}, 1.0f, -1);
    mover.allowFromStart = false;
    prop.SetActive(true);
    StepFor(0.5f);
    EXPECT_EQ(Height(), 0.0f);
}

TEST_F(MotionPropsTest, NoLoopLengthJumpsToTheEndAndSaysWhy) {
    AddMover(Transform_Directions::Move, {0.0f, 2.0f, 0.0f}, 0.0f, -1);
    prop.SetActive(true);
    // Checked without stepping the world: with a speed of 0 the jump happens inside SetActive,
    // even though the loops are endless.
    EXPECT_NEAR(Height(), 2.0f, near);
    EXPECT_EQ(log.Count("/Prop: MoveOrRotator.speed is 0"), 1);
}

TEST_F(MotionPropsTest, EveryEnableStartsAnotherTween) {
    AddMover(Transform_Directions::Move, {0.0f, 2.0f, 0.0f}, 1.0f, -1);
    prop.SetActive(true);
    prop.SetActive(false);
    prop.SetActive(true);
    // Disabling the prop does not end the first tween, so the second enable leaves two playing.
    EXPECT_EQ(TweenSystem::In(world).PlayingCount(), 2);
}

TEST_F(MotionPropsTest, DoAnimationsMoveRaisesToTheHeightInPlace) {
    prop.transform().SetPosition({3.0f, 0.0f, -4.0f});
    MoveOrRotator& mover = AddMover(Transform_Directions::Move, {10.0f, 5.0f, 10.0f}, 1.0f, 1);
    mover.allowFromStart = false;
    prop.SetActive(true);
    mover.DoAnimations();
    // DoAnimations takes only the height from dir and fills in x and z from the prop's position:
    // {10, 5, 10} at {3, 0, -4} becomes {3, 5, -4}, written back to the field.
    EXPECT_EQ(mover.dir, glm::vec3(3.0f, 5.0f, -4.0f));
    StepFor(1.0f);
    const glm::vec3 at = prop.transform().GetPosition();
    EXPECT_NEAR(at.x, 3.0f, near);
    EXPECT_NEAR(at.y, 5.0f, near);
    EXPECT_NEAR(at.z, -4.0f, near);
}

TEST_F(MotionPropsTest, DoAnimationsRotateAddsUpWhateverBikeTyresSays) {
    MoveOrRotator& mover = AddMover(Transform_Directions::Rotate, {0.0f, 0.0f, 90.0f}, 0.5f, 3);
    mover.allowFromStart = false;
    mover.isBikeTyres = false;
    prop.SetActive(true);
    mover.DoAnimations();
    StepFor(2.0f);
    // Three loops of 90 degrees add up to 270 within 1.5 s; going back and forth would have ended
    // at 90.
    EXPECT_NEAR(ZAngle(), 270.0f, 0.05f);
}

TEST_F(MotionPropsTest, RotatorTurnsThirtyDegreesASecondAndHoldsWhileTheWeaponIsDragged) {
    Rotator& rotator = prop.AddComponent<Rotator>();
    rotator.dir = {0.0f, 1.0f, 0.0f};
    auto yaw = [this] { return Transform::EulerFromQuat(prop.transform().GetLocalRotation()).y; };
    StepFor(1.0f);
    EXPECT_NEAR(yaw(), 30.0f, 0.05f);

    GameObject& zoneObject = world.CreateObject("WeaponZone");
    zoneObject.AddComponent<DragArea>();
    WeaponRotatorZoneForWeaponPanel& zone = zoneObject.AddComponent<WeaponRotatorZoneForWeaponPanel>();
    StepFor(1.0f);
    EXPECT_NEAR(yaw(), 60.0f, 0.05f) << "a zone without a drag holds nothing";
    zone.isDraging = true;
    StepFor(1.0f);
    EXPECT_NEAR(yaw(), 60.0f, 0.05f);
    zone.isDraging = false;
    // The drag has ended, so only the stopped time scale can hold the yaw at 60 during the next
    // second.
    world.SetTimeScale(0.0f);
    StepFor(1.0f);
    EXPECT_NEAR(yaw(), 60.0f, 0.05f);
    world.SetTimeScale(1.0f);
    StepFor(1.0f);
    EXPECT_NEAR(yaw(), 90.0f, 0.05f);
}

TEST_F(MotionPropsTest, RotatorInWorldSpaceTurnsAboutTheSceneAxes) {
    prop.transform().SetEulerAngles({0.0f, 0.0f, 90.0f});  // its own y axis now lies along world -x
    Rotator& rotator = prop.AddComponent<Rotator>();
    rotator.space = Space::World;
    rotator.dir = {0.0f, 3.0f, 0.0f};
    StepFor(1.0f);
    const glm::vec3 up = prop.transform().Up();
    // A length of 3 in dir gives 3 * 30 = 90 degrees in one second. A turn about the prop's own y
    // axis would leave Up() at -x, so the result tells the two spaces apart.
    const glm::vec3 expected = Transform::QuatFromEuler({0.0f, 90.0f, 0.0f}) * glm::vec3(-1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(up.x, expected.x, 1e-3f);
    EXPECT_NEAR(up.y, expected.y, 1e-3f);
    EXPECT_NEAR(up.z, expected.z, 1e-3f);
}

}  // namespace
}  // namespace horde::test
