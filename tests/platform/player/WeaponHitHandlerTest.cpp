/*
 * Fires the rifle from a fixed eye point at a target with a wall behind it and checks what is hit
 * and what follows from the hit. The target's character, the game hook and the effect copies write
 * into one shared journal, so comparing the whole journal proves the order of events and that
 * nothing extra happened. Other tests read the results from the objects themselves, such as an
 * explosive prop's hit points or a pushed body's velocity.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "platform/player/ExplosiveProp.h"
#include "platform/player/PlayerKitFixture.h"
#include "platform/player/Recorders.h"
#include "platform/player/WeaponHitHandler.h"

namespace horde::test {
namespace {

/// The player at the origin looks along +Z from a height of 1.6 m, at a 1 m target 10 m away and a
/// wall 20 m away.
class WeaponHitHandlerTest : public PlayerKitTest {
protected:
    // The body's centre at 0.9 m plus the head's offset of 0.7 m.
    static constexpr float eyeHeight = 1.6f;

    std::vector<std::string> journal;
    PlayerRig rig = BuildPlayer();
    Weapon& rifle = *rig.rifle;
    GameObject& target = Box("Target", glm::vec3(0.0f, eyeHeight, 10.0f), glm::vec3(1.0f));
    GameObject& wall = Box("Wall", glm::vec3(0.0f, eyeHeight, 20.0f), glm::vec3(10.0f, 10.0f, 1.0f));
    // Initialised from the target, so it has to stay declared after it.
    RecordingCharacter& character = target.AddComponent<RecordingCharacter>();

    void SetUp() override {
        // The recorders write through this pointer without checking it, so it must be set before
        // the first shot.
        character.journal = &journal;
        rig.hitHandler->impactEffect = &Effect("Impact", "impact");
        rig.hitHandler->fleshImpactEffect = &Effect("FleshImpact", "flesh impact");
        Step();
    }

    // The marker is filled in on the template, and each copy shown at an impact writes the same
    // label into the same journal.
    GameObject& Effect(const std::string& name, const std::string& label) {
        GameObject& effect = world.CreateTemplate(name);
        EffectMarker& marker = effect.AddComponent<EffectMarker>();
        marker.journal = &journal;
        marker.label = label;
        return effect;
    }

    std::string HitName() {
        // Calls the handler directly instead of firing the weapon, because these cases concern
        // just the choice of the object hit.
        const std::optional<RaycastHit> hit = rig.hitHandler->Shoot(rifle, *rig.camera);
        return hit ? hit->object->GetName() : "nothing";
    }

    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
};

struct MaskCase {
    const char* name;
    int targetLayer;
    LayerMask mask;
    float range;
    const char* expectedHit;
};

class HitMaskTest : public WeaponHitHandlerTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(HitMaskTest, TheShotHitsTheNearestColliderOnTheWeaponsLayersWithinRange) {
    const MaskCase& c = GetParam();
    target.SetLayer(c.targetLayer);
    rifle.hitMask = c.mask;
    rifle.range = c.range;
    Step();  // physics reads layers at its fixed step
    EXPECT_EQ(HitName(), c.expectedHit);
}

constexpr LayerMask defaultMask = LayerBit(0) | LayerBit(13) | LayerBit(18);

// The target's near face is 9.5 m away and the wall's is 19.5 m, so a range of 9 reaches neither.
// A target on layer 5 is not in the default mask, so the shot passes through it and meets the
// wall, which is on layer 0. A mask of layer 7 alone matches neither object.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitMaskTest,
    ::testing::Values(MaskCase{"character_in_mask", 13, defaultMask, 100.0f, "Target"},
                      MaskCase{"layer_outside_mask_passes_through", 5, defaultMask, 100.0f, "Wall"},
                      MaskCase{"layer_added_to_mask", 5, defaultMask | LayerBit(5), 100.0f, "Target"},
                      MaskCase{"character_left_out", 13, LayerBit(0), 100.0f, "Wall"},
                      MaskCase{"nothing_in_mask", 13, LayerBit(7), 100.0f, "nothing"},
                      MaskCase{"out_of_range", 13, defaultMask, 9.0f, "nothing"}),
    CaseName());

TEST_F(WeaponHitHandlerTest, ACharacterHitDamagesThenCallsTheGameThenShowsTheImpact) {
    target.SetLayer(WeaponHitHandler::characterLayer);
    // The tag selects the flesh effect; the untagged target in the next test gets the ordinary
    // one.
    target.SetTag("Flesh");
    rifle.damage = 25.0f;
    PlayerKitHooks::Get().onCharacterHit = [this](const WeaponHit& hit) {
        journal.push_back("hook");
        EXPECT_EQ(&hit.weapon, &rifle);
        EXPECT_EQ(&hit.collider.gameObject(), &target);
        EXPECT_EQ(hit.player, rig.player);
        // The target's centre is 10 m away and it is 1 m deep, so the hit lies on its near face at
        // 9.5 m, with a normal pointing back at the shooter.
        EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
        EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    };
    ASSERT_TRUE(rifle.TryFire());
    // Damage comes before the hook, so the game sees the character as already hurt. The effect is
    // written last, once for being created and once for being shown.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Target damage 25", "hook", "flesh impact created", "flesh impact"}));
}

TEST_F(WeaponHitHandlerTest, OtherLayersGetNoCharacterDamageAndNoHook) {
    // The target still carries its character component, so it is the layer that decides whether
    // damage is dealt.
    target.SetLayer(0);
    PlayerKitHooks::Get().onCharacterHit = [this](const WeaponHit&) { journal.push_back("hook"); };
    ASSERT_TRUE(rifle.TryFire());
    EXPECT_EQ(journal, (std::vector<std::string>{"impact created", "impact"}));
    EXPECT_FLOAT_EQ(character.received, 0.0f);
}

TEST_F(WeaponHitHandlerTest, ImpactEffectsAreReusedOnceTheRingIsFull) {
    rig.hitHandler->maxImpactEffects = 2;
    // The time between shots equals one frame, so the step after each shot is enough for the next
    // one to be allowed.
    rifle.fireRate = frameTime;
    for (int shot = 0; shot < 5; ++shot) {
        ASSERT_TRUE(rifle.TryFire());
        Step();
    }
    // Two copies are created for the first two shots and serve the other three in turn. Each reuse
    // has to show the copy anew, which gives five entries in total.
    EXPECT_EQ(Count("impact created"), 2);
    EXPECT_EQ(Count("impact"), 5);
}

TEST_F(WeaponHitHandlerTest, AnExplosivePropTakesTheWeaponsDamage) {
    // The target stays on layer 0, so a prop takes damage without being on the character layer:
    // 100 - 30 leaves 70.
    ExplosiveProp& prop = target.AddComponent<ExplosiveProp>();
    prop.hitPoints = 100.0f;
    rifle.damage = 30.0f;
    ASSERT_TRUE(rifle.TryFire());
    EXPECT_FLOAT_EQ(prop.HitPoints(), 70.0f);
}

TEST_F(WeaponHitHandlerTest, ADynamicBodyIsPushedAlongTheShot) {
    GameObject& crate = Box("Crate", glm::vec3(0.0f, eyeHeight, 5.0f), glm::vec3(1.0f));
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    // Without gravity the crate stays in the line of fire during the frame before the shot.
    body.useGravity = false;
    body.mass = 2.0f;
    rig.hitHandler->impactForce = 4.0f;
    Step();
    ASSERT_TRUE(rifle.TryFire());
    Step();
    // The force acts as an impulse: 4 / 2 kg gives 2 m/s at once. Applied as a steady force for
    // one frame it would give just 0.03 m/s.
    EXPECT_NEAR(body.GetVelocity().z, 2.0f, 0.05f);
}

}  // namespace
}  // namespace horde::test
