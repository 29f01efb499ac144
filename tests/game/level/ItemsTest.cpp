/*
 * Tests three level items in a running story match: pickups, the health injector and the rocket.
 * Pickups are volumes placed over a body and resolved on the following steps. The injector is a
 * timed sequence that starts when its object is activated, and the rocket flies forward and reacts
 * to each collider it enters. Items are set up before they are shown or activated, and then time
 * is stepped and the resulting state read.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/Injector.h"
#include "game/level/LevelFixture.h"
#include "game/level/PickUp.h"
#include "game/level/RPG.h"
#include "game/state/SavedKeys.h"
#include "platform/player/ExplosiveProp.h"
#include "platform/player/PlayerController.h"
#include "platform/player/Weapon.h"
#include "platform/player/WeaponSwitcher.h"

namespace horde::test {
namespace {

// ---- PickUp -------------------------------------------------------------------------------------

/// Pickups made around the match's player, who stands on a floor; an enemy body waits aside.
class PickUpTest : public LevelFixture {
protected:
    void SetUp() override {
        // The clip is registered under the name that AddPickUp gives its pickups, so that
        // PickupSounds can find its plays.
        AudioSystem::In(world).Clips().Add(AudioClip("pickup", 0.5f));
        StartMatch(BattleType::Story);
        StepFor(2.0f);  // past the opening cinematic
        player = &Match().player->gameObject();
        GameObject& floor = world.CreateObject("Floor");
        // The box is 1 high and its centre lies 0.5 below the player, so its top is level with the
        // player's position.
        floor.transform().SetPosition(player->transform().GetPosition() - glm::vec3(0.0f, 0.5f, 0.0f));
        floor.AddComponent<BoxCollider>().size = {20.0f, 1.0f, 20.0f};
        Step();
    }

    /// A pickup volume made where it takes `enterer` (default: the player) at the next step.
    PickUp& AddPickUp(PickUpType type, int amount, GameObject* enterer = nullptr) {
        // The volume is centred on the body and 3 units wide, so the body is already inside when
        // the pickup appears.
        const glm::vec3 at = (enterer ? enterer : player)->transform().GetPosition();
        PickUp& pickup = AddVolume<PickUp>("Pickup", at, glm::vec3(3.0f));
        pickup.pickUp = type;
        pickup.ammount = amount;
        pickup.pickupSound = "pickup";
        // Showing comes last, so that type, amount and sound are set before the pickup can be
        // taken.
        Show(pickup);
        return pickup;
    }

    PlayerController& ThePlayer() const { return *Match().player; }
    int PickupSounds() const {
        int count = 0;
        for (const auto& played : audio->Plays()) {
            // A play without a clip counts as 0; the clip is tested before its name is read.
            count += played.voice.clip && played.voice.clip->Name() == "pickup" ? 1 : 0;
        }
        return count;
    }

    GameObject* player = nullptr;
};

TEST_F(PickUpTest, CoinsAreAddedToTheBalanceAndThePickupGoes) {
    SavedKeys::coins.Write(120);
    PickUp& coins = AddPickUp(PickUpType::Coins, 50);
    Step();
    // 120 + 50 = 170.
    EXPECT_EQ(SavedKeys::coins.Read(), 170);
    // A taken pickup is deactivated, not destroyed, which is why the reference can still be read
    // here.
    EXPECT_FALSE(coins.gameObject().IsActiveSelf());
    EXPECT_EQ(PickupSounds(), 1);
}

TEST_F(PickUpTest, SoundPlaysAtThePickupWithItsSettings) {
    PickUp& coins = AddPickUp(PickUpType::Coins, 5);
    const glm::vec3 at = coins.transform().GetPosition();
    Step();
    ASSERT_FALSE(audio->Plays().empty());
    const AudioVoice& voice = audio->Plays().back().voice;
    ASSERT_TRUE(voice.clip);
    EXPECT_EQ(voice.clip->Name(), "pickup");
    EXPECT_EQ(voice.position, at);
    EXPECT_FLOAT_EQ(voice.volume, 0.75f);
    EXPECT_FLOAT_EQ(voice.spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(voice.pitch, 1.0f);
    EXPECT_FLOAT_EQ(voice.minDistance, 1.0f);
    EXPECT_FLOAT_EQ(voice.maxDistance, 500.0f);
}

// 30 damage leaves 70 health; adding 50 would make 120, so the result must stop at 100.
TEST_F(PickUpTest, HealthHealsUpToTheMaximum) {
    ThePlayer().TakeDamage(30.0f);
    PickUp& health = AddPickUp(PickUpType::Health, 50);
    Step();
    EXPECT_EQ(ThePlayer().GetHealth(), 100.0f);
    EXPECT_FALSE(health.gameObject().IsActiveSelf());
}

TEST_F(PickUpTest, HealthAtFullHealthStaysForLater) {
    PickUp& health = AddPickUp(PickUpType::Health, 50);
    StepFor(0.5f);
    EXPECT_TRUE(health.gameObject().IsActiveSelf());
    EXPECT_EQ(PickupSounds(), 0);

    // Hurt, the player comes back for it.
    ThePlayer().TakeDamage(40.0f);
    const glm::vec3 at = player->transform().GetPosition();
    // The volume reaches 1.5 units from its centre, so 8 units takes the player clear of it, yet
    // still onto the floor, which reaches 10. Coming back makes a new entry, this time with 60
    // health.
    player->transform().SetPosition(at + glm::vec3(8.0f, 0.0f, 0.0f));
    StepFor(0.3f);
    player->transform().SetPosition(at);
    StepFor(0.3f);
    EXPECT_FALSE(health.gameObject().IsActiveSelf());
    EXPECT_EQ(ThePlayer().GetHealth(), 100.0f);
}

TEST_F(PickUpTest, AmmoAddsOneMagazineToTheReserveOfTheWeaponInHand) {
    Weapon* weapon = ThePlayer().CurrentWeapon();
    ASSERT_NE(weapon, nullptr);
    weapon->reserveAmmo = 10;
    // The amount is 0 on purpose: what is added comes from the weapon's magazine size, not from
    // `ammount`.
    PickUp& ammo = AddPickUp(PickUpType::Ammo, 0);
    Step();
    EXPECT_EQ(weapon->ReserveAmmo(), 10 + weapon->magazineSize);
    EXPECT_FALSE(ammo.gameObject().IsActiveSelf());
}

struct EnemyCase {
    const char* name;
    PickUpType type;
};

// WithParamInterface adds the parameter to the existing PickUpTest fixture, so its SetUp and
// helpers still apply.
class PickUpByEnemyTest : public PickUpTest, public ::testing::WithParamInterface<EnemyCase> {};

TEST_P(PickUpByEnemyTest, EnemyBodiesCollectNothing) {
    // Lost health and a zero balance make a wrongly granted heal or coin visible.
    ThePlayer().TakeDamage(30.0f);
    SavedKeys::coins.Write(0);
    GameObject& enemy = AddBody("Flesh", "Enemy");
    // At 9 units the enemy still stands on the floor, and the player is well outside the 1.5-unit
    // reach of the pickup placed on the enemy.
    enemy.transform().SetPosition(player->transform().GetPosition() + glm::vec3(0.0f, 0.0f, 9.0f));
    PickUp& pickup = AddPickUp(GetParam().type, 50, &enemy);
    StepFor(0.3f);
    EXPECT_TRUE(pickup.gameObject().IsActiveSelf());
    EXPECT_EQ(SavedKeys::coins.Read(), 0);
    EXPECT_EQ(ThePlayer().GetHealth(), 70.0f);
    EXPECT_EQ(PickupSounds(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PickUpByEnemyTest,
                         ::testing::Values(EnemyCase{"Health", PickUpType::Health},
                                           EnemyCase{"Coins", PickUpType::Coins},
                                           EnemyCase{"Ammo", PickUpType::Ammo}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(PickUpTest, WithoutAMatchControllerHealthStaysAndCoinsStillCount) {
    // The damage is dealt first because ThePlayer goes through the match controller, which is gone
    // after the next lines. AddPickUp uses the stored player pointer and keeps working.
    ThePlayer().TakeDamage(30.0f);
    Match().gameObject().SetActive(false);
    world.Destroy(Match().gameObject());
    Step();
    ASSERT_FALSE(GameManager::instance);
    SavedKeys::coins.Write(0);
    PickUp& health = AddPickUp(PickUpType::Health, 50);
    PickUp& coins = AddPickUp(PickUpType::Coins, 50);
    StepFor(0.3f);
    // Healing depends on the controller, so the pickup is not used up; coins go straight to the
    // saved balance.
    EXPECT_TRUE(health.gameObject().IsActiveSelf());
    EXPECT_FALSE(coins.gameObject().IsActiveSelf());
    EXPECT_EQ(SavedKeys::coins.Read(), 50);
}

// ---- Injector -----------------------------------------------------------------------------------

class InjectorTest : public LevelFixture {
protected:
    void SetUp() override {
        StartMatch(BattleType::Story);
        StepFor(2.0f);
        switcher = Match().player->GetWeaponSwitcher();
        ASSERT_NE(switcher, nullptr);
        GameObject& model = world.CreateObject("Injector", &Match().player->gameObject());
        // The model stays inactive while its components and fields are set, because activating it
        // starts the sequence.
        model.SetActive(false);
        animator = &model.AddComponent<Animator>();
        animator->states = {"Idle", "InjectionStart"};
        injector = &model.AddComponent<Injector>();
        injector->animator = *animator;
        injector->weaponSwitcher = *switcher;
        injector->unarmedIndex = 0;
        injector->waitTime = 2.0f;
        heldBefore = switcher->CurrentWeaponIndex();
        // If the player already held slot 0, the unarmed one, seeing the weapon put away would
        // prove nothing.
        ASSERT_NE(heldBefore, 0);
    }

    /// Frames of 0.05 s until `seconds` have passed.
    void Run(float seconds) { StepFor(seconds, 0.05f); }

    WeaponSwitcher* switcher = nullptr;
    Animator* animator = nullptr;
    Injector* injector = nullptr;
    int heldBefore = -1;
};

// Timeline with a waitTime of 2 s: the weapon is away by 0.25 s, the injection plays by 0.35 s,
// health is given by 2.35 s, the old weapon is back by 2.55 s and the model is hidden by 2.65 s.
TEST_F(InjectorTest, PutsTheWeaponAwayInjectsBringsItBackAndHides) {
    Match().player->TakeDamage(50.0f);
    injector->gameObject().SetActive(true);
    EXPECT_EQ(injector->CurrentWeaponIndex(), heldBefore);
    Run(0.25f);
    EXPECT_EQ(switcher->CurrentWeaponIndex(), 0) << "the weapon is away";
    EXPECT_FALSE(animator->IsInState("InjectionStart"));
    Run(0.1f);
    EXPECT_TRUE(animator->IsInState("InjectionStart"));
    EXPECT_EQ(Match().player->GetHealth(), 50.0f);

    Run(2.0f);  // 2.35 s in: the weapon is coming back
    // `healthToGive` is left at its default, which the numbers show to be 32: 50 + 32 = 82.
    EXPECT_EQ(Match().player->GetHealth(), 82.0f) << "healthToGive heals as the weapon returns";
    Run(0.2f);  // 2.55 s
    EXPECT_TRUE(injector->gameObject().IsActiveSelf());
    EXPECT_EQ(switcher->CurrentWeaponIndex(), heldBefore);
    Run(0.1f);  // 2.65 s
    EXPECT_FALSE(injector->gameObject().IsActiveSelf());
    EXPECT_EQ(switcher->CurrentWeaponIndex(), heldBefore);
}

TEST_F(InjectorTest, RunsAgainWhenShownAgain) {
    injector->gameObject().SetActive(true);
    Run(3.0f);
    ASSERT_FALSE(injector->gameObject().IsActiveSelf());
    // The second run starts through the player's own ActivateInjector, which needs to know the
    // injector object.
    Match().player->injector = injector->gameObject();
    Match().player->ActivateInjector();
    Run(0.1f);
    EXPECT_TRUE(injector->gameObject().IsActiveSelf());
    EXPECT_EQ(switcher->CurrentWeaponIndex(), 0);
    // 0.1 + 2.6 = 2.7 s, just past the 2.65 s by which a full run has ended.
    Run(2.6f);
    EXPECT_FALSE(injector->gameObject().IsActiveSelf());
    EXPECT_EQ(switcher->CurrentWeaponIndex(), heldBefore);
}

TEST_F(InjectorTest, TakesScaledTime) {
    injector->gameObject().SetActive(true);
    world.SetTimeScale(0.5f);
    // At half speed 5.1 s count as 2.55 s, when the model is still shown; 0.2 s more makes 2.65 s,
    // when it is hidden.
    Run(5.1f);
    EXPECT_TRUE(injector->gameObject().IsActiveSelf());
    Run(0.2f);
    EXPECT_FALSE(injector->gameObject().IsActiveSelf());
}

// ---- RPG ----------------------------------------------------------------------------------------

class RpgTest : public LevelFixture {
protected:
    void SetUp() override {
        StartMatch(BattleType::Story);
        rocketObject = &world.CreateObject("Rocket");
        // The rocket waits inactive, so each test can place blocks and set its fields before the
        // flight begins.
        rocketObject->SetActive(false);
        rocketObject->transform().SetPosition(site);
        rocketObject->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // forward is +x
        SphereCollider& volume = rocketObject->AddComponent<SphereCollider>();
        // As a trigger the rocket reports what it enters without being stopped by it.
        volume.isTrigger = true;
        volume.radius = 0.3f;
        rocketObject->AddComponent<Rigidbody>().isKinematic = true;
        rocket = &rocketObject->AddComponent<RPG>();
    }

    /// A static block across the rocket's way, `metres` ahead of its start.
    GameObject& Block(float metres) {
        GameObject& block = world.CreateObject("Block");
        block.transform().SetPosition(site + glm::vec3(metres, 0.0f, 0.0f));
        // The block is 0.5 thick, so its near face is 0.25 before its centre: for 3 metres, at
        // 2.75.
        block.AddComponent<BoxCollider>().size = {0.5f, 2.0f, 2.0f};
        return block;
    }

    GameObject* rocketObject = nullptr;
    RPG* rocket = nullptr;
};

TEST_F(RpgTest, FliesAlongItsForwardAxisInScaledTime) {
    rocketObject->SetActive(true);
    StepFor(1.0f);
    // The speed is 10 units per second. The second half of the test runs at half scale and adds
    // only 5, for 15 in total.
    EXPECT_NEAR(rocketObject->transform().GetPosition().x, site.x + 10.0f, 1e-3f);
    EXPECT_NEAR(rocketObject->transform().GetPosition().z, site.z, 1e-3f);
    world.SetTimeScale(0.5f);
    StepFor(1.0f);
    EXPECT_NEAR(rocketObject->transform().GetPosition().x, site.x + 15.0f, 1e-3f);
}

TEST_F(RpgTest, EveryEntryDamagesTheExplosiveAndItGoesOn) {
    GameObject& barrel = world.CreateObject("Barrel");
    // The barrel stands 100 units to the side, so the rocket never touches it; damage reaches it
    // only through the `explosive` reference.
    barrel.transform().SetPosition(site + glm::vec3(0.0f, 0.0f, 100.0f));
    ExplosiveProp& explosive = barrel.AddComponent<ExplosiveProp>();
    explosive.hitPoints = 300.0f;
    rocket->explosive = explosive;
    Block(3.0f);
    Block(6.0f);
    rocketObject->SetActive(true);
    StepFor(1.0f);
    // Two blocks mean two entries of 100 damage each: 300 - 200 = 100, which is not enough to set
    // it off.
    EXPECT_FLOAT_EQ(explosive.HitPoints(), 100.0f);
    EXPECT_FALSE(explosive.HasDetonated());
    EXPECT_GT(rocketObject->transform().GetPosition().x, site.x + 9.0f) << "the rocket flies on";
}

TEST_F(RpgTest, WithoutAnExplosiveEachEntrySetsOffACopyOfTheHitEffect) {
    GameObject& effect = world.CreateTemplate("Blast");
    // 100 hit points equal the damage of one entry, so a single touch must detonate the copy.
    effect.AddComponent<ExplosiveProp>().hitPoints = 100.0f;
    rocket->hitEffect = effect;
    Block(3.0f);
    rocketObject->SetActive(true);
    // In 0.5 s the rocket covers 5 units, enough to reach and pass the block at 3.
    StepFor(0.5f);
    const std::vector<GameObject*> blasts = Roots("Blast");
    // Stops the test before blasts[0] is read from an empty list. It also shows that one entry
    // makes one copy.
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_TRUE(blasts[0]->GetComponent<ExplosiveProp>()->HasDetonated());
    // Where the rocket was when it touched the block: within one frame's flight (1 m) of it.
    EXPECT_NEAR(blasts[0]->transform().GetPosition().x, site.x + 2.75f, 1.0f);
}

TEST_F(RpgTest, WithNeitherSetNothingHappens) {
    Block(3.0f);
    rocketObject->SetActive(true);
    StepFor(0.5f);
    // An entry with nothing to damage or spawn must also pass without a log message naming RPG.
    EXPECT_FALSE(log.Contains("RPG"));
}

}  // namespace
}  // namespace horde::test
