// A world that a system suspends (as a full-screen ad covers the screen) runs no frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/sequence/Sequence.h"

namespace horde::test {
namespace {

using Journal = std::vector<std::string>;

/// Suspends the world while `covering`, and records what it is given meanwhile.
class Cover final : public WorldSystem {
public:
    // Switched by the test; the world reads it through SuspendsWorld.
    bool covering = false;
    Journal* journal = nullptr;

    bool SuspendsWorld() const override { return covering; }
    void WhileSuspended(float realSeconds) override {
        // Scales to tenths and truncates, so a 0.5 s step is written as "suspended 5/10 s" and the
        // text has no float formatting in it.
        journal->push_back("suspended " + std::to_string(static_cast<int>(realSeconds * 10.0f)) + "/10 s");
    }
    void Update() override { journal->push_back("system update"); }
};

class Sleeper final : public Component {
public:
    Journal* journal = nullptr;

    void OnUpdate() override { journal->push_back("update"); }
    void OnLateUpdate() override { journal->push_back("late update"); }
    Sequence Scaled(float seconds) {
        // Counts scaled time, so it makes no progress while the time scale is zero.
        co_await Wait(seconds);
        journal->push_back("scaled wait over");
    }
    Sequence Real(float seconds) {
        // Counts unscaled time, so a zero time scale does not hold it; suspension does.
        co_await WaitRealtime(seconds);
        journal->push_back("real-time wait over");
    }
};

TEST(Suspension, NoFrameRunsAndNeitherClockAdvancesUntilTheSystemLetsGo) {
    World world;
    // Declared after the world and so destroyed before it; Cover and Sleeper must not write to it
    // from teardown hooks.
    Journal journal;
    Cover& cover = world.GetSystem<Cover>();
    cover.journal = &journal;
    Sleeper& sleeper = world.CreateObject("Sleeper").AddComponent<Sleeper>();
    sleeper.journal = &journal;
    world.Step(0.1f);
    // Both waits last 0.15 s, longer than one 0.1 s frame and shorter than two, so the frame in
    // which one ends is unambiguous.
    sleeper.StartSequence(sleeper.Scaled(0.15f));
    sleeper.StartSequence(sleeper.Real(0.15f));
    world.SetTimeScale(0.0f);  // a frozen match still runs its real-time waits, but not a suspended one
    journal.clear();

    cover.covering = true;
    EXPECT_TRUE(world.IsSuspended());
    // A copy, so it keeps the values from before the suspended steps.
    const Time before = world.time;
    // Twenty steps of 0.5 s offer 10 s, far beyond either wait; had any of it counted, a wait
    // would end at once on resuming.
    for (int i = 0; i < 20; ++i) {
        world.Step(0.5f);
    }
    EXPECT_EQ(journal, Journal(20, "suspended 5/10 s"));
    EXPECT_EQ(world.time.unscaledTime, before.unscaledTime);
    EXPECT_EQ(world.time.time, before.time);
    EXPECT_EQ(world.time.frameCount, before.frameCount);

    cover.covering = false;
    EXPECT_FALSE(world.IsSuspended());
    journal.clear();
    world.Step(0.1f);
    // The first frame brings the real-time wait to 0.1 s, still short of 0.15 s. The second brings
    // it to 0.2 s, and the sequence resumes between the system update and the late update.
    EXPECT_EQ(journal, (Journal{"update", "system update", "late update"}));
    world.Step(0.1f);
    EXPECT_EQ(journal, (Journal{"update", "system update", "late update", "update", "system update",
                                "real-time wait over", "late update"}))
        << "the real-time wait counts only the frames that ran";
}

}  // namespace
}  // namespace horde::test
