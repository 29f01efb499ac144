/*
 * Checks that a Timeline moves a target object along a path while its own holder is active.
 * Activating the holder starts playback, World::Step advances it, and the tests read the camera's
 * position and the timeline's time after the steps. The fixture leaves the holder inactive, so
 * fields such as the clock, the look-at target and the duration are set before playback begins.
 */
#include "engine/anim/Timeline.h"

#include <gmock/gmock.h>
#include <glm/geometric.hpp>

#include "AnimFixture.h"
#include "engine/log/LogCapture.h"

namespace horde::test {
namespace {

// Compares by distance, as stepped float positions need not match exactly.
MATCHER_P(IsNear, expected, "") {
    return glm::length(arg - expected) < 1e-4f;
}

/// A cinematic on an inactive holder that flies a camera 20 m along two legs of 10 m in 2 s.
class TimelineTest : public AnimFixture {
protected:
    TimelineTest() {
        camera = &world.CreateObject("CinematicCamera");
        holder = &world.CreateObject("Cinematic");
        holder->SetActive(false);
        timeline = &holder->AddComponent<Timeline>();
        timeline->duration = 2.0f;
        // The camera is not a child of the holder, so it stays active and keeps its place when the
        // holder is switched off.
        timeline->target = *camera;
        timeline->path = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    }

    GameObject* camera = nullptr;
    GameObject* holder = nullptr;
    Timeline* timeline = nullptr;
};

TEST_F(TimelineTest, CarriesItsTargetAlongThePathAndStopsAfterItsDuration) {
    holder->SetActive(true);
    EXPECT_TRUE(timeline->IsPlaying());
    EXPECT_THAT(camera->transform().GetPosition(), IsNear(glm::vec3(0, 0, 0)));
    // Each step of 0.5 s is a quarter of the 2 s, so 5 m of the 20 m. The timeline must still be
    // playing before the fourth step and stopped after it.
    const std::vector<glm::vec3> expected{{5, 0, 0}, {10, 0, 0}, {10, 0, 5}, {10, 0, 10}};
    for (const glm::vec3& point : expected) {
        EXPECT_TRUE(timeline->IsPlaying());
        world.Step(0.5f);
        EXPECT_THAT(camera->transform().GetPosition(), IsNear(point));
    }
    EXPECT_FALSE(timeline->IsPlaying());
    EXPECT_FLOAT_EQ(timeline->GetTime(), 2.0f);
    Run(3, 0.5f);
    EXPECT_THAT(camera->transform().GetPosition(), IsNear(glm::vec3(10, 0, 10)));
}

TEST_F(TimelineTest, DeactivatingStopsItAndActivatingAgainPlaysFromTheStart) {
    holder->SetActive(true);
    world.Step(0.5f);
    holder->SetActive(false);
    EXPECT_FALSE(timeline->IsPlaying());
    world.Step(0.5f);
    // The step taken while inactive moves nothing: the camera stays where the first 0.5 s left it,
    // and only activation puts it back at the start.
    EXPECT_THAT(camera->transform().GetPosition(), IsNear(glm::vec3(5, 0, 0)));
    holder->SetActive(true);
    EXPECT_FLOAT_EQ(timeline->GetTime(), 0.0f);
    EXPECT_THAT(camera->transform().GetPosition(), IsNear(glm::vec3(0, 0, 0)));
}

struct ClockCase {
    const char* name;
    bool ignoreTimeScale;
    float timeScale;
    float expectedTime;
};

class TimelineClockTest : public TimelineTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TimelineClockTest, CountsOnItsClock) {
    timeline->ignoreTimeScale = GetParam().ignoreTimeScale;
    world.SetTimeScale(GetParam().timeScale);
    holder->SetActive(true);
    // Two steps make 0.5 s of real time. At a time scale of 0.5 the scaled clock reads 0.25 s; at
    // 0 it stands still, while the real one still reaches 0.5 s.
    Run(2, 0.25f);
    EXPECT_FLOAT_EQ(timeline->GetTime(), GetParam().expectedTime);
}

INSTANTIATE_TEST_SUITE_P(Clocks, TimelineClockTest,
                         ::testing::Values(ClockCase{"Scaled", false, 0.5f, 0.25f},
                                           ClockCase{"ScaledWhilePaused", false, 0.0f, 0.0f},
                                           ClockCase{"RealWhilePaused", true, 0.0f, 0.5f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(TimelineTest, FacesItsLookAtTargetAsItMoves) {
    GameObject& focus = world.CreateObject("Focus");
    focus.transform().SetPosition({10, 0, -10});
    timeline->lookAt = focus;
    holder->SetActive(true);
    world.Step(1.0f);  // at (10, 0, 0): the focus is straight behind along -Z
    EXPECT_THAT(camera->transform().Forward(), IsNear(glm::vec3(0, 0, -1)));
}

TEST_F(TimelineTest, PlayWithoutPlayOnAwakeAndRefusedWhileInactive) {
    LogCapture log;
    timeline->playOnAwake = false;
    // Refused with a log line and not remembered: activating the holder afterwards leaves the
    // timeline stopped until Play is called again.
    timeline->Play();
    EXPECT_EQ(log.Count("/Cinematic: Timeline cannot play while"), 1);
    holder->SetActive(true);
    EXPECT_FALSE(timeline->IsPlaying());
    timeline->Play();
    EXPECT_TRUE(timeline->IsPlaying());
    world.Step(0.5f);
    timeline->Stop();
    world.Step(0.5f);
    EXPECT_FALSE(timeline->IsPlaying());
    // Stop leaves the target where it was, 5 m along after 0.5 s, rather than sending it to either
    // end.
    EXPECT_THAT(camera->transform().GetPosition(), IsNear(glm::vec3(5, 0, 0)));
}

// With no duration there is no fraction of it to travel, so activation alone places the target at
// the last point, without a step.
TEST_F(TimelineTest, ANonPositiveDurationPutsTheTargetAtTheEndAtOnce) {
    timeline->duration = 0.0f;
    holder->SetActive(true);
    EXPECT_FALSE(timeline->IsPlaying());
    EXPECT_THAT(camera->transform().GetPosition(), IsNear(glm::vec3(10, 0, 10)));
}

}  // namespace
}  // namespace horde::test
