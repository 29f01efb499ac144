#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/GameTypes.h"
#include "game/kits/EnemyKit.h"
#include "game/kits/PlayerKit.h"
#include "game/kits/PlayerKitBinding.h"

namespace horde::test {
namespace {

class PlayerKitBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameTypes::Register();
        world.RegisterScene("Empty", [](Scene&) { return true; });
        world.LoadSceneNow("Empty");
        weapon = &world.CreateObject("Rifle").AddComponent<Weapon>();
        weapon->damage = 35.9f;
    }

    WeaponHit HitOn(GameObject& object, PlayerController* player = nullptr) {
        return WeaponHit{*weapon, *object.GetComponent<Collider>(), glm::vec3(0.0f), glm::vec3(0.0f), 10.0f,
                         player};
    }

    World world;
    Weapon* weapon = nullptr;
};

TEST_F(PlayerKitBindingTest, APlainHitTakesTheTruncatedDamageFromTheAgentOnTheHitObject) {
    GameObject& zombie = world.CreateObject("Zombie");
    zombie.AddComponent<CapsuleCollider>();
    EnemyAgent& agent = zombie.AddComponent<EnemyAgent>();
    const float before = agent.GetHealth();
    PlayerKitBinding::PlainDamageHit(HitOn(zombie));
    EXPECT_FLOAT_EQ(agent.GetHealth(), before - 35.0f);
    ASSERT_TRUE(agent.LastHit().has_value());
    EXPECT_EQ(agent.LastHit()->attackerKind, AttackerKind::Player);
    EXPECT_EQ(agent.LastHit()->ragdollForce, 100);
    EXPECT_FALSE(agent.LastHit()->critical);
}

TEST_F(PlayerKitBindingTest, AHitOnAnObjectWithoutAnAgentDoesNothing) {
    GameObject& crate = world.CreateObject("Crate");
    crate.AddComponent<CapsuleCollider>();
    GameObject& playerObject = world.CreateObject("Player");
    PlayerController& player = playerObject.AddComponent<PlayerController>();
    const double lastHit = player.LastHitTime();
    world.Step(0.5f);
    PlayerKitBinding::PlainDamageHit(HitOn(crate, &player));
    EXPECT_EQ(player.LastHitTime(), lastHit) << "only a damaging hit refreshes the last-hit time";
}

TEST_F(PlayerKitBindingTest, ADamagingHitRefreshesThePlayersLastHitTime) {
    GameObject& zombie = world.CreateObject("Zombie");
    zombie.AddComponent<CapsuleCollider>();
    zombie.AddComponent<EnemyAgent>();
    PlayerController& player = world.CreateObject("Player").AddComponent<PlayerController>();
    world.Step(0.5f);
    PlayerKitBinding::PlainDamageHit(HitOn(zombie, &player));
    EXPECT_NEAR(player.LastHitTime(), world.time.time, 1e-9);
}

TEST_F(PlayerKitBindingTest, InstallSetsTheHitHookToThePlainHit) {
    PlayerKitBinding::Install();
    GameObject& zombie = world.CreateObject("Zombie");
    zombie.AddComponent<CapsuleCollider>();
    EnemyAgent& agent = zombie.AddComponent<EnemyAgent>();
    const float before = agent.GetHealth();
    ASSERT_TRUE(PlayerKitHooks::Get().onCharacterHit);
    PlayerKitHooks::Get().onCharacterHit(HitOn(zombie));
    EXPECT_FLOAT_EQ(agent.GetHealth(), before - 35.0f);
}

}  // namespace
}  // namespace horde::test
