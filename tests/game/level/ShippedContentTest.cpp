/*
 * Plays the match scene from the source tree's own content, to check that its levels, pickups and
 * player controls work together. SetUp clears the process-wide state, registers the game's types,
 * mounts the content, chooses a story level and loads the scene, then steps past the opening
 * cinematic. The tests act on the player and on objects found by their scene path, and step the
 * world until the effect has had time to show. HORDE_SOURCE_DIR must be set, or SetUp fails before
 * anything is loaded.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/SceneFileLoader.h"
#include "engine/ui/UiDriver.h"
#include "game/GameTypes.h"
#include "game/level/PickUp.h"
#include "game/match/GameManager.h"
#include "game/state/CommonInfo.h"
#include "platform/enemy/EnemyAgent.h"
#include "platform/player/ExplosiveProp.h"
#include "platform/player/PlayerController.h"
#include "platform/player/PlayerKitHooks.h"
#include "platform/player/Weapon.h"
#include "platform/player/WeaponSwitcher.h"

namespace horde::test {
namespace {

constexpr float frame = 0.05f;

/// The shipped match scene with a story level (the first unless StoryLevel says otherwise), past its
/// opening cinematic.
class ShippedContentTest : public ::testing::Test {
protected:
    // Counts from zero, while the scene's objects count from one: 0 goes with "Level1" and 3 with
    // "Level4". SetUp calls it, by which time the derived override is in effect; a call from the
    // constructor would not reach it.
    virtual int StoryLevel() const { return 0; }

    void SetUp() override {
        // CommonInfo and PlayerKitHooks are static and outlive the world, so they are reset here
        // and again in TearDown to keep one test's choices out of the next.
        CommonInfo::ResetToProcessStart();
        PlayerKitHooks::Get().Reset();
        GameTypes::Register();
        AudioSystem& audio = AudioSystem::In(world);
        for (const char* clip : {"victory", "kill_splat", "kill_crunch", "ambient_wind", "ambient_groans",
                                 "weapon_fire", "weapon_reload", "weapon_empty", "weapon_draw", "pickup"}) {
            audio.Clips().Add(AudioClip(clip, 1.0f));
        }
        const char* source = std::getenv("HORDE_SOURCE_DIR");
        // Must come before the path is built, since a path cannot be made from a null pointer. A
        // fatal failure in SetUp also keeps the test body from running.
        ASSERT_NE(source, nullptr) << "HORDE_SOURCE_DIR names the source tree (ctest sets it)";
        SceneFileLoader::Mount(world, std::filesystem::path(source) / "content");
        // Set after the reset above, which would undo the choice, and before the load, which reads
        // it.
        CommonInfo::battleType = BattleType::Story;
        CommonInfo::levelToLoad = StoryLevel();
        ASSERT_TRUE(world.LoadSceneNow("Gameplay")) << ::testing::PrintToString(log.Texts());
        // The cinematic's length comes from the loaded level's own info, so the wait can only be
        // worked out after the load.
        StepFor(GameManager::instance->GetInfo().startCinematicTime + 0.5f);
        player = GameManager::instance->player.Get();
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override {
        PlayerKitHooks::Get().Reset();
        CommonInfo::ResetToProcessStart();
    }

    void StepFor(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame: 1.65 s is 33 frames even if the
        // division gives 32.9999.
        for (int i = 0; i < static_cast<int>(seconds / frame + 0.5f); ++i) {
            world.Step(frame);
        }
    }

    /// Root objects of the scene with this name: copies of a template keep its name.
    std::vector<GameObject*> Roots(std::string_view name) const {
        // Inactive roots are included, so a caller that wants only live copies has to check
        // IsActiveSelf.
        std::vector<GameObject*> found;
        for (const auto& root : world.ActiveScene()->GetRoots()) {
            if (root->GetName() == name) {
                found.push_back(root.get());
            }
        }
        return found;
    }

    MemoryPreferenceStore store;
    // Declared after store, which it refers to, and before world, so that both are still there
    // while the world is torn down.
    ScopedCurrentPreferenceStore currentStore{store};
    LogCapture log;
    World world;
    PlayerController* player = nullptr;
};

TEST_F(ShippedContentTest, TheInjectorButtonPutsTheWeaponAwayHealsAndBringsItBack) {
    // The level's enemies are sent away, so that only the injection changes the player's health.
    for (const auto& root : world.ActiveScene()->GetRoots()) {
        for (EnemyAgent* enemy : root->GetComponentsInChildren<EnemyAgent>()) {
            enemy->gameObject().SetActive(false);
        }
    }
    WeaponSwitcher* switcher = player->GetWeaponSwitcher();
    ASSERT_NE(switcher, nullptr);
    const int held = switcher->CurrentWeaponIndex();
    const float before = player->GetHealth();  // the enemies may have reached the player meanwhile
    player->TakeDamage(40.0f);
    ASSERT_TRUE(UiDriver(world).Click("/Canvas/PlayControls/InjectorButton"));
    GameObject* injector = player->injector.Get();
    ASSERT_NE(injector, nullptr);
    EXPECT_TRUE(injector->IsActiveSelf());
    StepFor(0.5f);
    // Index 0 is selected for as long as the injector is out; the weapon held before returns once
    // it is put away.
    EXPECT_EQ(switcher->CurrentWeaponIndex(), 0);
    StepFor(1.65f);  // 0.6 s + waitTime 1.5 s in all
    EXPECT_FALSE(injector->IsActiveSelf());
    EXPECT_EQ(switcher->CurrentWeaponIndex(), held);
    // The damage of 40 is larger than the healing of 32, so the player ends 8 below the earlier
    // health and no upper limit on health can affect the sum.
    EXPECT_EQ(player->GetHealth(), before - 40.0f + 32.0f);
}

TEST_F(ShippedContentTest, AmmunitionDroppedAtAKillIsCollectedByWalkingOverIt) {
    GameObject* enemy = world.ActiveScene()->FindByPath("Level1/Enemies/Enemy0");
    ASSERT_NE(enemy, nullptr);
    Weapon* weapon = player->CurrentWeapon();
    ASSERT_NE(weapon, nullptr);
    // Kill until an ammunition box drops; the drop is a random choice of the match's pickups.
    std::vector<GameObject*> ammo;
    // The limit of 20 ends the test with a failure instead of an endless loop if no ammunition
    // comes up.
    for (int kill = 0; kill < 20 && ammo.empty(); ++kill) {
        // Only the effect of a kill is asked for, at the same enemy's place each time, so one
        // enemy serves for all the attempts.
        GameManager::instance->KillEffect(enemy->transform().GetLocalPosition(), false, true, *enemy);
        StepFor(0.1f);
        ammo = Roots("PickupAmmo");
    }
    ASSERT_FALSE(ammo.empty()) << "no ammunition dropped in 20 kills";
    StepFor(2.0f);  // it lands
    const int reserve = weapon->ReserveAmmo();
    player->transform().SetPosition(ammo.front()->transform().GetPosition());
    StepFor(0.3f);
    // A collected pickup is switched off, not destroyed, so the pointer found earlier can still be
    // read.
    EXPECT_FALSE(ammo.front()->IsActiveSelf());
    EXPECT_EQ(weapon->ReserveAmmo(), reserve + weapon->magazineSize);
}

// Each kill drops a pickup where the enemy stood, inside its falling body: pushed out of it, the pickup
// lands beside the body and comes to rest there, asleep, for the player to walk over.
TEST_F(ShippedContentTest, ADroppedPickupComesToRestBesideTheBody) {
    std::vector<glm::vec3> deaths;
    for (const char* path : {"Level1/Enemies/Enemy0", "Level1/Enemies/Enemy1", "Level1/Enemies/Enemy2",
                             "Level1/Enemies/Enemy3"}) {
        GameObject* enemy = world.ActiveScene()->FindByPath(path);
        ASSERT_NE(enemy, nullptr);
        // Taken before the damage, so that it is the place where the enemy stood.
        deaths.push_back(enemy->transform().GetPosition());
        enemy->GetComponent<EnemyAgent>()->Damage(1000, AttackerKind::Player, &player->transform(), 100,
                                                  false);
    }
    StepFor(3.0f);
    int landed = 0;
    for (const char* kind : {"PickupAmmo", "PickupHealth"}) {
        for (const GameObject* pickup : Roots(kind)) {
            if (!pickup->IsActiveSelf()) {
                continue;  // placed in the level or collected
            }
            const glm::vec3 at = pickup->transform().GetPosition();
            SCOPED_TRACE(::testing::Message() << kind << " at " << at.x << ", " << at.z);
            // The pickups do not say which kill they came from, so each is matched to the closest
            // death. The list is not empty here, because a missing enemy has already ended the
            // test.
            const auto nearest = std::min_element(
                deaths.begin(), deaths.end(),
                [&](glm::vec3 a, glm::vec3 b) { return glm::distance(a, at) < glm::distance(b, at); });
            // Only the distance along the ground counts here; the height has its own, much tighter
            // check below.
            EXPECT_LT(glm::length(glm::vec2(at.x - nearest->x, at.z - nearest->z)), 1.5f)
                << "beside the body";
            EXPECT_NEAR(at.y, nearest->y + 0.3f, 0.01f) << "on the ground";
            EXPECT_TRUE(pickup->GetComponent<Rigidbody>()->IsSleeping());
            ++landed;
        }
    }
    // Without this count the loops would pass even if no pickup had been found. Ammunition and
    // health are added together because the kind of each drop may vary.
    EXPECT_EQ(landed, 4) << "one for each kill";
}

// One level with a rocket: the test's name, the zero-based level to load, and the scene paths of
// the alarm and of the barrel the rocket should hit.
struct RocketCase {
    const char* name;
    int storyLevel;
    const char* alarm;
    const char* explosive;
};

class ShippedRocketTest : public ShippedContentTest, public ::testing::WithParamInterface<RocketCase> {
protected:
    int StoryLevel() const override { return GetParam().storyLevel; }
};

TEST_P(ShippedRocketTest, TheAlarmFiresTheRocketIntoItsBarrel) {
    const GameObject* alarm = world.ActiveScene()->FindByPath(GetParam().alarm);
    GameObject* barrel = world.ActiveScene()->FindByPath(GetParam().explosive);
    ASSERT_NE(alarm, nullptr);
    ASSERT_NE(barrel, nullptr);
    const ExplosiveProp* explosive = barrel->GetComponent<ExplosiveProp>();
    ASSERT_NE(explosive, nullptr);
    // Rules out a barrel that went off during SetUp, so that the check at the end can be put down
    // to the alarm.
    ASSERT_FALSE(explosive->HasDetonated());
    // The player's origin goes 1.5 below the alarm's, so the alarm sits at that height on the
    // player.
    player->transform().SetPosition(alarm->transform().GetPosition() - glm::vec3(0.0f, 1.5f, 0.0f));
    StepFor(3.0f);
    EXPECT_TRUE(explosive->HasDetonated());
}

// The level number and the paths must agree: 3 loads the level whose objects are under "Level4",
// and 8 the one under "Level9".
INSTANTIATE_TEST_SUITE_P(Levels, ShippedRocketTest,
                         ::testing::Values(RocketCase{"TheRun", 3, "Level4/Alarm", "Level4/Barrels/Barrel0"},
                                           RocketCase{"BurningStreets", 8, "Level9/Alarm", "Level9/Barrel0"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace horde::test
