/*
 * Loads the enemy templates from the content directory and plays copies of them, so that mistakes
 * in the data show up as well as mistakes in code. SetUp registers the component types, finds the
 * source tree through an environment variable and mounts the loader; Spawn then loads a template
 * by name and instantiates it. The tests check the components each enemy carries, its attack on
 * the player, and the route of the sniper target.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "EnemyTestLevel.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneFileLoader.h"
#include "platform/PlatformTypes.h"
#include "platform/offscreen/OffScreenMarker.h"

namespace horde::test {
namespace {

/// Stands in for the game's ZombieDead, which the enemy templates carry and bind their death to.
class ZombieDead : public Component {
public:
    static void Reflect(Reflector& r) {
        // The fields are registered by name so that a template's data can set them, as the boss's
        // does with isBoss.
        r.Field("isBoss", &ZombieDead::isBoss);
        r.Field("isSummonZombie", &ZombieDead::isSummonZombie);
        r.Operation("Dead", &ZombieDead::Dead);
    }
    void Dead() { ++deaths; }
    bool isBoss = false;
    bool isSummonZombie = false;
    int deaths = 0;
};

/// The shipped enemy templates of content/templates, loaded as the game loads them.
class EnemyTemplatesTest : public ::testing::Test, protected EnemyTestLevel {
protected:
    void SetUp() override {
        // The types have to be registered before a template is loaded, because the data refers to
        // components by name.
        PlatformTypes::Register();
        TypeRegistry::Global().Register<ZombieDead>("ZombieDead");
        const char* source = std::getenv("HORDE_SOURCE_DIR");
        ASSERT_NE(source, nullptr) << "HORDE_SOURCE_DIR names the source tree (ctest sets it)";
        loader = &SceneFileLoader::Mount(world, std::filesystem::path(source) / "content");
    }

    GameObject& Spawn(const std::string& name, glm::vec3 position, float yaw = 0.0f) {
        const Ref<GameObject> original = loader->LoadTemplate(name);
        EXPECT_TRUE(original) << ::testing::PrintToString(log.Texts());
        GameObject* copy = world.Instantiate(*original, position, Transform::QuatFromEuler({0, yaw, 0}));
        EXPECT_NE(copy, nullptr);
        return *copy;
    }

    LogCapture log;
    SceneFileLoader* loader = nullptr;
};

TEST_F(EnemyTemplatesTest, EveryEnemyIsAFleshCharacterThatReportsItsOwnDeathOnce) {
    struct Case {
        const char* name;
        bool isBoss;
    };
    for (const Case& c : {Case{"Zombie", false}, Case{"ZombieFast", false}, Case{"Boss", true},
                          Case{"SniperTarget", false}}) {
        SCOPED_TRACE(c.name);
        GameObject& enemy = Spawn(c.name, {0, 0, -15});
        // A second copy of the same template shows that a death is reported to the copy that died
        // and not to a sibling.
        GameObject& other = Spawn(c.name, {5, 0, -15});
        EXPECT_TRUE(enemy.CompareTag("Flesh"));
        EXPECT_EQ(enemy.GetLayer(), 13);
        ASSERT_NE(enemy.GetComponent<CapsuleCollider>(), nullptr);
        ASSERT_NE(enemy.GetComponent<Rigidbody>(), nullptr) << "trigger volumes only see bodies";
        EXPECT_TRUE(enemy.GetComponent<Rigidbody>()->isKinematic);
        EXPECT_NE(enemy.GetComponent<OffScreenMarker>(), nullptr);
        EXPECT_EQ(enemy.GetComponent<ZombieDead>()->isBoss, c.isBoss);
        EnemyAgent& agent = *enemy.GetComponent<EnemyAgent>();
        EXPECT_EQ(agent.CurrentFaction(), 0);

        agent.Damage(5000, AttackerKind::Player, nullptr, 100, false);
        agent.Damage(5000, AttackerKind::Player, nullptr, 100, false);
        EXPECT_EQ(enemy.GetComponent<ZombieDead>()->deaths, 1);
        EXPECT_EQ(other.GetComponent<ZombieDead>()->deaths, 0);
    }
    // The log has been captured since before the first load, so an empty one also means that
    // loading and instantiating raised no complaint.
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}

TEST_F(EnemyTemplatesTest, ZombiesAndBossesComeForThePlayerAndHurtIt) {
    for (const char* name : {"Zombie", "ZombieFast", "Boss"}) {
        SCOPED_TRACE(name);
        // The enemy before this one left the player hurt. Without healing, the condition below
        // would hold at once and prove nothing about this enemy.
        controller->Heal(100.0f, false);
        GameObject& enemy = Spawn(name, {0, 0, -10});
        EXPECT_TRUE(PlayUntil([&] { return controller->GetHealth() < 100.0f; }, 15.0f));
        // Takes this enemy out of play, so that any damage in the next round comes from the next
        // one.
        enemy.SetActive(false);
    }
}

TEST_F(EnemyTemplatesTest, ASniperTargetWalksItsRouteFromWhereItIsPutAndIgnoresThePlayer) {
    PlacePlayer({12, 0, 0});
    GameObject& target = Spawn("SniperTarget", {10, 0, -15}, 90.0f);  // facing +x
    Play(5.0f);
    EXPECT_GT(target.transform().GetPosition().x, 14.0f) << "walking its route, along its facing";
    // A revive pushes the living targets back along -x; the rest of the route moves with them.
    target.transform().SetPosition(target.transform().GetPosition() - glm::vec3(50, 0, 0));
    Play(40.0f);
    // The route ends 45 m along the facing from x = 10, at 55, and the push of 50 moves that end
    // to 5. A route fixed in the world would still lead the target to 55.
    EXPECT_NEAR(target.transform().GetPosition().x, 10.0f + 45.0f - 50.0f, 0.1f);
    EXPECT_NEAR(target.transform().GetPosition().z, -15.0f, 0.1f);
    EXPECT_FLOAT_EQ(controller->GetHealth(), 100.0f);
    EXPECT_NE(target.GetComponent<EnemyAgent>()->State(), EnemyState::Chase);
}

}  // namespace
}  // namespace horde::test
