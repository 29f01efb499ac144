/*
 * Checks which off-screen markers the world's marker system lists as active and whether arrows are
 * shown at all. Markers belong to the objects to be pointed at, while arrow components mark the
 * place in the interface. The tests create, disable, deactivate and destroy both kinds and ask the
 * system again after each change. Activity changes show at once, but a destroyed component counts
 * until the next world step has ended.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "platform/PlatformTypes.h"
#include "platform/offscreen/OffScreenArrows.h"
#include "platform/offscreen/OffScreenMarker.h"
#include "platform/offscreen/OffScreenMarkers.h"

namespace horde::test {
namespace {

class OffScreenMarkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformTypes::Register();
        world.RegisterScene("Level", [](Scene&) { return true; });
        world.LoadSceneNow("Level");
    }

    std::vector<OffScreenMarker*> Active() { return world.GetSystem<OffScreenMarkers>().Active(); }

    World world;
};

TEST_F(OffScreenMarkerTest, AMarkerDestroyedAtRunTimeLosesItsArrowAtTheEndOfTheFrame) {
    GameObject& zombie = world.CreateObject("Zombie");
    OffScreenMarker& marker = zombie.AddComponent<OffScreenMarker>();
    GameObject& boss = world.CreateObject("Boss");
    OffScreenMarker& bossMarker = boss.AddComponent<OffScreenMarker>();
    // Comparing whole vectors fixes the order as well: the marker added first comes first.
    EXPECT_EQ(Active(), (std::vector<OffScreenMarker*>{&marker, &bossMarker}));

    // Only the component is destroyed, not its object, so the zombie must outlive its marker.
    world.Destroy(marker);
    EXPECT_EQ(Active().size(), 2u) << "destroying waits for the end of the frame";
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(Active(), std::vector<OffScreenMarker*>{&bossMarker});
    EXPECT_EQ(zombie.GetComponent<OffScreenMarker>(), nullptr);
    EXPECT_TRUE(zombie.IsActiveSelf()) << "the enemy itself stays";
}

TEST_F(OffScreenMarkerTest, OnlyMarkersOfActiveObjectsAreShown) {
    GameObject& zombie = world.CreateObject("Zombie");
    OffScreenMarker& marker = zombie.AddComponent<OffScreenMarker>();
    zombie.SetActive(false);
    EXPECT_TRUE(Active().empty());
    zombie.SetActive(true);
    EXPECT_EQ(Active(), std::vector<OffScreenMarker*>{&marker});
    marker.SetEnabled(false);
    EXPECT_TRUE(Active().empty());
}

TEST_F(OffScreenMarkerTest, EachInstanceOfATemplateHasItsOwnMarker) {
    GameObject& original = world.CreateTemplate("Zombie");
    // The colour is set before instantiating, so an instance's green further down shows that it
    // was copied from the template.
    original.AddComponent<OffScreenMarker>().color = {0, 1, 0, 1};
    EXPECT_TRUE(Active().empty()) << "a template is never shown";
    GameObject* first = world.Instantiate(original, {1, 0, 0}, glm::quat(1, 0, 0, 0));
    GameObject* second = world.Instantiate(original, {2, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::vector<OffScreenMarker*> shown = Active();
    ASSERT_EQ(shown.size(), 2u);
    // The listed marker is the instance's own component, not the one on the template it was made
    // from.
    EXPECT_EQ(shown[0], first->GetComponent<OffScreenMarker>());
    EXPECT_EQ(shown[1]->color, (Color{0, 1, 0, 1}));
    world.Destroy(*first);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(Active(), std::vector<OffScreenMarker*>{second->GetComponent<OffScreenMarker>()});
}

TEST_F(OffScreenMarkerTest, ArrowsAreShownWhileSomeOffScreenArrowsIsActiveAndEnabled) {
    const OffScreenMarkers& markers = world.GetSystem<OffScreenMarkers>();
    EXPECT_FALSE(markers.Shown()) << "a world without the interface's place for them shows none";
    GameObject& hud = world.CreateObject("Hud");
    GameObject& place = world.CreateObject("Arrows", &hud);
    OffScreenArrows& arrows = place.AddComponent<OffScreenArrows>();
    GameObject& other = world.CreateObject("OtherArrows");
    other.AddComponent<OffScreenArrows>();
    // Inactive for now, so only the first arrows component can make the arrows show.
    other.SetActive(false);
    EXPECT_TRUE(markers.Shown());

    // Only the parent is switched off; the object holding the arrows is not touched. Its activity
    // must therefore be judged through its ancestors.
    hud.SetActive(false);  // as the in-play interface is hidden at the end of a match
    EXPECT_FALSE(markers.Shown());
    hud.SetActive(true);
    EXPECT_TRUE(markers.Shown());
    arrows.SetEnabled(false);
    EXPECT_FALSE(markers.Shown());
    arrows.SetEnabled(true);
    other.SetActive(true);
    world.Destroy(arrows);
    world.Step(1.0f / 60.0f);
    // At this point the destroyed component is gone and the other is active, so losing one must
    // not hide the arrows of the rest.
    EXPECT_TRUE(markers.Shown()) << "the other one still shows them";
    other.SetActive(false);
    EXPECT_FALSE(markers.Shown());
}

}  // namespace
}  // namespace horde::test
