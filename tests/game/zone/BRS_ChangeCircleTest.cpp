/*
 * Steps a shrinking zone frame by frame and compares its fields with times and radii worked out by
 * hand. The zone waits until the whole seconds in timePassed exceed the current entry of
 * ZoneTimes, then reduces its radius towards shrinkRadius while gliding to a new centre, and then
 * waits for the next entry. Staged sets the zone up and Begin starts it, so a test changes further
 * settings between the two. A frame lasts a quarter of a second, which binary floats hold exactly,
 * so many times are compared for equality.
 */
#include <algorithm>
#include <array>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "game/zone/BRS_ChangeCircle.h"
#include "game/zone/ZoneFixture.h"

namespace horde::test {
namespace {

class BRS_ChangeCircleTest : public ZoneFixture {
protected:
    /// A zone of radius `radius` (both radii) drawn with 32 segments on the schedule `times`.
    BRS_ChangeCircle& Staged(float radius, std::vector<int> times) {
        BRS_ChangeCircle& staged = AddZone<BRS_ChangeCircle>();
        staged.Segments = 32;
        staged.XRadius = staged.YRadius = radius;
        staged.ZoneTimes = std::move(times);
        return staged;
    }
    /// Steps until the zone's shrinking flag reads `state`; false when `limit` frames did not do it.
    bool StepUntilShrinking(const BRS_ChangeCircle& staged, bool state, int limit = 2000) {
        // The flag is tested before each step, so a zone already in the wanted state is not moved
        // on. The default limit of 2000 frames is 500 s, far longer than the waits used with it.
        for (int i = 0; i < limit && staged.Shrinking != state; ++i) {
            Step();
        }
        return staged.Shrinking == state;
    }
};

TEST_F(BRS_ChangeCircleTest, StartingDrawsTheCircleAndScalesTheWallWithTheRadius) {
    Staged(30.0f, {60});
    Begin();
    // 32 segments take 33 points, the last one closing the circle.
    EXPECT_EQ(line.PositionCount(), 33u);
    EXPECT_FALSE(line.useWorldSpace);
    // The wall's width is a hundredth of the radius, 30 * 0.01 = 0.3 on x and z; its height is
    // left at 1.
    EXPECT_NEAR(WallScale().x, 0.3f, 1e-6f);
    EXPECT_EQ(WallScale().y, 1.0f);
    EXPECT_NEAR(WallScale().z, 0.3f, 1e-6f);
    EXPECT_EQ(log.Lines().size(), 0u) << ::testing::PrintToString(log.Texts());
}

TEST_F(BRS_ChangeCircleTest, TheFirstStageStartsOnceTheTruncatedWaitPassesItsTime) {
    BRS_ChangeCircle& staged = Staged(100.0f, {60});
    Begin();
    EXPECT_EQ(staged.timePassed, 2 * frame) << "the start's frame time, then that frame's update";

    // Stops at the last frame whose whole seconds are still 60, so the single step after it has to
    // be the one that starts the stage.
    while (staged.timePassed < 60.75f) {
        Step();
    }
    EXPECT_FALSE(staged.Shrinking) << "60.75 truncates to 60, which is not past 60";
    Step();
    EXPECT_TRUE(staged.Shrinking) << "at 61 s";
    EXPECT_TRUE(staged.canSpawn);
    EXPECT_EQ(staged.timePassed, frame) << "the wait starts again";
    // Half of the radius of 100 is taken off.
    EXPECT_EQ(staged.shrinkRadius, 50.0f);
}

TEST_F(BRS_ChangeCircleTest, AStageFromOneHundredToFiftyTakesAbout29Seconds) {
    BRS_ChangeCircle& staged = Staged(100.0f, {0});
    Begin();
    ASSERT_TRUE(StepUntilShrinking(staged, true));

    Step(12);  // 3 s at 50 / 30 a second
    // 12 frames of 0.25 s at 50 / 30 units a second take off 5.
    EXPECT_NEAR(staged.XRadius, 95.0f, 0.01f);
    int frames = 12;
    while (staged.Shrinking) {
        Step();
        ++frames;
    }
    // The stage ends within one unit of its target and not on it. Getting from 100 to 51 takes 49
    // / (50 / 30) = 29.4 s; the first frame past that is number 118, at 29.5 s, with a radius of
    // about 50.83.
    EXPECT_NEAR(static_cast<float>(frames) * frame, 29.4f, frame);
    EXPECT_LT(staged.XRadius, 51.0f);
    EXPECT_GT(staged.XRadius, 50.0f);
    EXPECT_EQ(staged.circle->radii(), (std::array<float, 2>{staged.XRadius, staged.XRadius}));
    EXPECT_FALSE(staged.newCenterObtained);
    EXPECT_EQ(staged.timePassed, frame);
    // The circle's radii are compared in the frame the stage ends in, the wall after one more
    // step. The zone is waiting by then, so XRadius no longer changes.
    Step();
    EXPECT_NEAR(WallScale().x, staged.XRadius * 0.01f, 1e-6f);
    EXPECT_EQ(WallScale().y, 1.0f);
}

TEST_F(BRS_ChangeCircleTest, TheFirstStageShrinksFromTheSecondRadius) {
    BRS_ChangeCircle& staged = Staged(100.0f, {0});
    staged.YRadius = 80.0f;
    staged.ZoneRadiusFactor = 25;
    Begin();
    ASSERT_TRUE(StepUntilShrinking(staged, true));
    // The two radii have different parts: the target starts from YRadius, and the amount taken off
    // is a share of XRadius. A quarter of 80 taken from 80 would give 60, so unequal radii tell
    // the two rules apart.
    EXPECT_EQ(staged.shrinkRadius, 55.0f) << "80 less a quarter of 100";
}

TEST_F(BRS_ChangeCircleTest, TheCountdownRunsInTheLastSecondsOfTheWaitAndNeverShowsLessThanOne) {
    BRS_ChangeCircle& staged = Staged(100.0f, {20, 20});
    Begin();
    // Records the count each time it changes, so the list shows order as well as values. A wait of
    // 20 ends at 21 s, yet no 0 follows the 1; the 0 at the front is the value before the
    // countdown begins.
    std::vector<int> shown{staged.count};
    bool countingWithoutCount = false;
    while (!staged.Shrinking) {
        Step();
        if (staged.count != shown.back()) {
            shown.push_back(staged.count);
        }
        countingWithoutCount = countingWithoutCount || (staged.IsCountingDown() && staged.count == 0);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_FALSE(countingWithoutCount);
    EXPECT_FALSE(staged.IsCountingDown()) << "not while shrinking";

    // 10 s into a stage that lasts over 29, so the zone is still shrinking here.
    Step(40);
    EXPECT_EQ(staged.count, 1) << "between countdowns it keeps its last value";
}

TEST_F(BRS_ChangeCircleTest, TheScheduleStartsAgainAfterItsLastEntry) {
    BRS_ChangeCircle& staged = Staged(10.0f, {2, 5, 3});
    std::vector<int> next;
    for (int i = 0; i < 5; ++i) {
        // The position moves on before the entry is read, so the first call gives the second
        // entry, 5; the first entry, 2, is the one the zone begins with and comes up again after
        // the last.
        next.push_back(staged.NextZoneTime());
    }
    EXPECT_EQ(next, (std::vector<int>{5, 3, 2, 5, 3}));
}

TEST_F(BRS_ChangeCircleTest, StagesWaitTheirScheduledTimesInTurn) {
    BRS_ChangeCircle& staged = Staged(100.0f, {1, 3});
    staged.timeToShrink = 1;  // stages of about a second
    Begin();
    std::vector<float> waits;
    float waited = 0.0f;
    while (waits.size() < 5) {
        const bool wasShrinking = staged.Shrinking;
        Step();
        waited += frame;
        if (!wasShrinking && staged.Shrinking) {
            waits.push_back(waited);
        }
        // Cleared after the wait has been recorded and for as long as the zone shrinks. The frame
        // a stage ends in then leaves one frame on the clock, just as timePassed restarts at one
        // frame.
        if (staged.Shrinking) {
            waited = 0.0f;
        }
    }
    // A wait of Z ends once the truncated time passes Z, at Z + 1 s counted from the frame the last
    // stage ended in; the first wait counts from the start, whose frame adds its time twice.
    const std::vector<float> expected{2.0f - 2 * frame, 4.0f, 2.0f, 4.0f, 2.0f};
    // The entries 1, 3, 1, 3, 1 each last one second more than they say. Sums of quarter seconds
    // are exact, so the lists can be compared without a tolerance.
    EXPECT_EQ(waits, expected);
}

TEST_F(BRS_ChangeCircleTest, CanSpawnIsRaisedForOneFrameAtEachStageStartUnlessTakenFirst) {
    BRS_ChangeCircle& staged = Staged(100.0f, {0});
    staged.timeToShrink = 1;
    Begin();
    int framesRaised = 0;
    int stageStarts = 0;
    for (int i = 0; i < 60; ++i) {
        const bool wasShrinking = staged.Shrinking;
        Step();
        framesRaised += staged.canSpawn ? 1 : 0;
        stageStarts += !wasShrinking && staged.Shrinking ? 1 : 0;
    }
    // Without this, a zone that never started a stage would pass the next check with 0 equal to 0.
    EXPECT_GT(stageStarts, 2);
    EXPECT_EQ(framesRaised, stageStarts);

    // The loop may have stopped in the middle of a stage, with the flag already lowered. Waiting
    // for the end of a stage and then for the next start catches the frame in which it is raised.
    ASSERT_TRUE(StepUntilShrinking(staged, false));
    ASSERT_TRUE(StepUntilShrinking(staged, true));
    ASSERT_TRUE(staged.canSpawn);
    staged.SpawnLootBox();
    EXPECT_FALSE(staged.canSpawn);
}

TEST_F(BRS_ChangeCircleTest, EachNewCentreLiesWithinTheRadiusTheStageStartedWith) {
    struct Case {
        const char* name;
        glm::vec3 levelAt;
    };
    for (const Case c : {Case{"level at the origin", glm::vec3(0.0f)},
                         Case{"level away from the origin", glm::vec3(300.0f, 2.0f, -200.0f)}}) {
        // The second case shows that centres are placed around the level, height included, and not
        // around the world's origin.
        SCOPED_TRACE(c.name);
        level.transform().SetPosition(c.levelAt);
        zone.transform().SetLocalPosition(glm::vec3(4.0f, 0.0f, -3.0f));
        BRS_ChangeCircle& staged = Staged(40.0f, {0});
        staged.timeToShrink = 2;
        Begin();
        // Later stages may find no centre: candidates stay within twice the radius of the level.
        for (int stage = 0; stage < 2; ++stage) {
            ASSERT_TRUE(StepUntilShrinking(staged, true));
            const glm::vec3 oldCentre = zone.transform().GetPosition();
            // Read before the step that draws the centre, since the radius shrinks from there on
            // and the limit is the radius at the start of the stage.
            const float radius = staged.XRadius;
            Step();
            ASSERT_TRUE(staged.newCenterObtained) << "stage " << stage;
            EXPECT_LT(glm::distance(staged.centerPoint, oldCentre), radius) << "stage " << stage;
            EXPECT_EQ(staged.centerPoint.y, c.levelAt.y) << "stage " << stage;
            EXPECT_NEAR(staged.distanceToMoveCenter, glm::distance(staged.centerPoint, oldCentre), 1e-3f);
            ASSERT_TRUE(StepUntilShrinking(staged, false));
        }
        // The old zone is gone before the next case adds its own, so two zones do not move the
        // same wall.
        world.Destroy(staged);
        Step();
    }
}

TEST_F(BRS_ChangeCircleTest, TheZoneGlidesTowardsItsNewCentreMoreSlowlyEachFrame) {
    BRS_ChangeCircle& staged = Staged(40.0f, {0});
    Begin();
    ASSERT_TRUE(StepUntilShrinking(staged, true));
    Step();
    const glm::vec3 target = staged.centerPoint;
    std::vector<float> left{glm::distance(zone.transform().GetPosition(), target)};
    for (int i = 0; i < 3; ++i) {
        Step();
        left.push_back(glm::distance(zone.transform().GetPosition(), target));
    }
    // Each frame covers the same share of what is left, so the steps get shorter. For a distance
    // of 12 the share is 0.25 * 12 / 30 = 0.1, leaving 90 % after one frame and 81 % after two.
    // The distance used is the one measured when the centre was drawn, not the one left.
    const float fraction = frame * staged.distanceToMoveCenter / 30.0f;
    for (std::size_t i = 1; i < left.size(); ++i) {
        EXPECT_NEAR(left[i], left[i - 1] * (1.0f - fraction), 1e-3f) << "frame " << i;
    }
}

TEST_F(BRS_ChangeCircleTest, WhenNoCandidateFitsTheMarkerComesBackAndTheZoneStaysToDrawAgain) {
    BRS_ChangeCircle& staged = Staged(10.0f, {0});
    EXPECT_EQ(staged.NewCenterPoint(glm::vec3(1000.0f, 0.0f, 0.0f), 10.0f, 5.0f), BRS_ChangeCircle::noCenter)
        << "candidates lie within 20 of the origin";

    zone.transform().SetPosition(glm::vec3(1000.0f, 0.0f, 0.0f));
    Begin();
    ASSERT_TRUE(StepUntilShrinking(staged, true));
    const float radius = staged.XRadius;
    // The second step shows that a failed draw is not taken as done. The marker must not become a
    // target either, or the zone would glide towards it.
    Step(2);
    EXPECT_EQ(staged.centerPoint, BRS_ChangeCircle::noCenter);
    EXPECT_FALSE(staged.newCenterObtained);
    EXPECT_EQ(zone.transform().GetPosition(), glm::vec3(1000.0f, 0.0f, 0.0f));
    EXPECT_LT(staged.XRadius, radius) << "the stage goes on";
}

TEST_F(BRS_ChangeCircleTest, AZoneMissingWhatItNeedsSaysSoAndKeepsRunning) {
    struct Case {
        const char* name;
        bool withRenderer;
        bool withWall;
        std::vector<int> times;
        const char* logged;
    };
    for (const Case& c : {Case{"no line renderer", false, true, {0}, "has no LineRenderer"},
                          Case{"no wall", true, false, {0}, "found no active object tagged \"ZoneWall\""},
                          Case{"no schedule", true, true, {}, "has no ZoneTimes"}}) {
        SCOPED_TRACE(c.name);
        LogCapture caseLog;
        GameObject& other = world.CreateObject("Other");
        // Kept inactive while it is put together, so the zone starts with its radii, schedule and
        // renderer already set.
        other.SetActive(false);
        if (c.withRenderer) {
            other.AddComponent<LineRenderer>();
        }
        // Set in both directions for each case, so a tag taken away in one does not carry over to
        // the next.
        wall.SetTag(c.withWall ? "ZoneWall" : "Untagged");
        BRS_ChangeCircle& staged = other.AddComponent<BRS_ChangeCircle>();
        staged.XRadius = staged.YRadius = 20.0f;
        staged.ZoneTimes = c.times;
        other.SetActive(true);
        Step(20);
        // After 20 frames the count is still 1: the fault is reported once and not in each frame.
        EXPECT_EQ(caseLog.Count(c.logged), 1) << ::testing::PrintToString(caseLog.Texts());
        EXPECT_EQ(caseLog.Count("Other"), 1) << "the line names the zone's object";
        // An entry of 0 is passed at 1 s, and after 5 s the long stage is still running, so a zone
        // without a renderer or a wall shrinks all the same; without a schedule no stage starts.
        EXPECT_EQ(staged.Shrinking, !c.times.empty());
        world.Destroy(other);
        Step();
    }
}

}  // namespace
}  // namespace horde::test
