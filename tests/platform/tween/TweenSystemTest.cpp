/*
 * Checks tweens of position, scale and rotation by stepping a world in fixed frames and comparing
 * the prop's transform with values worked out by hand. The fixture makes easing linear, so a value
 * is the start plus the share of the duration that has passed. Beyond the motion itself, the tests
 * cover how a tween ends: by finishing, by Kill, by the destruction of its object, or at once when
 * it has no duration. TweenIds are used to ask about a tween after it has ended. The easing curves
 * are also tested alone, without a world.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenSystem.h"

namespace horde {
namespace {

// Leaves room for the rounding that builds up when many 0.1f steps are added.
constexpr float tolerance = 1e-3f;

/// A world with one prop, stepped in frames of a tenth of a second, with linear easing so that
/// values between the ends can be told exactly.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() { tweens.defaultEase = TweenEase::Linear; }

    /// Frames of 0.1 s until `seconds` have passed.
    void StepFor(float seconds) {
        // Rounds instead of truncating, because a float quotient just under a whole number would
        // otherwise lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / 0.1f));
        for (int i = 0; i < frames; ++i) {
            world.Step(0.1f);
        }
    }

    /// The turn about z, in degrees, of the prop's local rotation.
    float ZAngle() const { return Transform::EulerFromQuat(prop.transform().GetLocalRotation()).z; }

    World world;
    // Taken from the world, so the world must be declared first. The constructor body runs after
    // this and can set the easing.
    TweenSystem& tweens = TweenSystem::In(world);
    GameObject& prop = world.CreateObject("Prop");
};

struct LoopCase {
    const char* name;
    TweenLoop kind;
    /// Height at 0.5, 1.5, 2.5 and (after the last of three loops) 4 seconds.
    std::vector<float> heights;
};

class LoopKindTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopKindTest, ThreeLoopsOfAMoveFromZeroToTwo) {
    tweens.LocalMove(prop.transform(), {0.0f, 2.0f, 0.0f}, 1.0f).SetLoops(3, GetParam().kind);
    std::vector<float> heights;
    // These are waits between samples, not times: they add up to 0.5, 1.5, 2.5 and 4 seconds, the
    // last one second after the third loop ended.
    for (float seconds : {0.5f, 1.0f, 1.0f, 1.5f}) {
        StepFor(seconds);
        heights.push_back(prop.transform().GetLocalPosition().y);
    }
    // Stops the test on a size mismatch, because the loop below indexes both lists.
    ASSERT_EQ(heights.size(), GetParam().heights.size());
    for (std::size_t i = 0; i < heights.size(); ++i) {
        EXPECT_NEAR(heights[i], GetParam().heights[i], tolerance) << "sample " << i;
    }
    EXPECT_EQ(tweens.PlayingCount(), 0);
}

// Incremental starts each loop where the last one ended: halfway through the second loop it stands
// at 2 + 1 = 3, and after three loops at 6. Yoyo ends at 2 because its third loop goes up again.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LoopKindTest,
    ::testing::Values(LoopCase{"Restart", TweenLoop::Restart, {1.0f, 1.0f, 1.0f, 2.0f}},
                      LoopCase{"Yoyo", TweenLoop::Yoyo, {1.0f, 1.0f, 1.0f, 2.0f}},
                      LoopCase{"Incremental", TweenLoop::Incremental, {1.0f, 3.0f, 5.0f, 6.0f}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(TweenTest, BackAndForthGoesDownInEverySecondLoop) {
    tweens.LocalMove(prop.transform(), {0.0f, 2.0f, 0.0f}, 1.0f).SetLoops(-1, TweenLoop::Yoyo);
    // The second loop is 0.3 s old, so the prop has come down by 0.6 from 2. The later samples
    // fall on the loop ends at 2 s and 3 s.
    StepFor(1.3f);
    EXPECT_NEAR(prop.transform().GetLocalPosition().y, 1.4f, tolerance);  // on the way down
    StepFor(0.7f);
    EXPECT_NEAR(prop.transform().GetLocalPosition().y, 0.0f, tolerance);
    StepFor(1.0f);
    EXPECT_NEAR(prop.transform().GetLocalPosition().y, 2.0f, tolerance);
    EXPECT_EQ(tweens.PlayingCount(), 1);
}

TEST_F(TweenTest, RestartJumpsBackToTheStartValue) {
    prop.transform().SetLocalScale(glm::vec3(1.0f));
    tweens.Scale(prop.transform(), glm::vec3(2.0f), 1.0f).SetLoops(3, TweenLoop::Restart);
    StepFor(0.9f);
    EXPECT_NEAR(prop.transform().GetLocalScale().x, 1.9f, tolerance);
    // At 1.1 s the second loop is 0.1 s old, so the scale is back near its start at 1.1 and not
    // still close to 2.
    StepFor(0.2f);
    EXPECT_NEAR(prop.transform().GetLocalScale().x, 1.1f, tolerance);
}

TEST_F(TweenTest, RotationTakesTheShortWayRound) {
    // 270 degrees about y the long way is 90 degrees the other way.
    tweens.LocalRotate(prop.transform(), {0.0f, 270.0f, 0.0f}, 1.0f);
    // Halfway along the short way is -45 degrees, which reads back as 315; the long way would give
    // 135 here.
    StepFor(0.5f);
    EXPECT_NEAR(Transform::EulerFromQuat(prop.transform().GetLocalRotation()).y, 315.0f, 0.01f);
    StepFor(0.5f);
    EXPECT_NEAR(Transform::EulerFromQuat(prop.transform().GetLocalRotation()).y, 270.0f, 0.01f);
}

TEST_F(TweenTest, IncrementalRotationKeepsTurningOneWay) {
    tweens.LocalRotate(prop.transform(), {0.0f, 0.0f, 90.0f}, 0.5f).SetLoops(-1, TweenLoop::Incremental);
    float turned = 0.0f;
    float last = ZAngle();
    for (int frame = 0; frame < 40; ++frame) {
        world.Step(0.1f);
        // Adding 360 before the remainder keeps the step positive when the angle wraps: from 342
        // to 0 gives -342 + 360 = 18. A turn the wrong way would show as 342.
        const float step = std::fmod(ZAngle() - last + 360.0f, 360.0f);
        EXPECT_NEAR(step, 18.0f, 0.01f) << "frame " << frame;
        turned += step;
        last = ZAngle();
    }
    // 90 degrees in 0.5 s is 18 per frame, so 40 frames make two full turns.
    EXPECT_NEAR(turned, 720.0f, 0.1f);
}

TEST_F(TweenTest, DestroyedObjectEndsItsTween) {
    GameObject& doomed = world.CreateObject("Doomed");
    // An endless tween would not finish by itself, so its end below can only come from the
    // destroyed object.
    const TweenId id =
        tweens.LocalMove(doomed.transform(), {5.0f, 0.0f, 0.0f}, 1.0f).SetLoops(-1, TweenLoop::Yoyo).Id();
    world.Step(0.1f);
    world.Destroy(doomed);
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_FALSE(tweens.IsPlaying(id));
    EXPECT_EQ(tweens.PlayingCount(), 0);
}

TEST_F(TweenTest, TimeScaleZeroHoldsAndHalfSpeedSlows) {
    tweens.LocalMove(prop.transform(), {0.0f, 2.0f, 0.0f}, 1.0f);
    StepFor(0.5f);
    world.SetTimeScale(0.0f);
    StepFor(3.0f);
    EXPECT_NEAR(prop.transform().GetLocalPosition().y, 1.0f, tolerance);
    world.SetTimeScale(0.5f);
    // At half speed 0.4 s counts as 0.2 s. Added to the 0.5 s before the pause this makes 0.7 of
    // the way to 2, or 1.4.
    StepFor(0.4f);
    EXPECT_NEAR(prop.transform().GetLocalPosition().y, 1.4f, tolerance);
}

TEST_F(TweenTest, KilledTweenStopsWhereItIs) {
    const TweenId id = tweens.LocalMove(prop.transform(), {0.0f, 2.0f, 0.0f}, 1.0f).Id();
    StepFor(0.5f);
    tweens.Kill(id);
    StepFor(1.0f);
    // The prop stays halfway: Kill neither jumps to the end value nor goes back to the start.
    EXPECT_NEAR(prop.transform().GetLocalPosition().y, 1.0f, tolerance);
    EXPECT_FALSE(tweens.IsPlaying(id));
}

TEST_F(TweenTest, NoDurationSetsTheEndAtOnceEvenWhenEndless) {
    const TweenId id =
        tweens.LocalMove(prop.transform(), {0.0f, 2.0f, 0.0f}, 0.0f).SetLoops(-1, TweenLoop::Yoyo).Id();
    // Checked without stepping the world, so the end value must have been set by the calls
    // themselves. Asking for endless loops does not keep the tween playing.
    EXPECT_NEAR(prop.transform().GetLocalPosition().y, 2.0f, tolerance);
    EXPECT_FALSE(tweens.IsPlaying(id));
}

TEST_F(TweenTest, ReusedSlotDoesNotAnswerForTheOldTween) {
    const TweenId first = tweens.LocalMove(prop.transform(), {0.0f, 1.0f, 0.0f}, 0.1f).Id();
    StepFor(0.2f);
    const TweenId second = tweens.LocalMove(prop.transform(), {0.0f, 2.0f, 0.0f}, 1.0f).Id();
    // The first tween lasted 0.1 s and is over by now. Killing it by its old id must leave the
    // second one alone, even if that took over its slot.
    tweens.Kill(first);
    EXPECT_TRUE(tweens.IsPlaying(second));
}

TEST_F(TweenTest, NewTweensTakeTheDefaultEasing) {
    tweens.defaultEase = TweenEase::OutQuad;
    tweens.LocalMove(prop.transform(), {0.0f, 2.0f, 0.0f}, 1.0f);
    StepFor(0.5f);
    EXPECT_NEAR(prop.transform().GetLocalPosition().y, 2.0f * Easing::Apply(TweenEase::OutQuad, 0.5f),
                tolerance);
    // A newly made system still has the standard easing, so the change above touched this world's
    // system alone.
    EXPECT_EQ(TweenSystem().defaultEase, TweenSystem::standardEase);
}

TEST(EasingTest, EveryCurveRunsFromZeroToOne) {
    for (TweenEase ease : {TweenEase::Linear, TweenEase::InQuad, TweenEase::OutQuad, TweenEase::InOutQuad,
                           TweenEase::InOutSine}) {
        EXPECT_NEAR(Easing::Apply(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Easing::Apply(ease, 1.0f), 1.0f, 1e-6f);
        // Progress past the end is held at 1 and does not overshoot.
        EXPECT_NEAR(Easing::Apply(ease, 2.0f), 1.0f, 1e-6f);
    }
    // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125.
    EXPECT_NEAR(Easing::Apply(TweenEase::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(Easing::Apply(TweenEase::InOutQuad, 0.25f), 0.125f, 1e-6f);
}

}  // namespace
}  // namespace horde
