/*
 * Damages explosive props and checks what their blast does to characters, the player, other props
 * and loose bodies. Recording characters and the effect template write into one shared journal, in
 * which the tests count entries. Blast damage falls off linearly from 100 at the centre to 0 at 6
 * m, measured to the target's centre. The damage is dealt within the call that detonates the prop,
 * so some tests check it without stepping the world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "platform/player/ExplosiveProp.h"
#include "platform/player/PlayerKitFixture.h"
#include "platform/player/Recorders.h"

namespace horde::test {
namespace {

/// A barrel at the origin whose blast reaches 6 m with 100 damage at its centre.
class ExplosivePropTest : public PlayerKitTest {
protected:
    std::vector<std::string> journal;
    // Members are initialised in the order they are declared, so the barrel must stay above the
    // prop that is added to it.
    GameObject& barrel = Box("Barrel", glm::vec3(0.0f), glm::vec3(1.0f));
    ExplosiveProp& prop = AddProp(barrel);

    ExplosiveProp& AddProp(GameObject& object) {
        // The hit points and blast are set here but no effect, so a further prop needs its own
        // explosionEffect.
        ExplosiveProp& added = object.AddComponent<ExplosiveProp>();
        added.hitPoints = 100.0f;
        added.explosionRadius = 6.0f;
        added.explosionDamage = 100.0f;
        return added;
    }

    RecordingCharacter& Character(const std::string& name, glm::vec3 position) {
        GameObject& object = world.CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<SphereCollider>().radius = 0.3f;
        RecordingCharacter& character = object.AddComponent<RecordingCharacter>();
        character.journal = &journal;
        return character;
    }

    void SetUp() override {
        GameObject& effect = world.CreateTemplate("Blast");
        EffectMarker& marker = effect.AddComponent<EffectMarker>();
        marker.journal = &journal;
        marker.label = "blast";
        prop.explosionEffect = &effect;
        Step();
    }

    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
};

TEST_F(ExplosivePropTest, TwoFatalHitsInOneFrameDetonateItOnce) {
    Character("Near", glm::vec3(3.0f, 0.0f, 0.0f));
    prop.ApplyDamage(150.0f);
    // Each hit alone is fatal, and no step lies between them, so the prop must remember by itself
    // that it has gone off.
    prop.ApplyDamage(150.0f);
    Step();
    EXPECT_TRUE(prop.HasDetonated());
    // At 3 m, half of the radius, the damage is 100 × (1 - 3 / 6) = 50.
    EXPECT_EQ(Count("Near blast 50"), 1);
    EXPECT_EQ(Count("blast created"), 1);
    EXPECT_EQ(PlayCount("explosion"), 1);
    EXPECT_FALSE(barrel.IsActiveSelf());
}

TEST_F(ExplosivePropTest, DamageBelowTheHitPointsOnlyWearsItDown) {
    prop.ApplyDamage(40.0f);
    prop.ApplyDamage(59.0f);
    EXPECT_FALSE(prop.HasDetonated());
    EXPECT_FLOAT_EQ(prop.HitPoints(), 1.0f);
    // The first two hits leave 100 - 40 - 59 = 1; this one brings it to exactly 0, which is
    // already fatal.
    prop.ApplyDamage(1.0f);
    EXPECT_TRUE(prop.HasDetonated());
}

TEST_F(ExplosivePropTest, TheBlastWeakensWithDistanceAndEndsAtItsRadius) {
    RecordingCharacter& close = Character("Close", glm::vec3(0.0f, 0.0f, 1.5f));
    RecordingCharacter& half = Character("Half", glm::vec3(-3.0f, 0.0f, 0.0f));
    RecordingCharacter& outside = Character("Outside", glm::vec3(0.0f, 0.0f, 7.0f));
    PlayerRig rig = BuildPlayer(glm::vec3(3.0f, -0.9f, 0.0f));  // body centre 3 m away
    Step();
    prop.ApplyDamage(100.0f);
    // 100 × (1 - 1.5 / 6) = 75. Measured to the surface of the 0.3 m sphere it would be 80.
    EXPECT_NEAR(close.received, 75.0f, 1e-3f);
    EXPECT_NEAR(half.received, 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(outside.received, 0.0f);
    EXPECT_NEAR(rig.player->GetHealth(), 50.0f, 1e-3f);
}

TEST_F(ExplosivePropTest, ABlastSetsOffANeighbourWhoseBlastSparesTheFirst) {
    GameObject& second = Box("SecondBarrel", glm::vec3(3.0f, 0.0f, 0.0f), glm::vec3(1.0f));
    ExplosiveProp& neighbour = AddProp(second);
    // The first blast deals 50 at 3 m, enough for 40 hit points but not for the 100 that AddProp
    // sets.
    neighbour.hitPoints = 40.0f;
    neighbour.explosionEffect = prop.explosionEffect;
    RecordingCharacter& between = Character("Between", glm::vec3(1.5f, 0.0f, 0.0f));
    Step();
    prop.ApplyDamage(100.0f);
    EXPECT_TRUE(neighbour.HasDetonated());
    Step();
    EXPECT_EQ(PlayCount("explosion"), 2);
    EXPECT_EQ(Count("blast created"), 2);
    // 1.5 m from both barrels, it takes 75 from each blast. A second blast of the first barrel
    // would add another 75.
    EXPECT_NEAR(between.received, 150.0f, 1e-3f);
}

TEST_F(ExplosivePropTest, ABodyInTheBlastIsPushedAway) {
    GameObject& crate = Box("Crate", glm::vec3(0.0f, 0.0f, 3.0f), glm::vec3(0.5f));
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    body.useGravity = false;
    body.mass = 1.0f;
    prop.explosionForce = 20.0f;
    Step();
    prop.ApplyDamage(100.0f);
    Step();
    const glm::vec3 velocity = body.GetVelocity();
    // The push weakens like the damage: 20 × (1 - 3 / 6) = 10, which gives a mass of 1 a speed of
    // 10 m/s along z, away from the barrel.
    EXPECT_NEAR(velocity.z, 10.0f, 0.2f);
    EXPECT_NEAR(velocity.x, 0.0f, 0.05f);
}

TEST_F(ExplosivePropTest, NegativeDamageIsRefusedWithThePropNamed) {
    prop.ApplyDamage(-5.0f);
    EXPECT_FLOAT_EQ(prop.HitPoints(), 100.0f);
    EXPECT_EQ(log.Count(barrel.Path()), 1);
}

}  // namespace
}  // namespace horde::test
