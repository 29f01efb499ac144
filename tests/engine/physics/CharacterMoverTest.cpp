#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/CharacterMover.h"

namespace horde::test {
namespace {

/// A 40 m floor whose top is at y = 0 and a 2 m tall capsule of radius 0.5 standing on it, its object
/// at the capsule's centre.
class CharacterMoverTest : public PhysicsFixture {
public:
    GameObject* character = nullptr;
    CharacterMover* mover = nullptr;

    static constexpr float standingHeight = 1.0f;
    static constexpr float gravityStep = -0.1f;

    void SetUp() override {
        PhysicsFixture::SetUp();
        Box(Object("Floor", glm::vec3(0, -0.5f, 0)), glm::vec3(40.0f, 1.0f, 40.0f));
        character = &Object("Player", glm::vec3(0, standingHeight + 0.01f, 0));
        auto& capsule = character->AddComponent<CapsuleCollider>();
        capsule.radius = 0.5f;
        capsule.height = 2.0f;
        mover = &character->AddComponent<CharacterMover>();
        physics.SyncTransforms();
    }

    glm::vec3 Position() const { return character->transform().GetPosition(); }

    /// Frames of walking by `step` with gravity pulling down.
    void Walk(glm::vec3 step, int frames) {
        for (int i = 0; i < frames; ++i) {
            mover->Move(step + glm::vec3(0, gravityStep, 0));
        }
    }
};

TEST_F(CharacterMoverTest, StandsOnTheGround) {
    Walk(glm::vec3(0.0f), 10);
    EXPECT_TRUE(mover->IsGrounded());
    EXPECT_NEAR(Position().y, standingHeight, 2.0f * mover->skinWidth);
    EXPECT_NEAR(mover->GroundNormal().y, 1.0f, 1e-3f);
}

TEST_F(CharacterMoverTest, FallsUntilItLands) {
    character->transform().SetPosition(glm::vec3(0, 3.0f, 0));
    mover->Move(glm::vec3(0, gravityStep, 0));
    EXPECT_FALSE(mover->IsGrounded());
    EXPECT_NEAR(Position().y, 2.9f, 1e-4f);  // a free fall takes the whole step, no more
    Walk(glm::vec3(0.0f), 30);
    EXPECT_TRUE(mover->IsGrounded());
    EXPECT_NEAR(Position().y, standingHeight, 2.0f * mover->skinWidth);
}

TEST_F(CharacterMoverTest, JumpingLeavesTheGround) {
    Walk(glm::vec3(0.0f), 2);
    const glm::vec3 moved = mover->Move(glm::vec3(0, 0.3f, 0));
    EXPECT_FALSE(mover->IsGrounded());
    EXPECT_NEAR(moved.y, 0.3f, 1e-4f);
}

TEST_F(CharacterMoverTest, SlidesAlongAWall) {
    Box(Object("Wall", glm::vec3(2.0f, 1.0f, 0)), glm::vec3(1.0f, 2.0f, 40.0f));  // face at x = 1.5
    Walk(glm::vec3(0.1f, 0, 0.1f), 30);
    EXPECT_LE(Position().x, 1.0f);
    EXPECT_GT(Position().x, 1.0f - 3.0f * mover->skinWidth);
    EXPECT_GT(Position().z, 2.9f);  // the sideways part of each step goes on
    EXPECT_TRUE(mover->IsGrounded());
    EXPECT_NEAR(Position().y, standingHeight, 2.0f * mover->skinWidth);
}

TEST_F(CharacterMoverTest, SlidesOutOfACorner) {
    Box(Object("WallX", glm::vec3(2.0f, 1.0f, 0)), glm::vec3(1.0f, 2.0f, 40.0f));
    Box(Object("WallZ", glm::vec3(0, 1.0f, 2.0f)), glm::vec3(40.0f, 2.0f, 1.0f));
    Walk(glm::vec3(0.1f, 0, 0.1f), 30);
    EXPECT_LE(Position().x, 1.0f);
    EXPECT_LE(Position().z, 1.0f);
    EXPECT_GT(Position().x, 0.9f);
    EXPECT_GT(Position().z, 0.9f);
}

struct StepCase {
    const char* name;
    float height;
    bool climbs;
};

class Steps : public CharacterMoverTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Steps, ClimbsStepsUpToTheStepOffset) {
    const float height = GetParam().height;
    Box(Object("Step", glm::vec3(3.0f, height / 2.0f, 0)), glm::vec3(2.0f, height, 4.0f));  // from x = 2
    Walk(glm::vec3(0.0f), 2);
    Walk(glm::vec3(0.1f, 0, 0), 30);
    EXPECT_TRUE(mover->IsGrounded());
    if (GetParam().climbs) {
        EXPECT_GT(Position().x, 2.5f);
        EXPECT_NEAR(Position().y, standingHeight + height, 2.0f * mover->skinWidth);
    } else {
        EXPECT_LT(Position().x, 2.0f);
        EXPECT_NEAR(Position().y, standingHeight, 2.0f * mover->skinWidth);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, Steps,
                         ::testing::Values(StepCase{"Kerb", 0.15f, true}, StepCase{"Stair", 0.28f, true},
                                           StepCase{"Ledge", 0.5f, false}, StepCase{"Crate", 1.0f, false}),
                         [](const ::testing::TestParamInfo<StepCase>& param) {
                             return std::string(param.param.name);
                         });

struct SlopeCase {
    const char* name;
    float degrees;
    bool climbs;
};

class Slopes : public CharacterMoverTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(Slopes, WalksUpSlopesUpToTheSlopeLimit) {
    // A ramp rising along +X from x = 2, its top face tilted by the angle.
    GameObject& ramp = Object("Ramp", glm::vec3(2.0f, 0, 0));
    ramp.transform().SetRotation(glm::angleAxis(glm::radians(GetParam().degrees), glm::vec3(0, 0, 1)));
    auto& box = Box(ramp, glm::vec3(20.0f, 1.0f, 4.0f));
    box.center = glm::vec3(10.0f, -0.5f, 0);
    physics.SyncTransforms();
    Walk(glm::vec3(0.0f), 2);
    Walk(glm::vec3(0.1f, 0, 0), 40);
    if (GetParam().climbs) {
        EXPECT_GT(Position().y, standingHeight + 0.5f);
        EXPECT_TRUE(mover->IsGrounded());
    } else {
        EXPECT_LT(Position().y, standingHeight + 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Angles, Slopes, ::testing::Values(SlopeCase{"Gentle", 20.0f, true}, SlopeCase{"Steep", 60.0f, false}),
    [](const ::testing::TestParamInfo<SlopeCase>& param) { return std::string(param.param.name); });

struct SettingsChangeCase {
    const char* name;
    float stepHeight;   ///< a step from x = 2 of this height, or 0 for none
    float rampDegrees;  ///< a ramp from x = 2 at this angle, or 0 for none
    void (*change)(CharacterMover&);
    bool climbs;
};

class SettingsChanges : public CharacterMoverTest,
                        public ::testing::WithParamInterface<SettingsChangeCase> {};

// Moves reuse the settings made of the fields while those stay the same: a field changed between two
// moves must count from the next one.
TEST_P(SettingsChanges, AFieldChangedBetweenMovesCountsFromTheNext) {
    const SettingsChangeCase& c = GetParam();
    if (c.stepHeight > 0.0f) {
        Box(Object("Step", glm::vec3(3.0f, c.stepHeight / 2.0f, 0)), glm::vec3(2.0f, c.stepHeight, 4.0f));
    }
    if (c.rampDegrees > 0.0f) {
        GameObject& ramp = Object("Ramp", glm::vec3(2.0f, 0, 0));
        ramp.transform().SetRotation(glm::angleAxis(glm::radians(c.rampDegrees), glm::vec3(0, 0, 1)));
        Box(ramp, glm::vec3(20.0f, 1.0f, 4.0f)).center = glm::vec3(10.0f, -0.5f, 0);
        physics.SyncTransforms();
    }
    Walk(glm::vec3(0.0f), 2);
    c.change(*mover);
    Walk(glm::vec3(0.1f, 0, 0), 40);
    EXPECT_EQ(Position().y > standingHeight + 0.2f, c.climbs) << "height " << Position().y;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsChanges,
    ::testing::Values(SettingsChangeCase{"SlopeLimitBelowTheRamp", 0.0f, 30.0f,
                                         [](CharacterMover& m) { m.slopeLimit = 20.0f; }, false},
                      SettingsChangeCase{"SlopeLimitAboveTheRamp", 0.0f, 50.0f,
                                         [](CharacterMover& m) { m.slopeLimit = 60.0f; }, true},
                      SettingsChangeCase{"StepOffsetBelowTheStep", 0.28f, 0.0f,
                                         [](CharacterMover& m) { m.stepOffset = 0.1f; }, false},
                      SettingsChangeCase{"StepOffsetAboveTheStep", 0.4f, 0.0f,
                                         [](CharacterMover& m) { m.stepOffset = 0.45f; }, true}),
    [](const ::testing::TestParamInfo<SettingsChangeCase>& param) { return std::string(param.param.name); });

// A bad field is reported when it goes bad, and again when it goes bad once more after being put right.
TEST_F(CharacterMoverTest, ABadFieldIsReportedEachTimeItGoesBad) {
    for (const float width : {-1.0f, -1.0f, 0.02f, 0.02f, -1.0f}) {
        mover->skinWidth = width;
        Walk(glm::vec3(0.0f), 2);
    }
    EXPECT_EQ(log.Count("/Player: CharacterMover skinWidth -1 must be positive, using 0.02"), 2);
}

/// A collider whose object's scale (and turn) sizes it, and the world height of its top.
struct ScaledCase {
    const char* name;
    ColliderShape::Kind kind;
    glm::vec3 scale;
    glm::quat rotation;
    float centreHeight;
    float top;
};

class ScaledColliders : public CharacterMoverTest, public ::testing::WithParamInterface<ScaledCase> {};

TEST_P(ScaledColliders, LandsOnTheirScaledShape) {
    const ScaledCase& c = GetParam();
    GameObject& object = Object("Scaled", glm::vec3(10.0f, c.centreHeight, 0));
    object.transform().SetLocalScale(c.scale);
    object.transform().SetRotation(c.rotation);
    if (c.kind == ColliderShape::Kind::Box) {
        Box(object, glm::vec3(1.0f));
    } else if (c.kind == ColliderShape::Kind::Sphere) {
        Sphere(object, 0.5f);
    } else {
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.radius = 0.25f;
        capsule.height = 1.0f;
        physics.SyncTransforms();
    }
    character->transform().SetPosition(glm::vec3(10.0f, c.top + 3.0f, 0));
    Walk(glm::vec3(0.0f), 40);
    EXPECT_TRUE(mover->IsGrounded());
    // Its feet rest a skin above the top, straight above the centre.
    EXPECT_NEAR(Position().y - standingHeight, c.top + mover->skinWidth, 1e-4f);
    EXPECT_NEAR(Position().x, 10.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ScaledColliders,
    ::testing::Values(
        ScaledCase{"FlattenedBox", ColliderShape::Kind::Box, {4, 0.4f, 4}, {1, 0, 0, 0}, 0.2f, 0.4f},
        // Turned a quarter about x, its z scale is its height.
        ScaledCase{"BoxOnItsSide",
                   ColliderShape::Kind::Box,
                   {4, 4, 0.6f},
                   glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)),
                   0.3f,
                   0.6f},
        // A sphere takes the largest scale: radius 0.5 × 3.
        ScaledCase{"StretchedSphere", ColliderShape::Kind::Sphere, {1, 3, 1}, {1, 0, 0, 0}, 0.0f, 1.5f},
        // A capsule's radius takes the larger of its x and z scales, its height the y scale: 0.5 and 3.
        ScaledCase{"StretchedCapsule", ColliderShape::Kind::Capsule, {2, 3, 1}, {1, 0, 0, 0}, 0.0f, 1.5f}),
    [](const ::testing::TestParamInfo<ScaledCase>& param) { return std::string(param.param.name); });

TEST_F(CharacterMoverTest, IgnoresItsOwnCollidersTriggersAndDynamicBodies) {
    Box(Object("Gun", glm::vec3(0.6f, standingHeight, 0), character), glm::vec3(0.5f));
    Box(Object("Zone", glm::vec3(2.0f, 1.0f, 0)), glm::vec3(1.0f, 2.0f, 4.0f), true);
    GameObject& pickup = Object("Pickup", glm::vec3(4.0f, 0.15f, 0));
    Box(pickup, glm::vec3(0.3f));
    pickup.AddComponent<Rigidbody>();
    Step();
    Walk(glm::vec3(0.1f, 0, 0), 50);
    EXPECT_NEAR(Position().x, 5.0f, 1e-3f);
}

// Each Move brings the colliders on and below the character to where it went, also those that came
// below it after it last moved: added there, or an object moved under it.
TEST_F(CharacterMoverTest, CollidersBelowItFollowEachMove) {
    const auto placedWhereItIs = [this](const BoxCollider& box) {
        const auto placed = physics.PlacedShapeOf(box);
        ASSERT_TRUE(placed.has_value());
        EXPECT_NEAR(glm::distance(placed->position, box.transform().GetPosition()), 0.0f, 1e-5f)
            << box.gameObject().GetName();
        EXPECT_NEAR(box.transform().GetPosition().x, Position().x, 1e-5f) << box.gameObject().GetName();
    };
    GameObject& shield = Object("Shield", Position() + glm::vec3(0, 0, 0.8f), character);
    GameObject& crate = Object("Crate", Position() + glm::vec3(0, 0, -0.8f));
    BoxCollider& moved = Box(crate, glm::vec3(0.2f));
    Walk(glm::vec3(0.1f, 0, 0), 2);
    BoxCollider& added = Box(shield, glm::vec3(0.2f));
    Walk(glm::vec3(0.1f, 0, 0), 2);
    placedWhereItIs(added);
    crate.transform().SetPosition(Position() + glm::vec3(0, 0, -0.8f));
    crate.SetParent(character);
    Walk(glm::vec3(0.1f, 0, 0), 2);
    placedWhereItIs(added);
    placedWhereItIs(moved);
}

TEST_F(CharacterMoverTest, WallsOnLayersThatDoNotCollideLetItThrough) {
    physics.SetLayerCollision(0, 9, false);
    GameObject& wall = Object("Glass", glm::vec3(2.0f, 1.0f, 0));
    wall.SetLayer(9);
    Box(wall, glm::vec3(1.0f, 2.0f, 4.0f));
    Walk(glm::vec3(0.1f, 0, 0), 30);
    EXPECT_NEAR(Position().x, 3.0f, 1e-3f);
}

TEST_F(CharacterMoverTest, RefusesBadInputWithALogLine) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(mover->Move(glm::vec3(nan, 0, 0)), glm::vec3(0.0f));
    EXPECT_TRUE(log.Contains("/Player: CharacterMover.Move(nan, 0, 0) refused: not a number"));

    mover->skinWidth = -1.0f;
    Walk(glm::vec3(0.0f), 3);
    EXPECT_EQ(log.Count("/Player: CharacterMover skinWidth -1 must be positive, using 0.02"), 1);
    EXPECT_TRUE(mover->IsGrounded());

    character->GetComponent<CapsuleCollider>()->SetEnabled(false);
    EXPECT_EQ(mover->Move(glm::vec3(1, 0, 0)), glm::vec3(0.0f));
    EXPECT_EQ(mover->Move(glm::vec3(1, 0, 0)), glm::vec3(0.0f));
    EXPECT_EQ(log.Count("/Player: CharacterMover needs an enabled CapsuleCollider"), 1);
}

}  // namespace
}  // namespace horde::test
