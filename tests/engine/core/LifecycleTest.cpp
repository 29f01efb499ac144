/*
 * Checks the order in which objects and components are created, enabled, started, updated,
 * disabled and destroyed, and what lookups and handles return around those moments. Recorder
 * components append their hooks to one journal owned by the fixture. A table of cases covers hook
 * order: each case acts on a fresh fixture, steps the world by hand and leaves a journal to
 * compare with its expected list. The remaining tests cover handles, scene loading, searching,
 * layers and reparenting directly. Destruction and scene changes take effect during a step, so
 * most checks on them follow a call to Step.
 */
#include <gtest/gtest.h>

#include "CaseName.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/LifecycleRecorder.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"

namespace horde::test {
namespace {

using Journal = std::vector<std::string>;

// Members are public because the case table's lambdas reach them through a LifecycleTest reference
// from outside the class.
class LifecycleTest : public ::testing::Test {
public:
    Journal journal;  // outlives the world, whose teardown still writes to it
    World world;

    void SetUp() override {
        world.RegisterScene("Empty", [](Scene&) { return true; });
        ASSERT_TRUE(world.LoadSceneNow("Empty"));
    }

    // Builds an object whose recorder misses nothing. The object is switched off before the
    // recorder is added, since adding to an active object runs Create and Enable inside
    // AddComponent, before the journal pointer could be set. The final SetActive then fires those
    // hooks with the journal in place, or leaves them pending when active is false.
    GameObject& Make(const std::string& name, GameObject* parent = nullptr, bool active = true) {
        GameObject& object = world.CreateObject(name, parent);
        object.SetActive(false);
        object.AddComponent<LifecycleRecorder>().journal = &journal;
        object.SetActive(active);
        return object;
    }

