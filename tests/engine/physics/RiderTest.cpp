/*
 * Checks that colliders stay in step with transforms that move, turn, scale or change parent. Each
 * `RideCase` disturbs the objects `RidingColliders` set up, before the first step or before each
 * one, while the physics world keeps running. After the last step `FreshCopy` rebuilds the same
 * hierarchy in a second world that has no earlier state, and `ExpectSamePlacement` compares the
 * two shape by shape. A last test creeps a trigger towards a wall and checks the exact step in
 * which it enters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace horde::test {
namespace {

// Colliders ride on a carrier: a box on it, a sphere on its arm, a capsule on the arm's hand. After
// each run of changes, every collider must be where, and as large as, a fresh world built from the
// final transforms places it: no pose, size or bounds may lag behind a body, a parent or a scale.
class RidingColliders : public PhysicsFixture {
public:
    GameObject* ground = nullptr;
    GameObject* carrier = nullptr;
    GameObject* arm = nullptr;
    GameObject* hand = nullptr;
    // Has no collider of its own: it waits as a second parent for the hand, with an uneven scale.
    GameObject* holder = nullptr;

    void SetUp() override {
        PhysicsFixture::SetUp();
        ground = &Object("Ground", glm::vec3(0, -0.5f, 0));
        carrier = &Object("Carrier", glm::vec3(0, 2, 0));
        arm = &Object("Arm", glm::vec3(0, 3, 0), carrier);
        hand = &Object("Hand", glm::vec3(0.6f, 3, 0), arm);
        holder = &Object("Holder", glm::vec3(4, 1, 0));
        Box(*ground, glm::vec3(20, 1, 20));
        // A box 0.5 high, raised by 0.25, stands on the carrier's origin. Centres away from the
        // origin, here and on the arm, make the placed position depend on rotation and scale as
        // well, so a stale value of either shows up.
        Box(*carrier, glm::vec3(1, 0.5f, 2)).center = glm::vec3(0, 0.25f, 0);
        Sphere(*arm, 0.3f).center = glm::vec3(0.2f, 0, 0);
        auto& capsule = hand->AddComponent<CapsuleCollider>();
        capsule.radius = 0.2f;
        capsule.height = 1.0f;
        // The tilt sets the capsule's axis at an angle to its parents' axes, so that an uneven
        // scale above it acts across the capsule and not just along it.
        hand->transform().SetLocalEulerAngles(glm::vec3(0, 0, 30));
        holder->transform().SetLocalScale(glm::vec3(2, 0.5f, 1));
        // Physics learns the starting poses now, so a case has to bring known colliders up to date
        // instead of introducing them in their final state.
        physics.SyncTransforms();
    }

    /// Parents before their children, whichever parent the hand has.
    std::vector<GameObject*> Objects() { return {ground, holder, carrier, arm, hand}; }
};

/// A second world with the same objects, local poses and colliders, read once.
class FreshCopy {
public:
    // Takes parents before their children: a parent that is not copied yet is looked up as null,
    // and the child would land at the top level with its local pose read as a world pose.
    explicit FreshCopy(const std::vector<GameObject*>& originals) {
        world.RegisterScene("Copy", [](Scene&) { return true; });
        world.LoadSceneNow("Copy");
        for (const GameObject* original : originals) {
            const GameObject* parent = original->GetParent();
            GameObject& copy = world.CreateObject(original->GetName(), parent ? Copied(*parent) : nullptr);
            copy.transform().SetLocalPosition(original->transform().GetLocalPosition());
            copy.transform().SetLocalRotation(original->transform().GetLocalRotation());
            copy.transform().SetLocalScale(original->transform().GetLocalScale());
            // Only the collider is copied, not a Rigidbody, so the copy is placed by its
            // transforms alone.
            CopyColliders(*original, copy);
            copies.push_back({original, &copy});
        }
        // The one sync of this world. No step runs in it, so nothing falls or is pushed before it
        // is read.
        world.GetSystem<PhysicsWorld>().SyncTransforms();
    }

    // `original` must sit on one of the objects given to the constructor, as the lookup result is
    // used unchecked. Each object is taken to carry a single collider, which is also all that
    // `CopyColliders` copies.
    const Collider& Of(const Collider& original) const {
        const GameObject& copy = *Copied(original.gameObject());
        return *copy.GetComponent<Collider>();
    }
    PhysicsWorld& Physics() { return world.GetSystem<PhysicsWorld>(); }

private:
    GameObject* Copied(const GameObject& original) const {
        for (const auto& [from, to] : copies) {
            if (from == &original) {
                return to;
            }
        }
        return nullptr;
    }

    static void CopyColliders(const GameObject& original, GameObject& copy) {
        if (const auto* box = original.GetComponent<BoxCollider>()) {
            auto& made = copy.AddComponent<BoxCollider>();
            made.size = box->size;
            made.center = box->center;
            made.isTrigger = box->isTrigger;
        } else if (const auto* sphere = original.GetComponent<SphereCollider>()) {
            auto& made = copy.AddComponent<SphereCollider>();
            made.radius = sphere->radius;
            made.center = sphere->center;
            made.isTrigger = sphere->isTrigger;
        } else if (const auto* capsule = original.GetComponent<CapsuleCollider>()) {
            auto& made = copy.AddComponent<CapsuleCollider>();
            made.radius = capsule->radius;
            made.height = capsule->height;
            made.center = capsule->center;
            made.isTrigger = capsule->isTrigger;
        }
    }

    World world;
    // Pairs each original with its copy, found again by address; the originals must outlive this
    // object.
    std::vector<std::pair<const GameObject*, GameObject*>> copies;
};

void ExpectSamePlacement(const PlacedShape& actual, const PlacedShape& expected, const std::string& name) {
    // Sizes may differ in the last bits a turning scale wobbles by; a stale one is centimetres off.
    constexpr float sizeTolerance = 2e-5f;
    EXPECT_EQ(actual.kind, expected.kind) << name;
    for (int axis = 0; axis < 3; ++axis) {
        // The tolerance grows with the size: a half extent of 10 may be off by 0.0002, while a
        // size of 0 has to match exactly.
        EXPECT_NEAR(actual.halfExtents[axis], expected.halfExtents[axis],
                    sizeTolerance * expected.halfExtents[axis])
            << name << " half extent " << axis;
        EXPECT_NEAR(actual.position[axis], expected.position[axis], 1e-5f) << name << " position " << axis;
    }
    EXPECT_NEAR(actual.radius, expected.radius, sizeTolerance * expected.radius) << name << " radius";
    EXPECT_NEAR(actual.height, expected.height, sizeTolerance * expected.height) << name << " height";
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so 1e-6 allows about 0.16 degrees.
    EXPECT_NEAR(std::abs(glm::dot(actual.rotation, expected.rotation)), 1.0f, 1e-6f) << name << " rotation";
}

// One run of changes. Either function may be null, which the test reads as nothing to do at that
// point.
struct RideCase {
    const char* name;
    /// Before the first step.
    std::function<void(RidingColliders&)> setUp;
    /// Before each step; `step` counts from 0.
    std::function<void(RidingColliders&, int step)> eachStep;
    int steps;
};

// GoogleTest finds this by its name and prints the case with it, instead of dumping the bytes of
// the struct.
void PrintTo(const RideCase& ride, std::ostream* out) {
    *out << ride.name;
}

class RidersFollow : public RidingColliders, public ::testing::WithParamInterface<RideCase> {};

TEST_P(RidersFollow, WhereAFreshWorldPlacesThem) {
    const RideCase& ride = GetParam();
    if (ride.setUp) {
        ride.setUp(*this);
    }
    for (int step = 0; step < ride.steps; ++step) {
        if (ride.eachStep) {
            ride.eachStep(*this, step);
        }
        Step();
    }
    // Built only after the last step, since it reads the local transforms as they stand, including
    // what the simulation wrote to the carrier.
    FreshCopy fresh(Objects());
    // The holder is left out because it has no collider to compare.
    for (const GameObject* object : {ground, carrier, arm, hand}) {
        const Collider& collider = *object->GetComponent<Collider>();
        const auto actual = physics.PlacedShapeOf(collider);
        const auto expected = fresh.Physics().PlacedShapeOf(fresh.Of(collider));
        // Both must hold a shape before they are dereferenced below; an assertion that fails here
        // ends the test.
        ASSERT_TRUE(actual.has_value()) << object->GetName();
        ASSERT_TRUE(expected.has_value()) << object->GetName();
        ExpectSamePlacement(*actual, *expected, object->GetName());
        // Its bounds in the query tree moved too: a query at its centre finds it.
        const std::vector<Collider*> found = physics.OverlapSphere(expected->position, 0.01f);
        EXPECT_NE(std::find(found.begin(), found.end(), &collider), found.end()) << object->GetName();
    }
}

void MakeBody(RidingColliders& riders, bool kinematic) {
    auto& body = riders.carrier->AddComponent<Rigidbody>();
    body.isKinematic = kinematic;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RidersFollow,
    ::testing::Values(
        RideCase{"BodyFalls", [](RidingColliders& r) { MakeBody(r, false); }, nullptr, 20},
        RideCase{"BodyLandsOnAnEdgeAndTips",
                 [](RidingColliders& r) {
                     MakeBody(r, false);
                     // Tilted about two axes and close to the ground, the box meets it off
                     // balance, so the contact turns the carrier as well as stopping it.
                     r.carrier->transform().SetEulerAngles(glm::vec3(0, 20, 35));
                     r.carrier->transform().SetPosition(glm::vec3(0, 0.8f, 0));
                 },
                 nullptr, 40},
        RideCase{"KinematicBodyMovedByCode", [](RidingColliders& r) { MakeBody(r, true); },
                 [](RidingColliders& r, int step) {
                     // The x part grows from 0 in step 0 to 0.11 in step 11, so the carrier's
                     // speed differs from step to step.
                     r.carrier->transform().Translate(glm::vec3(0.01f * step, 0, 0.02f));
                     r.carrier->transform().Rotate(glm::vec3(0, 3, 0));
                 },
                 12},
        RideCase{"ParentTurnsUnderAnUnevenScale",
                 [](RidingColliders& r) { r.carrier->transform().SetLocalScale(glm::vec3(1, 3, 1)); },
                 [](RidingColliders& r, int) { r.arm->transform().Rotate(glm::vec3(0, 0, 9)); }, 8},
        RideCase{"HandTurnsUnderAnUnevenScaleTwoUp",
                 [](RidingColliders& r) { r.carrier->transform().SetLocalScale(glm::vec3(2, 1, 1)); },
                 [](RidingColliders& r, int) { r.hand->transform().Rotate(glm::vec3(0, 11, 0)); }, 8},
        RideCase{"CarrierScaledWhileABodyCarriesIt", [](RidingColliders& r) { MakeBody(r, false); },
                 [](RidingColliders& r, int step) {
                     // Steps 0 to 4 run at the old size and 5 to 9 at the new one, so the scale
                     // changes on a body already in motion.
                     if (step == 5) {
                         r.carrier->transform().SetLocalScale(glm::vec3(1.5f));
                     }
                 },
                 10},
        RideCase{"ArmMovedThenScaledInOneFrame", nullptr,
                 [](RidingColliders& r, int step) {
                     r.arm->transform().Translate(glm::vec3(0.05f, 0, 0));
                     // In step 3 the arm has both moved and changed scale by the time physics
                     // looks; handling just one of the two changes would leave the other stale.
                     if (step == 3) {
                         r.arm->transform().SetLocalScale(glm::vec3(0.5f, 1, 2));
                     }
                 },
                 6},
        RideCase{"HandMovedUnderAScaledHolder", nullptr,
                 [](RidingColliders& r, int step) {
                     if (step == 2) {
                         // From here on the hand's scale comes from the holder. `Objects` lists
                         // the holder ahead of the hand, so the copy finds the new parent.
                         r.hand->SetParent(r.holder, false);
                     }
                 },
                 5},
        RideCase{"SizesChangeOnATurningBody", [](RidingColliders& r) { MakeBody(r, true); },
                 [](RidingColliders& r, int step) {
                     r.carrier->transform().Rotate(glm::vec3(0, 7, 0));
                     if (step == 4) {
                         // Plain field writes with no call to announce them: the step itself has
                         // to notice that the radius went from 0.3 to 0.45 and, below, the height
                         // from 1 to 1.4.
                         r.arm->GetComponent<SphereCollider>()->radius = 0.45f;
                         r.hand->GetComponent<CapsuleCollider>()->height = 1.4f;
                     }
                 },
                 8}),
    [](const ::testing::TestParamInfo<RideCase>& param) { return std::string(param.param.name); });

// A trigger creeping 5 mm a step towards a wall: its bounds move by less than the room the query tree
// leaves around each leaf, yet the trigger must enter in the very step its sphere first reaches the wall.
TEST_F(RidingColliders, ACreepingTriggerEntersInTheStepItTouches) {
    // The gap to the probe is 0.2525, or 50.5 moves of 0.005. The extra half move decides the step
    // clearly: the sphere is 0.0025 short after step 49 and 0.0025 past the face after step 50, so
    // float rounding cannot shift the result.
    GameObject& wall = Object("Wall", glm::vec3(2.0025f, 3, 5));
    Box(wall, glm::vec3(1, 1, 1));  // its face at x = 1.5025
    GameObject& probe = Object("Probe", glm::vec3(1.0f, 3, 5));
    // Kinematic, so that the probe goes only where the loop below puts it and gravity adds nothing
    // to the count.
    probe.AddComponent<Rigidbody>().isKinematic = true;
    Sphere(probe, 0.25f, true);  // reaches x = 1.25 at first
    Record(probe);
    int entered = -1;
    // Stops at the first journal entry; the limit of 80 ends the loop if the trigger does not
    // enter at all.
    for (int step = 0; step < 80 && entered < 0; ++step) {
        probe.transform().Translate(glm::vec3(0.005f, 0, 0));
        Step();
        if (!journal.empty()) {
            entered = step;
        }
    }
    // After step s the sphere reaches 1.25 + 0.005 (s + 1): past the face from s = 50.
    EXPECT_EQ(entered, 50);
    ASSERT_FALSE(journal.empty());
    // The loop ended in the step of the entry, so the fixture's `steps` still holds the number
    // that the journal line must begin with.
    EXPECT_EQ(journal.front(), std::to_string(steps) + " Probe.Enter(Wall)");
}

}  // namespace
}  // namespace horde::test
