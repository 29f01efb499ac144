/*
 * Checks when sequences (coroutines owned by a component) resume, and what stops them. The fixture
 * puts one SequenceHost into an empty scene; a test starts one of its coroutines, steps the world
 * by fixed frame lengths and compares the stamped steps with the frames it expects. Nothing is
 * stepped during set-up, so whatever runs inside StartSequence is stamped with frame 0. A second
 * component, UpdateStarter, covers waits that begin in the middle of a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sequence/Sequence.h"

namespace horde::test {
namespace {

/// Starts the sequences under test and records the frame (and label) at which each step resumes.
class SequenceHost : public Component {
public:
    std::vector<std::string> steps;

    // Reads the frame count at the moment of the call, so a step reached in frame 10 becomes
    // "scaled@10".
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
    // Inner starts in the same slice as Outer, so both begin stamps carry frame 0. With frames of
    // 0.1 s its 0.2 s wait ends on frame 2, and Outer goes on in that same frame rather than one
    // later.
    Sequence Outer() {
        steps.push_back(Stamp("outer-begin"));
        co_await Inner();
        steps.push_back(Stamp("outer-end"));
    }
    Sequence DeactivateSelf() {
        co_await NextFrame();
        gameObject().SetActive(false);
        steps.push_back(Stamp("after-deactivate"));  // the current slice runs on
        // Deactivation takes effect at this suspension: the sequence is not resumed, so the stamp
        // below must not appear.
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

    // Steps the world the given number of times; dt is the unscaled length of each frame in
    // seconds.
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            world.Step(dt);
        }
    }
};

// One wait under one time scale. In every case frames runs past the expected resume, so a late or
// repeated resume would show up in steps.
struct TimingCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and must be unique within the suite.
    const char* name;
    float timeScale;
    bool realtime;
    float seconds;
    float frameSeconds;
    int frames;
    std::vector<std::string> expected;
};

class SequenceTiming : public SequenceTest, public ::testing::WithParamInterface<TimingCase> {};

// The scale is set before the wait starts. At scale 0.1 a frame of 0.1 s advances scaled time by
// 0.01 s, so one scaled second takes 100 frames; a realtime wait of 1 s with 0.25 s frames ends on
// frame 4 whatever the scale.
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
    ::testing::Values(TimingCase{"OneSecondInTenthSecondFrames", 1.0f, false, 1.0f, 0.1f, 15, {"scaled@10"}},
                      TimingCase{
                          "SlowMotionTakesTenTimesAsLong", 0.1f, false, 1.0f, 0.1f, 120, {"scaled@100"}},
                      TimingCase{"PausedScaledWaitsNeverEnd", 0.0f, false, 0.5f, 0.1f, 50, {}},
                      TimingCase{"PausedRealTimeWaitsStillEnd", 0.0f, true, 0.5f, 0.1f, 10, {"real@5"}},
                      TimingCase{"RealTimeWaitsIgnoreTheScale", 0.1f, true, 1.0f, 0.25f, 10, {"real@4"}},
                      TimingCase{"WaitZeroResumesOnTheNextFrame", 1.0f, false, 0.0f, 0.1f, 3, {"scaled@1"}}),
    [](const auto& param) { return std::string(param.param.name); });

// The first step brings the count to frame 1. By time alone the zero wait is over at once, so only
// the rule that a wait ends on a later frame holds it back until frame 2.
TEST_F(SequenceTest, WaitZeroStartedDuringAFrameResumesOnALaterFrame) {
    world.Step(0.1f);
    host->StartSequence(host->WaitScaled(0.0f));
    world.Step(0.0f);  // a frame of zero length still counts as a later frame
    EXPECT_EQ(host->steps, (std::vector<std::string>{"scaled@2"}));
}

// The first slice runs inside StartSequence, before any step, which gives "a@0"; each NextFrame
// then costs exactly one frame.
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

// The wait would have ended on frame 1, so five frames leave ample room for a wrong resume. The
// handle must report the stop at once, without a step in between.
TEST_F(SequenceTest, StoppedSequenceNeverResumes) {
    const SequenceHandle handle = host->StartSequence(host->WaitScaled(0.1f));
    EXPECT_TRUE(host->IsSequenceRunning(handle));
    host->StopSequence(handle);
    EXPECT_FALSE(host->IsSequenceRunning(handle));
    Run(5, 0.1f);
    EXPECT_TRUE(host->steps.empty());
}

// Only the outer handle is stopped while Inner is the one waiting. Inner would have resumed on
// frame 2, and a count of zero shows that neither of the two is left behind.
TEST_F(SequenceTest, StoppingAnOuterSequenceStopsTheOneItAwaits) {
    const SequenceHandle handle = host->StartSequence(host->Outer());
    host->StopSequence(handle);
    Run(5, 0.1f);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"outer-begin@0", "inner-begin@0"}));
    EXPECT_EQ(world.sequences.RunningCount(), 0u);
}

// Activating the object again must not revive the waits: both would have ended on frame 2, and
// neither leaves a stamp in the frames before or after reactivation.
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

// Only the running count is checked, because host belongs to the destroyed object and must not be
// read afterwards.
TEST_F(SequenceTest, DestroyingTheOwnerStopsItsSequences) {
    host->StartSequence(host->WaitScaled(0.3f));
    world.Destroy(*object);
    Run(5, 0.1f);
    EXPECT_EQ(world.sequences.RunningCount(), 0u);
}

// The refusal shows in three ways: an empty handle, a single log line that names the object's
// path, and no sequence left running. The capture is created first so that it sees that line.
TEST_F(SequenceTest, StartingOnAnInactiveObjectIsRefusedWithOneLogLine) {
    LogCapture log;
    object->SetActive(false);
    const SequenceHandle handle = host->StartSequence(host->WaitScaled(0.0f));
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("/Host"));
    EXPECT_EQ(world.sequences.RunningCount(), 0u);
}

// The waits are started out of order (0.5, 0.1, 0.3) and share one label, so the frame numbers 1,
// 3 and 5 are what tell them apart.
TEST_F(SequenceTest, ManySleepersWakeInDeadlineOrder) {
    for (float seconds : {0.5f, 0.1f, 0.3f}) {
        host->StartSequence(host->WaitScaled(seconds));
    }
    Run(5, 0.1f);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"scaled@1", "scaled@3", "scaled@5"}));
}

/// Starts one kind of wait from inside its OnUpdate on frame 1 and notes the frame it resumes on.
class UpdateStarter : public Component {
public:
    enum class Kind { NextFrame, WaitZero, WaitRealtimeZero, DelayedCall };
    // Registered as an operation because the DelayedCall case passes Invoke the name "Resumed"
    // rather than a function.
    static void Reflect(Reflector& r) { r.Operation("Resumed", &UpdateStarter::Resumed); }

    Kind kind = Kind::NextFrame;
    // A list rather than a single number, so that a second resume would be seen too.
    std::vector<std::uint64_t> resumedOn;

    void OnUpdate() override {
        // OnUpdate runs again on later frames; without this check each of them would start another
        // wait.
        if (Frame() != 1) {
            return;
        }
        switch (kind) {
            case Kind::NextFrame:
                StartSequence(AfterNextFrame());
                break;
            case Kind::WaitZero:
                StartSequence(AfterWait(false));
                break;
            case Kind::WaitRealtimeZero:
                StartSequence(AfterWait(true));
                break;
            case Kind::DelayedCall:
                Invoke("Resumed", 0.0f);
                break;
        }
    }
    void Resumed() { resumedOn.push_back(Frame()); }

private:
    std::uint64_t Frame() const { return gameObject().GetWorld().time.frameCount; }
    Sequence AfterNextFrame() {
        co_await NextFrame();
        Resumed();
    }
    Sequence AfterWait(bool realtime) {
        // Both branches of the conditional must share a type, so this line relies on Wait and
        // WaitRealtime returning compatible awaitables.
        co_await (realtime ? WaitRealtime(0.0f) : Wait(0.0f));
        Resumed();
    }
};

struct StartedInUpdateCase {
    const char* name;
    UpdateStarter::Kind kind;
};

class StartedInUpdate : public SequenceTest, public ::testing::WithParamInterface<StartedInUpdateCase> {};

// Sequences and delayed calls resume after OnUpdate within a frame; one that begins waiting in OnUpdate
// still waits for the next frame.
TEST_P(StartedInUpdate, ResumesOnTheNextFrameNotInTheFrameThatStartedIt) {
    TypeRegistry::Global().Register<UpdateStarter>("TestUpdateStarter");
    auto& starter = object->AddComponent<UpdateStarter>();
    // Set after the component is added but before the first step, since OnUpdate reads kind on
    // frame 1.
    starter.kind = GetParam().kind;
    Run(3, 0.1f);
    // Started on frame 1 and run through frame 3: a 1 here would mean a resume in the starting
    // frame, and a second entry a repeated one.
    EXPECT_EQ(starter.resumedOn, (std::vector<std::uint64_t>{2}));
}

INSTANTIATE_TEST_SUITE_P(
    Waits, StartedInUpdate,
    ::testing::Values(StartedInUpdateCase{"NextFrame", UpdateStarter::Kind::NextFrame},
                      StartedInUpdateCase{"WaitZero", UpdateStarter::Kind::WaitZero},
                      StartedInUpdateCase{"WaitRealtimeZero", UpdateStarter::Kind::WaitRealtimeZero},
                      StartedInUpdateCase{"DelayedCall", UpdateStarter::Kind::DelayedCall}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace horde::test