    // Returns what was recorded and leaves the journal empty, so setup noise can be dropped by
    // ignoring the result.
    Journal Take() { return std::exchange(journal, {}); }
};

struct LifecycleCase {
    const char* name;
    // Whatever is still in the journal when this returns is compared; a case calls Take midway to
    // leave earlier hooks out.
    std::function<void(LifecycleTest&)> act;
    Journal expected;
};

// The parameter is an index into the case table, not the case itself.
class LifecycleOrder : public LifecycleTest, public ::testing::WithParamInterface<int> {};

// Each case builds a small tree, acts on it, and compares the journal with the expected order.
const std::vector<LifecycleCase>& Cases() {
    // Built once on the first call, so the index range, the test names and the test body all read
    // the same vector.
    static const std::vector<LifecycleCase> cases = {
        {"active parent and child: create before enable, parent first, start on the next frame",
         [](LifecycleTest& t) {
             // Each Make finishes with an activation, which is why P's Create and Enable both
             // precede C's. Start waits for the step, and there each phase covers both objects
             // before the next phase begins.
             GameObject& parent = t.Make("P");
             t.Make("C", &parent);
             t.world.Step(0.1f);
         },
         {"P.Create", "P.Enable", "C.Create", "C.Enable", "P.Start", "C.Start", "P.Update", "C.Update",
          "P.LateUpdate", "C.LateUpdate"}},
        {"inactive object: nothing until activated, then create, enable and start",
         [](LifecycleTest& t) {
             GameObject& object = t.Make("I", nullptr, false);
             t.world.Step(0.1f);
             // The marker separates what happened before from what happens after; being first in
             // the expected list, it proves the earlier step recorded nothing.
             t.journal.push_back("--");
             object.SetActive(true);
             t.world.Step(0.1f);
         },
         {"--", "I.Create", "I.Enable", "I.Start", "I.Update", "I.LateUpdate"}},
        {"activating a tree creates and enables a parent before its children",
         [](LifecycleTest& t) {
             GameObject& parent = t.Make("P", nullptr, false);
             // The children are active themselves but sit under an inactive parent, so their hooks
             // stay pending until the parent is switched on.
             t.Make("C1", &parent);
             t.Make("C2", &parent);
             parent.SetActive(true);
         },
         {"P.Create", "P.Enable", "C1.Create", "C1.Enable", "C2.Create", "C2.Enable"}},
        {"deactivating a tree disables children before their parent",
         [](LifecycleTest& t) {
             GameObject& parent = t.Make("P");
             t.Make("C", &parent);
             t.world.Step(0.1f);
             t.Take();
             parent.SetActive(false);
         },
         {"C.Disable", "P.Disable"}},
        {"destroy is deferred to the end of the frame, children first",
         [](LifecycleTest& t) {
             GameObject& parent = t.Make("P");
             t.Make("C", &parent);
             t.world.Step(0.1f);
             t.Take();
             t.world.Destroy(parent);
             // Placed right after Destroy to show that the call itself runs no hook. The following
             // step still updates both objects, then disables the whole tree before destroying any
             // of it.
             t.journal.push_back("--");
             t.world.Step(0.1f);
         },
         {"--", "P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate", "C.Disable", "P.Disable", "C.Destroy",
          "P.Destroy"}},
        {"an object that never became active is destroyed without hooks",
         [](LifecycleTest& t) {
             // Built by hand instead of with Make, to keep the object visibly inactive from before
             // its recorder exists until its destruction.
             GameObject& object = t.world.CreateObject("Never");
             object.SetActive(false);
             object.AddComponent<LifecycleRecorder>().journal = &t.journal;
             t.world.Destroy(object);
             t.world.Step(0.1f);
         },
         {}},
        {"a component disabled before its object first activates is created, not enabled or started",
         [](LifecycleTest& t) {
             GameObject& object = t.world.CreateObject("D");
             object.SetActive(false);
             auto& recorder = object.AddComponent<LifecycleRecorder>();
             recorder.journal = &t.journal;
             // Must come before SetActive(true): the object's first activation still creates the
             // component, but its own disabled flag withholds Enable, Start and the updates.
             recorder.SetEnabled(false);
             object.SetActive(true);
             t.world.Step(0.1f);
         },
         {"D.Create"}},
        {"disabled before its first frame: no start until enabled again",
         [](LifecycleTest& t) {
             GameObject& object = t.Make("E");
             // Make has already run Create and Enable, so this adds a Disable. Start is still owed
             // and is paid after the second Enable, with no second Create.
             object.GetComponent<LifecycleRecorder>()->SetEnabled(false);
             t.world.Step(0.1f);
             t.journal.push_back("--");
             object.GetComponent<LifecycleRecorder>()->SetEnabled(true);
             t.world.Step(0.1f);
         },
         {"E.Create", "E.Enable", "E.Disable", "--", "E.Enable", "E.Start", "E.Update", "E.LateUpdate"}},
        {"instantiated during a frame: created at once, started the next frame",
         [](LifecycleTest& t) {
             GameObject& original = t.world.CreateTemplate("T");
             // The template is dormant, so adding the recorder fires no hooks. The copy carries
             // the journal pointer over, which is how its Create and Enable get recorded inside
             // Instantiate.
             original.AddComponent<LifecycleRecorder>().journal = &t.journal;
             t.world.Instantiate(original, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
             t.journal.push_back("--");
             t.world.Step(0.1f);
         },
         {"T.Create", "T.Enable", "--", "T.Start", "T.Update", "T.LateUpdate"}},
        {"unloading a scene disables every object, then destroys them",
         [](LifecycleTest& t) {
             t.Make("A");
             t.Make("B");
             t.world.Step(0.1f);
             t.Take();
             // Reloading the active scene by name still replaces it. Objects go in reverse order
             // of creation, and the newly built scene is empty and adds no lines.
             t.world.LoadScene("Empty");
             t.world.Step(0.1f);
         },
         {"B.Disable", "A.Disable", "B.Destroy", "A.Destroy"}},
        {"persistent objects survive a scene load",
         [](LifecycleTest& t) {
             GameObject& keeper = t.Make("K");
             // The load behaves as in the previous case, but K gets an ordinary frame with no
             // Disable, Destroy or second Start.
             t.world.DontDestroyOnLoad(keeper);
             t.world.Step(0.1f);
             t.Take();
             t.world.LoadScene("Empty");
             t.world.Step(0.1f);
         },
         {"K.Update", "K.LateUpdate"}},
    };
    return cases;
}

// Runs one table entry against its own fixture, so no journal or world state carries over between
// cases.
TEST_P(LifecycleOrder, MatchesExpectedJournal) {
    const LifecycleCase& c = Cases()[static_cast<std::size_t>(GetParam())];
    SCOPED_TRACE(c.name);
    c.act(*this);
    EXPECT_EQ(journal, c.expected);
}

// Range excludes its upper end, so the indices run from 0 to size minus one and an added table
// entry is picked up without further edits. The generated names come from the case text, so that
// text must stay distinct between entries.
INSTANTIATE_TEST_SUITE_P(Cases, LifecycleOrder, ::testing::Range(0, static_cast<int>(Cases().size())),
                         [](const auto& tested) {
                             return CaseName(Cases()[static_cast<std::size_t>(tested.param)].name);
                         });

TEST_F(LifecycleTest, OnlyComponentsThatOverrideUpdateAreDispatched) {
    struct Idle : Component {
        static void Reflect(Reflector&) {}
    };
    // A component that overrides nothing has an empty mask. The recorder overrides seven hooks,
    // yet its mask holds just the two per-frame ones.
    EXPECT_EQ(HookMaskOf<Idle>(), 0);
    EXPECT_EQ(HookMaskOf<LifecycleRecorder>(), HookUpdate | HookLateUpdate);
}

TEST_F(LifecycleTest, ComponentAddedToActiveObjectStartsBeforeItsFirstUpdate) {
    GameObject& object = Make("A");
    world.Step(0.1f);
    Take();
    // The object is active, so Create and Enable run before the pointer is assigned and go
    // unrecorded. Both recorders then write under the name "A", which explains the doubled update
    // lines; the single Start belongs to the new one.
    object.AddComponent<LifecycleRecorder>().journal = &journal;
    world.Step(0.1f);
    EXPECT_EQ(Take(), (Journal{"A.Start", "A.Update", "A.Update", "A.LateUpdate", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, HandlesReadEmptyAfterDestroyAndUnload) {
    GameObject& destroyed = Make("Destroyed");
    GameObject& unloaded = Make("Unloaded");
    Ref<GameObject> destroyedRef(destroyed);
    // A handle to a component empties together with the object that owns it.
    Ref<LifecycleRecorder> componentRef(destroyed.GetComponent<LifecycleRecorder>());
    Ref<GameObject> unloadedRef(unloaded);
    world.Destroy(destroyed);
    EXPECT_TRUE(destroyedRef) << "destroy waits for the end of the frame";
    world.Step(0.1f);
    EXPECT_FALSE(destroyedRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
    EXPECT_TRUE(unloadedRef);
    world.LoadScene("Empty");
    world.Step(0.1f);
    EXPECT_FALSE(unloadedRef);
    // Get returns null on an empty handle, while the arrow operator throws instead of handing out
    // a null pointer.
    EXPECT_THROW((void)unloadedRef->GetName(), EmptyRefError);
}

TEST_F(LifecycleTest, NewObjectInSameSlotDoesNotReviveOldHandles) {
    Ref<GameObject> old(world.CreateObject("Old"));
    world.Destroy(*old);
    world.Step(0.1f);
    GameObject& fresh = world.CreateObject("Fresh");
    EXPECT_FALSE(old);
    // Even if the new object takes over the freed storage, the old handle must not resolve to it.
    EXPECT_NE(old.Get(), &fresh);
}

TEST_F(LifecycleTest, UnknownSceneIsRefusedAndCurrentStays) {
    LogCapture log;
    Make("Stays");
    // An unregistered name is turned down at the call itself, so nothing is pending when the world
    // steps.
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    world.Step(0.1f);
    EXPECT_EQ(world.ActiveSceneName(), "Empty");
    EXPECT_NE(world.Find("Stays"), nullptr);
    EXPECT_EQ(log.Count("\"Nowhere\""), 1);
}

TEST_F(LifecycleTest, FailedSceneBuildKeepsCurrentSceneAndNothingOfTheBrokenOne) {
    Make("Stays");
    world.RegisterScene("Broken", [](Scene& scene) {
        // Creates an object before reporting failure, so the later lookup can show that a partly
        // built scene is discarded whole.
        scene.CreateObject("HalfBuilt");
        return false;
    });
    LogCapture log;
    world.LoadScene("Broken");
    world.Step(0.1f);
    EXPECT_EQ(world.ActiveSceneName(), "Empty");
    EXPECT_NE(world.Find("Stays"), nullptr);
    EXPECT_EQ(world.Find("HalfBuilt"), nullptr);
    EXPECT_TRUE(log.Contains("Broken"));
}

TEST_F(LifecycleTest, FindsByNamePathAndTagInLoadedScenesOnly) {
    GameObject& parent = Make("Parent");
    GameObject& child = Make("Child", &parent);
    child.SetTag("Player");
    // Shares the tag with the child but is inactive, so both the tag and the name search pass over
    // it.
    GameObject& hidden = Make("Hidden", nullptr, false);
    hidden.SetTag("Player");
    EXPECT_EQ(world.Find("Child"), &child);
    // A leading slash makes this a full path from a root object; the bare name above matches at
    // any depth.
    EXPECT_EQ(world.Find("/Parent/Child"), &child);
    EXPECT_EQ(parent.FindChild("Child"), &child);
    EXPECT_EQ(world.FindWithTag("Player"), &child);
    EXPECT_EQ(world.FindAllWithTag("Player").size(), 1u);
    EXPECT_EQ(world.Find("Hidden"), nullptr);
    GameObject& dormant = world.CreateTemplate("Template");
    dormant.SetTag("Player");
    // Still one match: the template carries the tag too, but templates live outside the loaded
    // scenes.
    EXPECT_EQ(world.FindAllWithTag("Player").size(), 1u);
}

TEST_F(LifecycleTest, LayerOutsideRangeIsRefused) {
    LogCapture log;
    GameObject& object = world.CreateObject("Layered");
    // Sets a valid layer first, so the final check can tell a refused value from a reset one. 32
    // and -1 each log a line and leave 13 in place.
    object.SetLayer(13);
    object.SetLayer(32);
    object.SetLayer(-1);
    EXPECT_EQ(object.GetLayer(), 13);
    EXPECT_EQ(log.Count("/Layered: layer"), 2);
}

TEST_F(LifecycleTest, GetComponentFindsBaseTypesAndSearchesChildren) {
    struct Base : Component {
        static void Reflect(Reflector&) {}
    };
    struct Derived : Base {};
    GameObject& parent = world.CreateObject("Parent");
    GameObject& child = world.CreateObject("Child", &parent);
    Derived& derived = child.AddComponent<Derived>();
    // GetComponent looks at the object alone, so the parent finds nothing although its child holds
    // a match.
    EXPECT_EQ(parent.GetComponent<Base>(), nullptr);
    EXPECT_EQ(parent.GetComponentInChildren<Base>(), &derived);
    // The upward search starts at the object itself, so it finds a component on the child without
    // reaching the parent.
    EXPECT_EQ(child.GetComponentInParent<Derived>(), &derived);
    child.SetActive(false);
    EXPECT_EQ(parent.GetComponentInChildren<Base>(), nullptr);
    // Passing true includes inactive objects, which the downward search otherwise skips.
    EXPECT_EQ(parent.GetComponentInChildren<Base>(true), &derived);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPoseAndFollowsActivation) {
    GameObject& inactiveParent = Make("Off", nullptr, false);
    inactiveParent.transform().SetPosition({10, 0, 0});
    GameObject& object = Make("Moved");
    object.transform().SetPosition({1, 2, 3});
    // Discards the Create and Enable from setup, leaving just what the reparenting causes.
    Take();
    object.SetParent(&inactiveParent);
    EXPECT_FALSE(object.IsActiveInHierarchy());
    EXPECT_EQ(Take(), (Journal{"Moved.Disable"}));
    const glm::vec3 position = object.transform().GetPosition();
    EXPECT_NEAR(position.x, 1.0f, 1e-5f);
    // World x stays at 1 under a parent at x = 10, so the local x becomes 1 - 10 = -9.
    EXPECT_NEAR(object.transform().GetLocalPosition().x, -9.0f, 1e-5f);
}

}  // namespace
}  // namespace horde::test
