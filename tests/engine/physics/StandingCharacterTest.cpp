/*
 * Checks that a character which has stood still for some frames reacts to a change around it
 * exactly as one newly placed at the same spot. Each case runs in two separately built scenes: in
 * one the character first makes ten identical moves, in the other it is only set down where the
 * first ended up. The same change is applied to both, transforms are synced, and one more move
 * must give bit-identical results. Most cases also state whether the character ends up grounded,
 * since two equally wrong scenes would still agree.
 */
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace horde::test {
namespace {

// One frame's downward move. With the feet near y = 0, a floor top lowered to -0.03 is still met
// within the step, while one at -0.5 is not.
constexpr glm::vec3 gravityStep{0.0f, -0.1f, 0.0f};

/// A floor whose top is at y = 0 and a character (a capsule 2 m tall, radius 0.5) on it, its object at
/// the capsule's centre; built the same way each time.
struct StandingScene {
    World world;
    // Must stay declared after world, because members are initialised in declaration order and
    // this one asks world for its system.
    PhysicsWorld& physics = world.GetSystem<PhysicsWorld>();
    GameObject* floor = nullptr;
    BoxCollider* floorBox = nullptr;
    GameObject* character = nullptr;
    CharacterMover* mover = nullptr;

    StandingScene() {
        // The scene is registered before it is loaded, and loaded before any object is created.
        world.RegisterScene("Test", [](Scene&) { return true; });
        world.LoadSceneNow("Test");
        floor = &world.CreateObject("Floor");
        floor->transform().SetPosition(glm::vec3(0, -0.5f, 0));
        floorBox = &floor->AddComponent<BoxCollider>();
        floorBox->size = glm::vec3(4.0f, 1.0f, 4.0f);
        character = &world.CreateObject("Player");
        // Half the 2 m height puts the capsule's bottom at 0.01, a 1 cm gap that the first move
        // closes.
        character->transform().SetPosition(glm::vec3(0, 1.01f, 0));
        auto& capsule = character->AddComponent<CapsuleCollider>();
        capsule.radius = 0.5f;
        capsule.height = 2.0f;
        mover = &character->AddComponent<CharacterMover>();
        // Passes the poses set above on to the physics world before the first move sweeps against
        // them.
        physics.SyncTransforms();
    }
};

/// Bit for bit: a skipped sweep must give exactly what the sweep gives.
void ExpectSameBits(glm::vec3 actual, glm::vec3 expected, const char* what) {
    for (int i = 0; i < 3; ++i) {
        // Comparing the bits is stricter than comparing floats: 0.0 and -0.0 are equal as floats
        // but differ here.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(actual[i]), std::bit_cast<std::uint32_t>(expected[i]))
            << what << "[" << i << "]: " << actual[i] << " against " << expected[i];
    }
}

struct StandingCase {
    const char* name;
    /// What changes around the character once it stands still.
    std::function<void(StandingScene&)> change;
    /// Whether it stands on something after its next move; nullopt where only the comparison tells.
    std::optional<bool> grounded;
};

class StandingCharacter : public ::testing::TestWithParam<StandingCase> {};

// A character that has stood still for a while repeats the same sweep each frame. Whatever changes
// around it, its next move must be exactly that of a character that just arrived there.
TEST_P(StandingCharacter, MovesAsOneThatJustArrived) {
    // Ten identical moves bring this character to the state in which its sweep repeats. The
    // assertion below stops the test if it never reached the floor, as the comparison would then
    // say nothing about standing.
    StandingScene stood;
    for (int frame = 0; frame < 10; ++frame) {
        stood.mover->Move(gravityStep);
    }
    ASSERT_TRUE(stood.mover->IsGrounded());
    StandingScene arrived;
    // Takes the settled position, not the starting one, so both characters begin the compared move
    // from the same place and differ only in their past moves.
    arrived.character->transform().SetPosition(stood.character->transform().GetPosition());
    arrived.physics.SyncTransforms();

    for (StandingScene* scene : {&stood, &arrived}) {
        // The change runs once per scene, so it must act only on the scene passed in and give the
        // same result in both.
        GetParam().change(*scene);
        scene->physics.SyncTransforms();
    }
    const glm::vec3 movedAfterStanding = stood.mover->Move(gravityStep);
    const glm::vec3 movedOnArrival = arrived.mover->Move(gravityStep);

    ExpectSameBits(movedAfterStanding, movedOnArrival, "moved");
    ExpectSameBits(stood.character->transform().GetPosition(), arrived.character->transform().GetPosition(),
                   "position");
    ExpectSameBits(stood.mover->GroundNormal(), arrived.mover->GroundNormal(), "ground normal");
    EXPECT_EQ(stood.mover->IsGrounded(), arrived.mover->IsGrounded());
    if (GetParam().grounded.has_value()) {
        EXPECT_EQ(stood.mover->IsGrounded(), *GetParam().grounded);
    }
    // An empty optional does not equal false, so a case with nullopt skips this check.
    if (GetParam().grounded == false) {
        EXPECT_FLOAT_EQ(movedAfterStanding.y, gravityStep.y) << "nothing holds it: it falls the whole step";
    }
}

const StandingCase standingCases[] = {
    {"NothingChanges", [](StandingScene&) {}, true},
    {"FloorDisabled", [](StandingScene& s) { s.floorBox->SetEnabled(false); }, false},
    {"FloorDeactivated", [](StandingScene& s) { s.floor->SetActive(false); }, false},
    {"FloorDestroyedAndAnotherBuiltLower",
     [](StandingScene& s) {
         // The old floor is switched off and stays in the world. The new one's top is at -0.55 +
         // 0.5 = -0.05, within the 0.1 step, so the character lands on a different collider.
         s.floorBox->SetEnabled(false);
         GameObject& lower = s.world.CreateObject("Lower");
         lower.transform().SetPosition(glm::vec3(0, -0.55f, 0));
         lower.AddComponent<BoxCollider>().size = glm::vec3(4.0f, 1.0f, 4.0f);
     },
     true},
    {"FloorLowered", [](StandingScene& s) { s.floor->transform().SetPosition(glm::vec3(0, -0.53f, 0)); },
     true},
    {"FloorLoweredOutOfReach",
     [](StandingScene& s) { s.floor->transform().SetPosition(glm::vec3(0, -1.0f, 0)); }, false},
    {"FloorRaised", [](StandingScene& s) { s.floor->transform().SetPosition(glm::vec3(0, -0.49f, 0)); },
     true},
    {"FloorShrunkFromUnderIt", [](StandingScene& s) { s.floorBox->size = glm::vec3(4.0f, 1.0f, 0.2f); },
     true},
    {"FloorTilted", [](StandingScene& s) { s.floor->transform().SetEulerAngles(glm::vec3(0, 0, 60.0f)); },
     std::nullopt},
    {"FloorMadeATrigger", [](StandingScene& s) { s.floorBox->isTrigger = true; }, false},
    {"FloorOnALayerThatDoesNotCollide",
     [](StandingScene& s) {
         // Layer 0 is the character's and layer 7 becomes the floor's, so only this pair has to be
         // turned off.
         s.physics.SetLayerCollision(0, 7, false);
         s.floor->SetLayer(7);
     },
     false},
    {"LayersStopColliding", [](StandingScene& s) { s.physics.SetLayerCollision(0, 0, false); }, false},
    {"FloorBecomesADynamicBody", [](StandingScene& s) { s.floor->AddComponent<Rigidbody>(); }, false},
    {"FloorBecomesAKinematicBody",
     [](StandingScene& s) {
         s.floor->AddComponent<Rigidbody>().isKinematic = true;
         s.physics.FixedStep(0.02f);  // where a body takes its settings
     },
     true},
    {"FloorOnAKinematicBodyTurnsDynamic",
     [](StandingScene& s) {
         auto& body = s.floor->AddComponent<Rigidbody>();
         body.isKinematic = true;
         // Without gravity the floor does not fall in the step after it turns dynamic, so its kind
         // is the only thing that changes.
         body.useGravity = false;
         s.physics.FixedStep(0.02f);
         for (int frame = 0; frame < 3; ++frame) {
             // These moves run in the arrived scene too, so both characters have stood on the
             // kinematic floor. The expected loss of ground, more than the comparison, is what
             // tells here.
             s.mover->Move(gravityStep);  // stands on it
         }
         body.isKinematic = false;  // still where it was: nothing moves
         s.physics.FixedStep(0.02f);
     },
     false},
    {"FloorOnAKinematicBodyTurnsDynamicAmongManyBodies",
     [](StandingScene& s) {
         // Small kinematic crates in the corners of the capsule's bounds, clear of its round sides.
         for (int i = 0; i < 48; ++i) {
             GameObject& crate = s.world.CreateObject("Crate");
             // The two conditions walk through all four corners: i = 0 to 3 gives (+,+), (-,+),
             // (+,-), (-,-). A crate's nearest edge is at 0.45 on both axes, about 0.64 from the
             // capsule's axis and so outside its 0.5 radius.
             const float x = i % 2 == 0 ? 0.46f : -0.46f;
             const float z = i % 4 < 2 ? 0.46f : -0.46f;
             crate.transform().SetPosition(glm::vec3(x, 0.1f + 0.03f * static_cast<float>(i), z));
             crate.AddComponent<BoxCollider>().size = glm::vec3(0.02f);
             crate.AddComponent<Rigidbody>().isKinematic = true;
         }
         auto& body = s.floor->AddComponent<Rigidbody>();
         body.isKinematic = true;
         body.useGravity = false;
         s.physics.FixedStep(0.02f);
         for (int frame = 0; frame < 3; ++frame) {
             s.mover->Move(gravityStep);
         }
         body.isKinematic = false;
         s.physics.FixedStep(0.02f);
     },
     false},
    {"FloorLoweredThenMoreChangesElsewhereThanAreKept",
     [](StandingScene& s) {
         s.floor->transform().SetPosition(glm::vec3(0, -0.53f, 0));
         GameObject& crate = s.world.CreateObject("Crate");
         crate.AddComponent<BoxCollider>();
         // Successive positions differ, cycling through x = 20 to 24, so each sync has a real move
         // to take in. The floor's own change is by then 300 syncs old and must still be noticed.
         for (int move = 0; move < 300; ++move) {
             crate.transform().SetPosition(glm::vec3(20.0f + static_cast<float>(move % 5), 0, 20.0f));
             s.physics.SyncTransforms();
         }
     },
     true},
    {"CharacterOnALayerThatDoesNotCollideWithTheFloor",
     [](StandingScene& s) {
         s.physics.SetLayerCollision(0, 7, false);
         s.character->SetLayer(7);
     },
     false},
    {"CharacterTurned",
     [](StandingScene& s) { s.character->transform().SetEulerAngles(glm::vec3(0, 90.0f, 0)); }, true},
    {"CharacterShrunk", [](StandingScene& s) { s.character->GetComponent<CapsuleCollider>()->height = 1.5f; },
     false},
};

INSTANTIATE_TEST_SUITE_P(Changes, StandingCharacter, ::testing::ValuesIn(standingCases),
                         [](const ::testing::TestParamInfo<StandingCase>& param) {
                             // Names are used as they stand, so a new case needs a unique name
                             // made of letters and digits.
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace horde::test
