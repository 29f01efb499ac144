/*
 * Checks the world's per-class component list and its count of additions. Each case makes, copies
 * or destroys components through a function run on a world with a loaded scene; the test then
 * compares the names of the objects still listed and the running total. The total does not fall
 * when components go, so the two results differ wherever something was destroyed.
 */
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace horde::test {
namespace {

class Tracked final : public Component {};
// Gives the list something it must leave out.
class Untracked final : public Component {};

std::uint32_t TrackedId() {
    return ComponentTypeId::Of<Tracked>();
}

/// The world's list of Tracked, as a sorted list of the objects' names.
std::vector<std::string> Listed(const World& world) {
    std::vector<std::string> names;
    for (const Component* component : world.ComponentsOfType(TrackedId())) {
        // The list is handed out as plain Components, so the class of each entry is checked here.
        EXPECT_EQ(component->TypeId(), TrackedId());
        names.push_back(component->gameObject().GetName());
    }
    // Removal may reorder the list, so names are sorted before comparison. Expected lists must be
    // written in sorted order too, with a name repeated for each component.
    std::sort(names.begin(), names.end());
    return names;
}

struct ListCase {
    const char* name;
    /// Makes and unmakes components in a world whose scene "Level" is loaded.
    std::function<void(World&)> act;
    std::vector<std::string> listed;
    // Components of the class added in all, copies included and destroyed ones still counted.
    std::uint64_t added;
};

class ComponentsOfTypeTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(ComponentsOfTypeTest, ListsEveryComponentOfTheClassWhereverItIsAndForgetsTheDestroyed) {
    World world;
    world.RegisterScene("Level", [](Scene&) { return true; });
    // Registered but not loaded, for the case that changes scene.
    world.RegisterScene("Other", [](Scene&) { return true; });
    ASSERT_TRUE(world.LoadSceneNow("Level"));
    GetParam().act(world);
    EXPECT_EQ(Listed(world), GetParam().listed);
    EXPECT_EQ(world.ComponentsAddedOfType(TrackedId()), GetParam().added);
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const ListCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComponentsOfTypeTest,
    ::testing::Values(ListCase{"ActiveInactiveDisabledAndTemplates",
                               [](World& world) {
                                   world.CreateObject("Active").AddComponent<Tracked>();
                                   GameObject& inactive = world.CreateObject("Inactive");
                                   // Deactivated before the component is added, so the component
                                   // must be listed without ever having been active.
                                   inactive.SetActive(false);
                                   inactive.AddComponent<Tracked>();
                                   world.CreateObject("Disabled").AddComponent<Tracked>().SetEnabled(false);
                                   world.CreateTemplate("Template").AddComponent<Tracked>();
                                   world.CreateObject("Other").AddComponent<Untracked>();
                               },
                               {"Active", "Disabled", "Inactive", "Template"},
                               4},
                      ListCase{"CopiesOfATemplate",
                               [](World& world) {
                                   GameObject& original = world.CreateTemplate("Drop");
                                   // The tracked component sits on a child, so copying has to
                                   // count components below the root as well. The template's own
                                   // and two copies, one of them under a parent, make three.
                                   world.CreateObject("Part", &original).AddComponent<Tracked>();
                                   world.Instantiate(original);
                                   world.Instantiate(original, &world.CreateObject("Holder"));
                               },
                               {"Part", "Part", "Part"},
                               3},
                      ListCase{"DestroyedComponentsAndObjectsAtTheFrameEnd",
                               [](World& world) {
                                   GameObject& parent = world.CreateObject("Parent");
                                   world.CreateObject("Child", &parent).AddComponent<Tracked>();
                                   GameObject& keeper = world.CreateObject("Keeper");
                                   keeper.AddComponent<Tracked>();
                                   // This object carries two tracked components and loses one, so
                                   // its name must remain listed once. Four are added in all; this
                                   // one and the child's go, leaving two.
                                   world.Destroy(keeper.AddComponent<Tracked>());
                                   world.CreateObject("Last").AddComponent<Tracked>();
                                   // Only the parent is named, and its child's component must
                                   // leave the list with it.
                                   world.Destroy(parent);
                                   // Destruction is carried out in this frame; before it the
                                   // components would still be listed.
                                   world.Step(0.02f);
                               },
                               {"Keeper", "Last"},
                               4},
                      ListCase{"OneDestroyedAfterAnotherMovedIntoItsPlace",
                               [](World& world) {
                                   // The first goes, the last takes its place; then the last goes from there.
                                   Tracked& first = world.CreateObject("First").AddComponent<Tracked>();
                                   world.CreateObject("Middle").AddComponent<Tracked>();
                                   Tracked& last = world.CreateObject("Last").AddComponent<Tracked>();
                                   world.Destroy(first);
                                   // If the list was First, Middle, Last, it is now Last, Middle.
                                   // The second removal must look for Last at its new place; using
                                   // the old one would drop the wrong entry or reach past the end.
                                   world.Step(0.02f);
                                   world.Destroy(last);
                                   world.Step(0.02f);
                               },
                               {"Middle"},
                               3},
                      ListCase{"AnUnloadedSceneTakesItsOwnAndLeavesThePersistent",
                               [](World& world) {
                                   world.CreateObject("Gone").AddComponent<Tracked>();
                                   GameObject& kept = world.CreateObject("Kept");
                                   kept.AddComponent<Tracked>();
                                   // Must come before the scene change, which destroys what still
                                   // belongs to the old scene.
                                   world.DontDestroyOnLoad(kept);
                                   // A failed assertion leaves only this function, not the test
                                   // that called it, so the comparisons there would still run.
                                   ASSERT_TRUE(world.LoadSceneNow("Other"));
                               },
                               {"Kept"},
                               2}),
    [](const ::testing::TestParamInfo<ListCase>& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace horde::test
