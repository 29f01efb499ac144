#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/sequence/Sequence.h"

namespace horde::test {
namespace {

/// Starts the sequences under test and records the frame (and label) at which each step resumes.
class SequenceHost : public Component {
public:
    std::vector<std::string> steps;

    std::string Stamp(const std::string& label) const {
        return label + "@" + std::to_string(gameObject().GetWorld().time.frameCount);
    }

    Sequence WaitScaled(float seconds) {
        co_await Wait(seconds);
        steps.push_back(Stamp("scaled"));
    }
    Sequence WaitReal(float seconds) {
        co_await WaitRealtime(seconds);
        steps.push_back(Stamp("real"));
    }
    Sequence Frames() {
        steps.push_back(Stamp("a"));
        co_await NextFrame();
        steps.push_back(Stamp("b"));
        co_await NextFrame();
        steps.push_back(Stamp("c"));
    }
    Sequence Inner() {
        steps.push_back(Stamp("inner-begin"));
        co_await Wait(0.2f);
        steps.push_back(Stamp("inner-end"));
    }
    Sequence Outer() {
        steps.push_back(Stamp("outer-begin"));
        co_await Inner();
        steps.push_back(Stamp("outer-end"));
    }
    Sequence DeactivateSelf() {
        co_await NextFrame();
        gameObject().SetActive(false);
        steps.push_back(Stamp("after-deactivate"));  // the current slice runs on
        co_await NextFrame();
        steps.push_back(Stamp("never"));
    }
};

class SequenceTest : public ::testing::Test {
protected:
    World world;
    GameObject* object = nullptr;
    SequenceHost* host = nullptr;

    void SetUp() override {
        world.RegisterScene("Empty", [](Scene&) { return true; });
        world.LoadSceneNow("Empty");
        object = &world.CreateObject("Host");
        host = &object->AddComponent<SequenceHost>();
    }

    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            world.Step(dt);
        }
    }
};

struct TimingCase {
    const char* name;
    float timeScale;
    bool realtime;
    float seconds;
    float frameSeconds;
    int frames;
    std::vector<std::string> expected;
};

class SequenceTiming : public SequenceTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SequenceTiming, ResumesOnFirstFrameAtWhichTheWaitHasPassed) {
    const TimingCase& c = GetParam();
    world.SetTimeScale(c.timeScale);
    host->StartSequence(c.realtime ? host->WaitReal(c.seconds) : host->WaitScaled(c.seconds));
    Run(c.frames, c.frameSeconds);
    EXPECT_EQ(host->steps, c.expected);
}

// Started before frame 1, so a wait that is over after n frames resumes at frame n.
INSTANTIATE_TEST_SUITE_P(
    Clocks, SequenceTiming,
    ::testing::Values(
        TimingCase{"scale 1: 1 s at 0.1 s frames", 1.0f, false, 1.0f, 0.1f, 15, {"scaled@10"}},
        TimingCase{"scale 0.1: 1 s scaled takes 10 s real", 0.1f, false, 1.0f, 0.1f, 120, {"scaled@100"}},
        TimingCase{"scale 0: scaled waits never end", 0.0f, false, 0.5f, 0.1f, 50, {}},
        TimingCase{"scale 0: real waits still end", 0.0f, true, 0.5f, 0.1f, 10, {"real@5"}},
        TimingCase{"scale 0.1: real waits ignore the scale", 0.1f, true, 1.0f, 0.25f, 10, {"real@4"}},
        TimingCase{"wait 0 resumes on the next frame", 1.0f, false, 0.0f, 0.1f, 3, {"scaled@1"}}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

TEST_F(SequenceTest, WaitZeroStartedDuringAFrameResumesOnALaterFrame) {
    world.Step(0.1f);
    host->StartSequence(host->WaitScaled(0.0f));
    world.Step(0.0f);  // a frame of zero length still counts as a later frame
    EXPECT_EQ(host->steps, (std::vector<std::string>{"scaled@2"}));
}

TEST_F(SequenceTest, NextFrameAdvancesOneFrameAtATime) {
    host->StartSequence(host->Frames());
    Run(3, 0.1f);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"a@0", "b@1", "c@2"}));
}

TEST_F(SequenceTest, AwaitingAnotherSequenceRunsItToItsEndFirst) {
    host->StartSequence(host->Outer());
    Run(3, 0.1f);
    EXPECT_EQ(host->steps,
              (std::vector<std::string>{"outer-begin@0", "inner-begin@0", "inner-end@2", "outer-end@2"}));
}

TEST_F(SequenceTest, StoppedSequenceNeverResumes) {
    const SequenceHandle handle = host->StartSequence(host->WaitScaled(0.1f));
    EXPECT_TRUE(host->IsSequenceRunning(handle));
    host->StopSequence(handle);
    EXPECT_FALSE(host->IsSequenceRunning(handle));
    Run(5, 0.1f);
    EXPECT_TRUE(host->steps.empty());
}

TEST_F(SequenceTest, StoppingAnOuterSequenceStopsTheOneItAwaits) {
    const SequenceHandle handle = host->StartSequence(host->Outer());
    host->StopSequence(handle);
    Run(5, 0.1f);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"outer-begin@0", "inner-begin@0"}));
    EXPECT_EQ(world.sequences.RunningCount(), 0u);
}

TEST_F(SequenceTest, DeactivatingTheObjectStopsItsSequencesForGood) {
    host->StartSequence(host->WaitScaled(0.2f));
    host->StartSequence(host->Outer());
    object->SetActive(false);
    Run(5, 0.1f);
    object->SetActive(true);
    Run(5, 0.1f);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"outer-begin@0", "inner-begin@0"}));
    EXPECT_EQ(world.sequences.RunningCount(), 0u);
}

TEST_F(SequenceTest, ASequenceThatDeactivatesItsOwnObjectFinishesItsSliceAndStops) {
    host->StartSequence(host->DeactivateSelf());
    Run(4, 0.1f);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"after-deactivate@1"}));
    EXPECT_EQ(world.sequences.RunningCount(), 0u);
}

TEST_F(SequenceTest, DestroyingTheOwnerStopsItsSequences) {
    host->StartSequence(host->WaitScaled(0.3f));
    world.Destroy(*object);
    Run(5, 0.1f);
    EXPECT_EQ(world.sequences.RunningCount(), 0u);
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectIsRefusedWithOneLogLine) {
    LogCapture log;
    object->SetActive(false);
    const SequenceHandle handle = host->StartSequence(host->WaitScaled(0.0f));
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("/Host"));
    EXPECT_EQ(world.sequences.RunningCount(), 0u);
}

TEST_F(SequenceTest, ManySleepersWakeInDeadlineOrder) {
    for (float seconds : {0.5f, 0.1f, 0.3f}) {
        host->StartSequence(host->WaitScaled(seconds));
    }
    Run(5, 0.1f);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"scaled@1", "scaled@3", "scaled@5"}));
}

}  // namespace
}  // namespace horde::test
