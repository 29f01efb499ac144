/*
 * Loads the player template from the content folder of the source tree, places a copy on a floor
 * and checks that its parts are wired together and work. Setup mounts the folder, loads the
 * template, instantiates it and steps one frame, and any failed stage stops the test there. The
 * tests then inspect the weapon slots and references, compare the weapons' figures, fire the rifle
 * and walk, so a mistake in the content files shows up here as well as one in the code.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <tuple>

#include "engine/scene/SceneFileLoader.h"
#include "platform/player/PlayerKitFixture.h"

namespace horde::test {
namespace {

/// The shipped templates of content/templates, loaded the way the game loads them.
class PlayerTemplateTest : public PlayerKitTest {
protected:
    GameObject* player = nullptr;

    void SetUp() override {
        const char* source = std::getenv("HORDE_SOURCE_DIR");
        ASSERT_NE(source, nullptr) << "HORDE_SOURCE_DIR names the source tree (ctest sets it)";
        SceneFileLoader& loader = SceneFileLoader::Mount(world, std::filesystem::path(source) / "content");
        Box("Floor", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(100.0f, 1.0f, 100.0f));
        Ref<GameObject> original = loader.LoadTemplate("Player");
        // On failure the captured log is printed, since that is where the loader's reason would be
        // found.
        ASSERT_TRUE(original) << ::testing::PrintToString(log.Texts());
        // The quaternion takes w first, so this is no rotation and the copy faces +Z, the
        // direction the shooting and walking tests rely on.
        player = world.Instantiate(*original, glm::vec3(0.0f, 0.9f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        ASSERT_NE(player, nullptr);
        Step();
    }

    PlayerController& Controller() const { return *player->GetComponent<PlayerController>(); }
};

TEST_F(PlayerTemplateTest, ThePlayerComesArmedWithTheRifleInSlotTwentyAndTheSniperInTwentyOne) {
    EXPECT_TRUE(player->CompareTag("Player"));
    WeaponSwitcher* switcher = Controller().GetWeaponSwitcher();
    ASSERT_NE(switcher, nullptr);
    // Slots 0 to 22: the unarmed one and 22 weapons, one slot more than the fixture's hand-built
    // rig has.
    EXPECT_EQ(switcher->WeaponCount(), 23);
    EXPECT_EQ(switcher->CurrentWeaponIndex(), 20);
    Weapon* rifle = switcher->WeaponAt(20);
    Weapon* sniper = switcher->WeaponAt(21);
    ASSERT_NE(rifle, nullptr);
    ASSERT_NE(sniper, nullptr);
    EXPECT_EQ(Controller().CurrentWeapon(), rifle);
    EXPECT_TRUE(rifle->automatic);
    EXPECT_FALSE(sniper->automatic);
    EXPECT_EQ(rifle->hitMask, LayerBit(0) | LayerBit(13) | LayerBit(18));
    EXPECT_EQ(rifle->gameObject().GetParent(), &switcher->gameObject());
    // The muzzle reference must lead to this copy's own child; one still pointing into the
    // template would fail here.
    EXPECT_EQ(&rifle->muzzle->gameObject(), rifle->gameObject().FindChild("Muzzle"));
    EXPECT_TRUE(Controller().cameraControl);
    EXPECT_TRUE(Controller().weaponCamera);
    // Loading, copying and the first frame must pass without a single log entry.
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}

TEST_F(PlayerTemplateTest, EverySlotButTheUnarmedOneHoldsAWeaponOfItsOwn) {
    WeaponSwitcher* switcher = Controller().GetWeaponSwitcher();
    ASSERT_NE(switcher, nullptr);
    EXPECT_EQ(switcher->WeaponAt(0), nullptr);
    // Holds damage, range, fire rate and magazine size together. Two weapons may share some of
    // these, but inserting a set of four that is already present reports false and fails the check
    // for that slot.
    std::set<std::tuple<float, float, float, int>> figures;
    // Begins at 1 because slot 0 is the unarmed one, just checked to be empty.
    for (int slot = 1; slot < switcher->WeaponCount(); ++slot) {
        const Weapon* weapon = switcher->WeaponAt(slot);
        ASSERT_NE(weapon, nullptr) << "slot " << slot;
        EXPECT_GT(weapon->damage, 0.0f) << "slot " << slot;
        EXPECT_EQ(weapon->AmmoInMagazine(), weapon->magazineSize) << "slot " << slot;
        const bool distinct =
            figures.emplace(weapon->damage, weapon->range, weapon->fireRate, weapon->magazineSize).second;
        EXPECT_TRUE(distinct) << "slot " << slot << " repeats another weapon's figures";
    }
}

TEST_F(PlayerTemplateTest, TheRifleShootsAlongTheHeadCamera) {
    // Layer 13 is in the rifle's mask and makes the hit count as a character, which is what calls
    // the hook. The box spans heights 1.1 to 2.1 m, around a camera at about 1.6 m.
    Box("Target", glm::vec3(0.0f, 1.6f, 8.0f), glm::vec3(1.0f), 13);
    Step();
    Weapon* rifle = Controller().CurrentWeapon();
    ASSERT_NE(rifle, nullptr);
    ASSERT_NE(rifle->ViewCamera(), nullptr);
    EXPECT_EQ(rifle->ViewCamera()->gameObject().GetName(), "Head");
    std::string hitName;
    // The name stays empty if the hook is never called, so the last check fails on a miss as well
    // as on a wrong object.
    PlayerKitHooks::Get().onCharacterHit = [&hitName](const WeaponHit& hit) {
        hitName = hit.collider.gameObject().GetName();
    };
    ASSERT_TRUE(rifle->TryFire());
    EXPECT_EQ(hitName, "Target");
}

TEST_F(PlayerTemplateTest, ThePlayerWalksOnTheFloor) {
    StepFor(0.25f);
    ASSERT_TRUE(Controller().IsGrounded());
    world.input.Press(Key::W);
    StepFor(1.0f);
    // The copy was placed at z = 0, so its position is the distance walked. The expected value is
    // read from the template, so changing the speed there does not break the test.
    EXPECT_NEAR(player->transform().GetPosition().z, Controller().walkSpeed, 0.2f);
}

}  // namespace
}  // namespace horde::test
