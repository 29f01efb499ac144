/*
 * Builds small scenes by hand, lets a LevelWatch look at them between changes, and compares the
 * transcript lines it gives with the expected ones. The watch remembers what it saw, so the order
 * of looks and changes is the heart of each test: the first look sets the starting state, and a
 * later one reports only what differs. A collected pickup is imitated by switching its object, or
 * a parent of it, off. Most ways for a pickup to enter a scene are rows of one parameterised test,
 * while the separate tests cover the order of lines, edge triggers and looks without pickup news.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/headless/LevelWatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/EdgeClimbTriggerActivate.h"
#include "game/level/PickUp.h"

namespace horde::test {
namespace {

// Returns the object it was given, so a case can go on with it in the same expression, for
// instance to switch it off before the first look.
GameObject& WithPickup(GameObject& object, PickUpType type) {
    object.AddComponent<PickUp>().pickUp = type;
    return object;
}

// Finds objects that are switched off as well, which the cases with a hidden object rely on. The
// path must name an object of the active scene, since the pointer is dereferenced even after a
// failed expectation.
GameObject& Object(World& world, const std::string& path) {
    GameObject* object = world.ActiveScene()->FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
}

// One row of the parameterised test, with its fields in the order they are used: build, look,
// change, look, switch off, look.
struct WatchCase {
    const char* name;
    /// What the level holds at the first look.
    std::function<void(World&)> start;
    /// What is made, switched on or moved after it; nothing is collected yet.
    std::function<void(World&)> change;
    /// The objects then switched off (collected), in this order.
    std::vector<std::string> collected;
    // Expected from the look that follows the collecting, in the order the watch reports them,
    // which can differ from the order of `collected`.
    std::vector<std::string> lines;
};

/// A loaded level and a watch of it.
class LevelWatchLevel : public ::testing::Test {
protected:
    LevelWatchLevel() {
        // The scene's builder adds nothing and reports success, so each test starts from an empty
        // active scene.
        world.RegisterScene("Level", [](Scene&) { return true; });
        EXPECT_TRUE(world.LoadSceneNow("Level"));
    }

    // Takes one look with a new vector, so the result holds the news of this look alone; what was
    // seen before lives on in `watch`.
    std::vector<std::string> Look() {
        std::vector<std::string> lines;
        watch.Observe(*world.ActiveScene(), lines);
        return lines;
    }

    /// An edge trigger that switches on `Box`'s volume, which starts off.
    BoxCollider& EdgeWithBox(const std::string& name) {
        BoxCollider& volume = world.CreateObject("Box").AddComponent<BoxCollider>();
        // Switched off before the first look, so that enabling it later is a change the watch can
        // report.
        volume.SetEnabled(false);
        world.CreateObject(name).AddComponent<EdgeClimbTriggerActivate>().triggerToActivate = &volume;
        return volume;
    }

    World world;
    LevelWatch watch;
};

/// The watch finds pickups however they come into the scene after its first look, takes in what
/// each one is when first seen without reporting it, and reports each collection once, several in
/// one look in scene order.
class LevelWatchTest : public LevelWatchLevel, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(LevelWatchTest, ReportsEachCollectionOnceWhereverThePickupCameFrom) {
    const WatchCase& watchCase = GetParam();
    watchCase.start(world);
    EXPECT_EQ(Look(), std::vector<std::string>()) << "the first look";
    watchCase.change(world);
    // Pickups that were added, moved or switched on here must be taken in silently; the watch
    // needs this look to learn that they were there before they are collected.
    EXPECT_EQ(Look(), std::vector<std::string>()) << "the look after the change";
    for (const std::string& path : watchCase.collected) {
        Object(world, path).SetActive(false);
    }
    EXPECT_EQ(Look(), watchCase.lines);
    // The objects are still off, but they have been reported once already.
    EXPECT_EQ(Look(), std::vector<std::string>()) << "a look with nothing new";
}

// Pickups are read only after an object was switched on or off; the rest of the script at every look.
// Lines of one look still come in scene order, whichever of them changed.
TEST_F(LevelWatchLevel, LinesOfOneLookComeInSceneOrderWhateverTheirKind) {
    WithPickup(world.CreateObject("First"), PickUpType::Coins);
    BoxCollider& volume = EdgeWithBox("Ledge");
    WithPickup(world.CreateObject("Last"), PickUpType::Ammo);
    EXPECT_EQ(Look(), std::vector<std::string>());
    // The three changes are made in the reverse order of the scene, so lines given in order of
    // change would fail the comparison.
    Object(world, "/Last").SetActive(false);
    volume.SetEnabled(true);
    Object(world, "/First").SetActive(false);
    EXPECT_EQ(Look(),
              (std::vector<std::string>{"pickup /First collected (Coins)", "edge trigger /Ledge: Box enabled",
                                        "pickup /Last collected (Ammo)"}));
}

TEST_F(LevelWatchLevel, AScriptChangeWithNoObjectSwitchedIsSeenAtTheNextLook) {
    WithPickup(world.CreateObject("Crate"), PickUpType::Coins);
    BoxCollider& volume = EdgeWithBox("Ledge");
    EXPECT_EQ(Look(), std::vector<std::string>());
    // A second quiet look makes sure the news of the newly built scene is used up. The change
    // below then comes with no object having been switched since the last look.
    EXPECT_EQ(Look(), std::vector<std::string>());
    volume.SetEnabled(true);  // a component's switch, not an object's
    EXPECT_EQ(Look(), std::vector<std::string>{"edge trigger /Ledge: Box enabled"});
    EXPECT_EQ(Look(), std::vector<std::string>());
}

// A look after which only components of other classes were made must not hide one made later.
TEST_F(LevelWatchLevel, APickupMadeAfterALookAtOtherNewsIsFound) {
    EXPECT_EQ(Look(), std::vector<std::string>());
    world.CreateObject("Wall").AddComponent<BoxCollider>();
    EXPECT_EQ(Look(), std::vector<std::string>());
    // Looks again with nothing changed, so the pickup below is made after the watch has settled on
    // a scene that holds none.
    EXPECT_EQ(Look(), std::vector<std::string>());
    WithPickup(world.CreateObject("Crate"), PickUpType::Health);
    EXPECT_EQ(Look(), std::vector<std::string>()) << "what it starts with is not news";
    Object(world, "/Crate").SetActive(false);
    EXPECT_EQ(Look(), std::vector<std::string>{"pickup /Crate collected (Health)"});
}

// For rows whose level stays as it was built. An empty std::function would throw when the test
// calls it.
void Nothing(World&) {}

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages, in
// place of the raw bytes of the struct.
void PrintTo(const WatchCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelWatchTest,
    ::testing::Values(
        WatchCase{"PlacedInTheLevel",
                  [](World& world) { WithPickup(world.CreateObject("Crate"), PickUpType::Coins); },
                  Nothing,
                  {"/Crate"},
                  {"pickup /Crate collected (Coins)"}},
        WatchCase{"SwitchedOffWithItsParent",
                  [](World& world) {
                      GameObject& pack = world.CreateObject("Pack");
                      // Only the parent is switched off in this row. The crate's own switch is
                      // untouched, yet it counts as collected, and is named by its full path.
                      WithPickup(world.CreateObject("Crate", &pack), PickUpType::Coins);
                  },
                  Nothing,
                  {"/Pack"},
                  {"pickup /Pack/Crate collected (Coins)"}},
        WatchCase{"AlreadyOffAtTheFirstLookIsNotNews",
                  [](World& world) {
                      // Switched off before the first look, so it is part of the starting state
                      // and has no line in the result; the crate beside it shows that the watch
                      // still works.
                      WithPickup(world.CreateObject("Taken"), PickUpType::Coins).SetActive(false);
                      WithPickup(world.CreateObject("Crate"), PickUpType::Ammo);
                  },
                  Nothing,
                  {"/Crate"},
                  {"pickup /Crate collected (Ammo)"}},
        WatchCase{"MadeFromATemplateAfterTheFirstLook",
                  [](World& world) { WithPickup(world.CreateTemplate("Drop"), PickUpType::Ammo); },
                  [](World& world) { world.Instantiate(*world.TemplateStore().FindByPath("Drop")); },
                  {"/Drop"},
                  {"pickup /Drop collected (Ammo)"}},
        WatchCase{"OnAnObjectSwitchedOnLater",
                  [](World& world) {
                      WithPickup(world.CreateObject("Hidden"), PickUpType::Health).SetActive(false);
                  },
                  [](World& world) { Object(world, "/Hidden").SetActive(true); },
                  {"/Hidden"},
                  {"pickup /Hidden collected (Health)"}},
        WatchCase{"AddedToAnInactiveObjectThenSwitchedOn",
                  [](World& world) { world.CreateObject("Box").SetActive(false); },
                  [](World& world) {
                      GameObject& box = Object(world, "/Box");
                      // The pickup is added while its object is off, so the watch first meets it
                      // when the object is switched on.
                      WithPickup(box, PickUpType::Coins);
                      box.SetActive(true);
                  },
                  {"/Box"},
                  {"pickup /Box collected (Coins)"}},
        WatchCase{"ReparentedIntoTheSceneWhileAnotherIsMade",
                  [](World& world) {
                      world.CreateObject("Shelf");
                      GameObject& carried = WithPickup(world.CreateObject("Carried"), PickUpType::Health);
                      // Moves the object to the persistent scene and so out of the active one,
                      // which is what the watch looks at; it comes back when it is put under the
                      // shelf.
                      world.DontDestroyOnLoad(carried);
                      WithPickup(world.CreateTemplate("Drop"), PickUpType::Ammo);
                  },
                  [](World& world) {
                      // Found by both ways in at once: moved in, and a pickup was made meanwhile.
                      world.PersistentScene().FindByPath("Carried")->SetParent(&Object(world, "/Shelf"));
                      world.Instantiate(*world.TemplateStore().FindByPath("Drop"));
                  },
                  {"/Drop", "/Shelf/Carried"},
                  {"pickup /Shelf/Carried collected (Health)", "pickup /Drop collected (Ammo)"}},
        WatchCase{"ReparentedWithinTheSceneKeepsItsFirstName",
                  [](World& world) {
                      // The line uses the path from the first look: it says "/Loose", although the
                      // object is at "/Bag/Loose" when it is switched off.
                      WithPickup(world.CreateObject("Loose"), PickUpType::Coins);
                      world.CreateObject("Bag");
                  },
                  [](World& world) { Object(world, "/Loose").SetParent(&Object(world, "/Bag")); },
                  {"/Bag/Loose"},
                  {"pickup /Loose collected (Coins)"}},
        WatchCase{"SeveralFoundInOneLookInSceneOrder",
                  [](World& world) {
                      world.CreateObject("Alpha");
                      WithPickup(world.CreateObject("Beta"), PickUpType::Coins);
                  },
                  [](World& world) {
                      // Made in the opposite order of the scene's.
                      WithPickup(world.CreateObject("Zed"), PickUpType::Ammo);
                      // Late sits under Alpha and so precedes Zed in the scene, though it was made
                      // after it. Both are found in the same look and are reported in that order,
                      // behind Beta, which the watch has known since the first look.
                      WithPickup(world.CreateObject("Late", &Object(world, "/Alpha")), PickUpType::Health);
                  },
                  {"/Zed", "/Beta", "/Alpha/Late"},
                  {"pickup /Beta collected (Coins)", "pickup /Alpha/Late collected (Health)",
                   "pickup /Zed collected (Ammo)"}},
        WatchCase{"ADestroyedOneLeavesTheOthersWatched",
                  [](World& world) {
                      WithPickup(world.CreateObject("Gone"), PickUpType::Coins);
                      WithPickup(world.CreateObject("Stays"), PickUpType::Ammo);
                  },
                  [](World& world) {
                      world.Destroy(Object(world, "/Gone"));
                      // The step runs between the destruction and the next look, which expects no
                      // line: a destroyed pickup is not a collected one.
                      world.Step(0.02f);
                  },
                  {"/Stays"},
                  {"pickup /Stays collected (Ammo)"}}),
    [](const ::testing::TestParamInfo<WatchCase>& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace horde::test
