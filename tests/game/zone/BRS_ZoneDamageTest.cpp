#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/GameTypes.h"
#include "game/zone/BRS_ZoneDamage.h"
#include "platform/player/PlayerController.h"

namespace horde::test {
namespace {

constexpr glm::vec3 inside{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 outside{20.0f, 1.0f, 0.0f};

/// A trigger box 10 m wide at the origin with the zone damage on it, and a player body: a capsule
/// tagged "Player" with its mover and its controller (switched off, so it stands where it is put).
class BRS_ZoneDamageTest : public ::testing::Test {
protected:
    static constexpr float frame = 0.25f;

    /// The tick is called by name, so its type is registered before any test's component is made.
    static void SetUpTestSuite() { GameTypes::Register(); }

    BRS_ZoneDamageTest() {
        world.RegisterScene("Zone", [](Scene&) { return true; });
        world.LoadSceneNow("Zone");
        volume.SetActive(false);
        BoxCollider& box = volume.AddComponent<BoxCollider>();
        box.size = glm::vec3(10.0f);
        box.isTrigger = true;

        body.SetTag("Player");
        CapsuleCollider& capsule = body.AddComponent<CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        body.AddComponent<CharacterMover>();
        player.SetEnabled(false);
    }

    /// Puts the player at `where`, starts the zone damage and runs its first frame.
    void Begin(glm::vec3 where) {
        body.transform().SetPosition(where);
        volume.SetActive(true);
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(frame);
        }
    }
    /// The player's health after each of `frames` frames, whenever it changed.
    std::vector<float> HealthChanges(int frames) {
        std::vector<float> changes;
        float last = player.GetHealth();
        for (int i = 0; i < frames; ++i) {
            Step();
            if (player.GetHealth() != last) {
                last = player.GetHealth();
                changes.push_back(last);
            }
        }
        return changes;
    }

    LogCapture log;
    World world;
    GameObject& volume = world.CreateObject("ZoneVolume");
    BRS_ZoneDamage& damage = volume.AddComponent<BRS_ZoneDamage>();
    GameObject& body = world.CreateObject("Player");
    PlayerController& player = body.AddComponent<PlayerController>();
};

TEST_F(BRS_ZoneDamageTest, OutsideTheZoneEachTickTakesTheTickDamageAndLogsTheHealth) {
    damage.TickDamage = 4;
    Begin(outside);
    EXPECT_FALSE(damage.inZone);
    // The first tick comes one frame after the start (0.25 s), the others every 3 s from the start:
    // at 0.5, 3.25 and 6.25 s of the run.
    EXPECT_EQ(HealthChanges(4 * 7), (std::vector<float>{96.0f, 92.0f, 88.0f}));
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"Zone damage: player health 96", "Zone damage: player health 92",
                                        "Zone damage: player health 88"}));
}

TEST_F(BRS_ZoneDamageTest, InsideTheZoneTheTicksDoNothingUntilThePlayerLeaves) {
    damage.TickRate = 1.0f;
    Begin(inside);
    EXPECT_TRUE(HealthChanges(4 * 3).empty());
    EXPECT_TRUE(damage.inZone);

    body.transform().SetPosition(outside);
    Step();
    EXPECT_FALSE(damage.inZone);
    EXPECT_EQ(HealthChanges(4 * 2), (std::vector<float>{99.0f, 98.0f}));

    body.transform().SetPosition(inside);
    Step();
    EXPECT_TRUE(damage.inZone);
    EXPECT_TRUE(HealthChanges(4 * 2).empty());
}

TEST_F(BRS_ZoneDamageTest, OnlyABodyTaggedPlayerChangesInZone) {
    Begin(outside);
    for (const char* tag : {"Untagged", "Flesh", "ZoneWall"}) {
        SCOPED_TRACE(tag);
        GameObject& crate = world.CreateObject("Crate");
        crate.SetTag(tag);
        crate.transform().SetPosition(inside);
        crate.AddComponent<SphereCollider>().radius = 0.5f;
        crate.AddComponent<Rigidbody>().isKinematic = true;
        Step(2);
        EXPECT_FALSE(damage.inZone) << "entering";
        crate.transform().SetPosition(outside);
        Step(2);
        EXPECT_FALSE(damage.inZone) << "leaving";
        world.Destroy(crate);
    }
    damage.inZone = true;
    GameObject& crate = world.CreateObject("Crate");
    crate.AddComponent<SphereCollider>().radius = 0.5f;
    crate.AddComponent<Rigidbody>().isKinematic = true;
    crate.transform().SetPosition(inside);
    Step(2);
    crate.transform().SetPosition(outside);
    Step(2);
    EXPECT_TRUE(damage.inZone) << "another body leaving does not take the player out";
}

TEST_F(BRS_ZoneDamageTest, WithoutDebugHealthTheTicksHarmQuietly) {
    damage.DebugHealth = false;
    damage.TickRate = 1.0f;
    Begin(outside);
    EXPECT_EQ(HealthChanges(6), (std::vector<float>{99.0f, 98.0f})) << "at 0.5 and 1.25 s";
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}

TEST_F(BRS_ZoneDamageTest, ADeadPlayerIsLeftAlone) {
    damage.TickRate = 1.0f;
    damage.TickDamage = 30;
    Begin(outside);
    EXPECT_EQ(HealthChanges(4 * 6), (std::vector<float>{70.0f, 40.0f, 10.0f, -20.0f}));
    EXPECT_TRUE(player.IsDead());
}

}  // namespace
}  // namespace horde::test
