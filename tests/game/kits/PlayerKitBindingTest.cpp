/*
 * Checks the links between the player kit and the game: the starting look direction, the player's
 * death and health readout, and the damage of a plain weapon hit. The first fixture runs these
 * through a started match, with a look camera added under the player by configureMatch. The second
 * uses an empty scene with a single weapon and calls the hit handler directly, or through the hook
 * that Install sets.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/Slider.h"
#include "game/GameTypes.h"
#include "game/fixtures/MatchFixture.h"
#include "game/kits/PlayerKitBinding.h"
#include "platform/enemy/EnemyAgent.h"
#include "platform/enemy/EnemyValues.h"
#include "platform/player/LookController.h"
#include "platform/player/PlayerController.h"
#include "platform/player/PlayerKitHooks.h"
#include "platform/player/Weapon.h"

namespace horde::test {
namespace {

class PlayerKitBindingTest : public MatchFixture {
protected:
    PlayerKitBindingTest() {
        configureMatch = [](GameManager& match) {
            GameObject& body = match.player->gameObject();
            // The yaw of 10 differs from the 30, 90 and 45 expected in the match modes, so the
            // result shows whether the look took its direction from the match or from this parent.
            body.transform().SetEulerAngles(glm::vec3(0.0f, 10.0f, 0.0f));
            body.GetScene().CreateObject("Camera", &body).AddComponent<LookController>();
        };
    }

    PlayerController& ThePlayer() const { return *Object("Player").GetComponent<PlayerController>(); }
    const LookController& Look() const { return *Object("Player/Camera").GetComponent<LookController>(); }
};

TEST_F(PlayerKitBindingTest, TheLookStartsAlongTheMatchsPlayerRotation) {
    struct Case {
        BattleType mode;
        float yaw;
    };
    // One fixture starts three matches in turn, and each must give the look its own mode's yaw
    // rather than keep the previous one.
    for (const Case& c : {Case{BattleType::Infinite, 30.0f}, Case{BattleType::Sniper, 90.0f},
                          Case{BattleType::Story, 45.0f}}) {
        StartMatch(c.mode);
        EXPECT_NEAR(Look().Yaw(), c.yaw, 1e-3f) << static_cast<int>(c.mode);
    }
}

TEST_F(PlayerKitBindingTest, WithoutAMatchControllerTheLookStartsFromItsParent) {
    // The old callback is copied before the member is replaced. Calling configureMatch from inside
    // the new lambda would call the lambda itself without end.
    const auto addLook = configureMatch;
    configureMatch = [addLook](GameManager& match) {
        addLook(match);
        match.gameObject().SetActive(false);  // a controller on an inactive object is never created
    };
    StartMatch(BattleType::Sniper);
    // Without this check the test could pass through the wrong path, with a controller still
    // present.
    ASSERT_EQ(GameManager::instance.Get(), nullptr);
    EXPECT_NEAR(Look().Yaw(), 10.0f, 1e-3f);
}

TEST_F(PlayerKitBindingTest, ThePlayersDeathLosesTheMatch) {
    StartMatch(BattleType::Infinite);
    // 500 is far above the player's 100 health, so one call is fatal. The match counts as finished
    // at once, while the panel is looked for only after 2.1 s.
    ThePlayer().TakeDamage(500.0f);
    EXPECT_TRUE(Ui().IsGameFinish());
    StepFor(2.1f);
    EXPECT_TRUE(IsShown("Canvas/LosePanel"));
}

TEST_F(PlayerKitBindingTest, TheHealthReadoutFeedsTheHealthBar) {
    StartMatch(BattleType::Infinite);
    // 100 - 30.4 leaves 69.6, and the bar must read 70; cutting off the fraction would give 69.
    ThePlayer().TakeDamage(30.4f);
    Step();
    EXPECT_EQ(Object("Canvas/HealthBar").GetComponent<Slider>()->GetValue(), 70.0f);
}

TEST_F(PlayerKitBindingTest, TheHooksDoNothingOutsideAMatchScene) {
    // With no match UI in the scene, the hooks for health and death have nothing to update. The
    // player must still die normally.
    withUi = false;
    StartMatch(BattleType::Infinite);
    ThePlayer().TakeDamage(500.0f);
    StepFor(1.0f);
    EXPECT_TRUE(ThePlayer().IsDead());
}

// Plain hits need no match, so this fixture loads a scene that starts empty and adds only a
// weapon.
class PlainDamageHitTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameTypes::Register();
        world.RegisterScene("Empty", [](Scene&) { return true; });
        world.LoadSceneNow("Empty");
        weapon = &world.CreateObject("Rifle").AddComponent<Weapon>();
        // The fraction tells truncation from rounding: 35.9 must cost 35 health, not 36.
        weapon->damage = 35.9f;
    }

    // The object needs a collider before this is called, since the pointer is dereferenced. The
    // player is optional and null by default.
    WeaponHit HitOn(GameObject& object, PlayerController* player = nullptr) {
        return WeaponHit{*weapon, *object.GetComponent<Collider>(), glm::vec3(0.0f), glm::vec3(0.0f), 10.0f,
                         player};
    }

    World world;
    Weapon* weapon = nullptr;
};

TEST_F(PlainDamageHitTest, APlainHitTakesTheTruncatedDamageFromTheAgentOnTheHitObject) {
    GameObject& zombie = world.CreateObject("Zombie");
    zombie.AddComponent<CapsuleCollider>();
    EnemyAgent& agent = zombie.AddComponent<EnemyAgent>();
    const float before = agent.GetHealth();
    PlayerKitBinding::PlainDamageHit(HitOn(zombie));
    EXPECT_FLOAT_EQ(agent.GetHealth(), before - 35.0f);
    ASSERT_TRUE(agent.LastHit().has_value());
    // The attacker is recorded as the player even though this hit carries a null player pointer.
    EXPECT_EQ(agent.LastHit()->attackerKind, AttackerKind::Player);
    EXPECT_EQ(agent.LastHit()->ragdollForce, 100);
    EXPECT_FALSE(agent.LastHit()->critical);
}

TEST_F(PlainDamageHitTest, AHitOnAnObjectWithoutAnAgentDoesNothing) {
    GameObject& crate = world.CreateObject("Crate");
    crate.AddComponent<CapsuleCollider>();
    GameObject& playerObject = world.CreateObject("Player");
    PlayerController& player = playerObject.AddComponent<PlayerController>();
    const double lastHit = player.LastHitTime();
    // Moves the clock on, so a refreshed last-hit time would differ from the one read before.
    world.Step(0.5f);
    PlayerKitBinding::PlainDamageHit(HitOn(crate, &player));
    EXPECT_EQ(player.LastHitTime(), lastHit) << "only a damaging hit refreshes the last-hit time";
}

TEST_F(PlainDamageHitTest, ADamagingHitRefreshesThePlayersLastHitTime) {
    GameObject& zombie = world.CreateObject("Zombie");
    zombie.AddComponent<CapsuleCollider>();
    zombie.AddComponent<EnemyAgent>();
    PlayerController& player = world.CreateObject("Player").AddComponent<PlayerController>();
    // Half a second passes first, so the expected time cannot be mistaken for a starting value.
    world.Step(0.5f);
    PlayerKitBinding::PlainDamageHit(HitOn(zombie, &player));
    EXPECT_NEAR(player.LastHitTime(), world.time.time, 1e-9);
}

TEST_F(PlainDamageHitTest, InstallSetsTheHitHookToThePlainHit) {
    PlayerKitBinding::Install();
    GameObject& zombie = world.CreateObject("Zombie");
    zombie.AddComponent<CapsuleCollider>();
    EnemyAgent& agent = zombie.AddComponent<EnemyAgent>();
    const float before = agent.GetHealth();
    // Calling an empty hook would throw, so the test stops here if Install left it unset.
    ASSERT_TRUE(PlayerKitHooks::Get().onCharacterHit);
    PlayerKitHooks::Get().onCharacterHit(HitOn(zombie));
    // The same loss of 35 as in the direct call shows that the hook leads to the plain hit.
    EXPECT_FLOAT_EQ(agent.GetHealth(), before - 35.0f);
}

}  // namespace
}  // namespace horde::test
