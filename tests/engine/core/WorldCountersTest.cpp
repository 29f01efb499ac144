/*
 * Checks two change counters of a World: one for components becoming live or ceasing to be so, the
 * other for components being added or removed. The fixture loads a scene with one active and one
 * inactive object, each carrying a component, and runs a frame. Each case then does one thing to
 * that world, and the test compares both counters with their values from before.
 */
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace horde::test {
namespace {

// Has no behaviour of its own, so a counter can move only for its presence or its being switched
// on and off.
class Counted final : public Component {};

struct CounterCase {
    const char* name;
    /// Acts on a world holding /On (active, with a Counted) and /Off (inactive, with a Counted).
    std::function<void(World&)> act;
    // Both flags bind in both directions: false means that the counter must stay exactly where it
    // was.
    bool livenessMoves;
    bool classListsMove;
};

void PrintTo(const CounterCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

/// Watchers skip their work while these counters stay still, so each must move with every change it
/// stands for, and stay still through a frame in which nothing of the kind happened.
class WorldCountersTest : public ::testing::TestWithParam<CounterCase> {
protected:
    WorldCountersTest() {
        world.RegisterScene("Level", [](Scene&) { return true; });
        // The cases look objects up through ActiveScene, so a scene has to be loaded before
        // anything is created. ASSERT macros return from the function and cannot be used in a
        // constructor, hence EXPECT.
        EXPECT_TRUE(world.LoadSceneNow("Level"));
        world.CreateObject("On").AddComponent<Counted>();
        GameObject& off = world.CreateObject("Off");
        off.AddComponent<Counted>();
        off.SetActive(false);
        // Runs a frame before any counter is read, so that work the set-up leaves for the next
        // frame is not counted in the case of the quiet frame.
        world.Step(0.02f);
    }

    World world;
};

TEST_P(WorldCountersTest, MoveExactlyWithWhatTheyCount) {
    const std::uint64_t liveness = world.LivenessCount();
    const std::uint64_t classLists = world.ClassListCount();
    // Both counters are checked after each action, so one that moves for the other's kind of
    // change is caught as well.
    GetParam().act(world);
    EXPECT_EQ(world.LivenessCount() != liveness, GetParam().livenessMoves);
    EXPECT_EQ(world.ClassListCount() != classLists, GetParam().classListsMove);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldCountersTest,
    ::testing::Values(
        CounterCase{"AQuietFrame", [](World& world) { world.Step(0.02f); }, false, false},
        CounterCase{"AddedToAnActiveObject",
                    [](World& world) { world.CreateObject("New").AddComponent<Counted>(); }, true, true},
        CounterCase{"AddedToAnInactiveObject",
                    [](World& world) { world.ActiveScene()->FindByPath("/Off")->AddComponent<Counted>(); },
                    false, true},
        CounterCase{"Disabled",
                    [](World& world) {
                        // The component stays on its object, so the class lists have nothing to
                        // note.
                        world.ActiveScene()->FindByPath("/On")->GetComponent<Counted>()->SetEnabled(false);
                    },
                    true, false},
        CounterCase{"DisabledOnAnInactiveObject",
                    [](World& world) {
                        // It was not live to begin with, because its object is inactive; switching
                        // it off changes nothing that counts as liveness.
                        world.ActiveScene()->FindByPath("/Off")->GetComponent<Counted>()->SetEnabled(false);
                    },
                    false, false},
        CounterCase{"ObjectSwitchedOff",
                    [](World& world) { world.ActiveScene()->FindByPath("/On")->SetActive(false); }, true,
                    false},
        CounterCase{"ObjectSwitchedOn",
                    [](World& world) { world.ActiveScene()->FindByPath("/Off")->SetActive(true); }, true,
                    false},
        CounterCase{"LiveOneDestroyed",
                    [](World& world) {
                        world.Destroy(*world.ActiveScene()->FindByPath("/On")->GetComponent<Counted>());
                        // The counters are read after a full frame, so the case holds even if the
                        // removal waits for the step.
                        world.Step(0.02f);
                    },
                    true, true},
        CounterCase{"InactiveOneDestroyed",
                    [](World& world) {
                        // Was not live, so its going moves the class lists and leaves liveness
                        // alone.
                        world.Destroy(*world.ActiveScene()->FindByPath("/Off")->GetComponent<Counted>());
                        world.Step(0.02f);
                    },
                    false, true}),
    [](const ::testing::TestParamInfo<CounterCase>& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace horde::test
