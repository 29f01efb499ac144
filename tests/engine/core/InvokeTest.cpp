/*
 * Drives delayed calls and messages that name a component operation by string. The fixture
 * registers a component type whose operations are found by name, loads an empty scene and puts one
 * such component on an object. Tests queue calls on it, advance the world in steps of 0.1 s and
 * read back the frame numbers it stored, so timing is checked as exact frames and not as elapsed
 * seconds.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/reflect/TypeRegistry.h"

namespace horde::test {
namespace {

class Caller : public Component {
public:
    static void Reflect(Reflector& r) {
        r.Operation("Tick", &Caller::Tick);
        r.Operation("Say", &Caller::Say);
    }
    // Stores the frame number and not a plain count, so a call that fires one frame early or late
    // shows up in the comparison.
    void Tick() { ticks.push_back(gameObject().GetWorld().time.frameCount); }
    // Exists for its parameter: a delayed call has no argument to pass, so this operation must be
    // refused.
    void Say(std::string) {}
    std::vector<std::uint64_t> ticks;
};

class InvokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::Global().Register<Caller>("TestCaller");
        world.RegisterScene("Empty", [](Scene&) { return true; });
        world.LoadSceneNow("Empty");
        object = &world.CreateObject("Caller");
        caller = &object->AddComponent<Caller>();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Step(0.1f);
        }
    }
    World world;
    GameObject* object = nullptr;
    Caller* caller = nullptr;
};

TEST_F(InvokeTest, DelayedAndRepeatingCallsFollowScaledTime) {
    caller->Invoke("Tick", 0.3f);
    Run(5);
    // With 0.1 s frames a 0.3 s delay falls due on frame 3, and the two frames after it add
    // nothing.
    EXPECT_EQ(caller->ticks, (std::vector<std::uint64_t>{3}));
    caller->ticks.clear();
    caller->InvokeRepeating("Tick", 0.2f, 0.2f);
    Run(6);
    // Five frames have already run, so the clock stands at 0.5 s; due times of 0.7, 0.9 and 1.1 s
    // are frames 7, 9 and 11.
    EXPECT_EQ(caller->ticks, (std::vector<std::uint64_t>{7, 9, 11}));
    EXPECT_TRUE(caller->IsInvoking("Tick"));
    caller->CancelInvoke("Tick");
    Run(3);
    EXPECT_EQ(caller->ticks.size(), 3u);
}

TEST_F(InvokeTest, TimeScaleZeroHoldsDelayedCalls) {
    world.SetTimeScale(0.0f);
    caller->Invoke("Tick", 0.1f);
    Run(5);
    EXPECT_TRUE(caller->ticks.empty());
    world.SetTimeScale(1.0f);
    Run(1);
    EXPECT_EQ(caller->ticks.size(), 1u);
}

TEST_F(InvokeTest, DeactivatingTheObjectCancelsItsCalls) {
    caller->InvokeRepeating("Tick", 0.1f, 0.1f);
    object->SetActive(false);
    // Reactivating does not bring the repeating call back, since deactivation dropped it rather
    // than paused it.
    object->SetActive(true);
    Run(3);
    EXPECT_TRUE(caller->ticks.empty());
}

TEST_F(InvokeTest, UnknownOrArgumentTakingOperationsAreRefusedByName) {
    LogCapture log;
    caller->Invoke("Missing", 0.1f);
    caller->Invoke("Say", 0.1f);
    EXPECT_EQ(log.Count("\"Missing\""), 1);
    EXPECT_EQ(log.Count("Say takes an argument"), 1);
    EXPECT_FALSE(caller->IsInvoking("Say"));
}

TEST_F(InvokeTest, SendMessageReachesEveryComponentWithTheOperation) {
    Caller& second = object->AddComponent<Caller>();
    EXPECT_TRUE(object->SendMessage("Tick"));
    EXPECT_FALSE(object->SendMessage("Nothing"));
    EXPECT_EQ(caller->ticks.size(), 1u);
    EXPECT_EQ(second.ticks.size(), 1u);
}

}  // namespace
}  // namespace horde::test
