/*
 * Tests colliders through the physics world, from their fields and their object's transform to
 * what rays and placed shapes report. Typically an object is put at the origin, Step or
 * SyncTransforms brings physics up to date, and a ray along +X measures where the near surface
 * lies. That order matters, since an edited field does not reach queries before such an update.
 * Bad input is held to one log line, and the registered types and the layer matrix are covered
 * too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "PhysicsFixture.h"
#include "engine/reflect/TypeRegistry.h"

namespace horde::test {
namespace {

const float nan = std::numeric_limits<float>::quiet_NaN();

/// Casts along +X from x = -10 at the height of the origin, on every layer.
class ColliderTest : public PhysicsFixture {
public:
    std::optional<RaycastHit> Probe() { return physics.Raycast(glm::vec3(-10, 0, 0), glm::vec3(1, 0, 0)); }
    // A surface at x gives the distance x + 10, and a miss gives -1, which no hit can have. It
    // casts twice with the same result, as nothing moves in between.
    float ProbeDistance() { return Probe() ? Probe()->distance : -1.0f; }
};

struct ShapeCase {
    const char* name;
    std::function<Collider&(GameObject&)> make;
    float distance;  ///< where the probe ray meets it, with its object at the origin
};

class Shapes : public ColliderTest, public ::testing::WithParamInterface<ShapeCase> {};

// The scale sits on the parent, so the collider must use its object's world scale and not the
// local one. Scaling X alone tells the axes apart: the sphere takes that 2 for its whole radius.
TEST_P(Shapes, TakeTheirSizeCentreAndWorldScale) {
    GameObject& holder = Object("Holder");
    holder.transform().SetLocalScale(glm::vec3(2.0f, 1.0f, 1.0f));
    GameObject& object = Object("Shape", glm::vec3(0.0f), &holder);
    GetParam().make(object);
    Step();
    EXPECT_NEAR(ProbeDistance(), GetParam().distance, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Shapes,
    ::testing::Values(
        // Each is 1 m across along X before the holder's scale of 2 on X: it reaches x = -1.
        ShapeCase{"Box", [](GameObject& o) -> Collider& { return o.AddComponent<BoxCollider>(); }, 9.0f},
        ShapeCase{"BoxWithCentre",
                  [](GameObject& o) -> Collider& {
                      auto& box = o.AddComponent<BoxCollider>();
                      box.center = glm::vec3(1.0f, 0, 0);  // scaled too: 2 m further
                      return box;
                  },
                  11.0f},
        ShapeCase{"SphereTakesTheLargestAxis",
                  [](GameObject& o) -> Collider& { return o.AddComponent<SphereCollider>(); }, 9.0f},
        ShapeCase{"CapsuleRadiusFromXAndZ",
                  [](GameObject& o) -> Collider& {
                      // The radius becomes 0.5 * 2 = 1 while the Y scale of 1 keeps the height at
                      // 3. That is more than the diameter of 2, so the ray at y = 0 meets the
                      // straight side at x = -1.
                      auto& capsule = o.AddComponent<CapsuleCollider>();
                      capsule.radius = 0.5f;
                      capsule.height = 3.0f;
                      return capsule;
                  },
                  9.0f}),
    [](const ::testing::TestParamInfo<ShapeCase>& param) { return std::string(param.param.name); });

// The centre is an offset in the object's own axes. Turned, it lies at x = 3, and the near face at
// 3 - 0.5 = 2.5 is 12.5 m from the start. It is set after the helper made the box, so a Step must
// come before the cast.
TEST_F(ColliderTest, CentreTurnsWithTheObject) {
    GameObject& object = Object("Turned");
    object.transform().SetEulerAngles(glm::vec3(0, 90, 0));  // local +Z now points along world +X
    auto& box = Box(object, glm::vec3(1.0f));
    box.center = glm::vec3(0, 0, 3.0f);
    Step();
    EXPECT_NEAR(ProbeDistance(), 12.5f, 1e-3f);
}

// The height runs from tip to tip: 4 m puts the top at y = 2, caps included. The side is 0.25 from
// the axis, so the probe meets it at 9.75.
TEST_F(ColliderTest, CapsuleStandsAlongY) {
    GameObject& object = Object("Pillar");
    auto& capsule = object.AddComponent<CapsuleCollider>();
    capsule.radius = 0.25f;
    capsule.height = 4.0f;
    Step();
    const auto top = physics.Raycast(glm::vec3(0, 10, 0), glm::vec3(0, -1, 0));
    ASSERT_TRUE(top.has_value());
    EXPECT_NEAR(top->point.y, 2.0f, 1e-3f);
    EXPECT_NEAR(ProbeDistance(), 9.75f, 1e-4f);
}

struct NormalCase {
    const char* name;
    glm::vec3 origin;  ///< of a ray along +X
    glm::vec3 point;
    glm::vec3 normal;
};

class RoundNormals : public ColliderTest, public ::testing::WithParamInterface<NormalCase> {};

// Rays that begin at x = 5 start past the ball and can meet only the pill. On a round part the
// normal is the offset from its centre over the radius: at y = 0.5 on the ball, x = -sqrt(1 -
// 0.5²) = -0.866. On the upper cap, a ray 0.5 above its centre and 0.5 aside gives x = -sqrt(1 -
// 0.25 - 0.25) = -0.707.
TEST_P(RoundNormals, HitsReportTheSurfacePointAndNormal) {
    // A sphere of radius 1 at x = 0, and a capsule of radius 1 and height 4 at x = 10.
    Sphere(Object("Ball"), 1.0f);
    auto& capsule = Object("Pill", glm::vec3(10, 0, 0)).AddComponent<CapsuleCollider>();
    capsule.radius = 1.0f;
    capsule.height = 4.0f;
    physics.SyncTransforms();
    const auto hit = physics.Raycast(GetParam().origin, glm::vec3(1, 0, 0));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(glm::length(hit->point - GetParam().point), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit->normal - GetParam().normal), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RoundNormals,
    ::testing::Values(
        NormalCase{"SphereOffCentre", {-5, 0.5f, 0}, {-0.8660254f, 0.5f, 0}, {-0.8660254f, 0.5f, 0}},
        NormalCase{"CapsuleSide", {5, 0.7f, 0}, {9, 0.7f, 0}, {-1, 0, 0}},
        // The caps are centred 1 m above and below the capsule's centre.
        NormalCase{"CapsuleCap", {5, 1.5f, 0}, {10 - 0.8660254f, 1.5f, 0}, {-0.8660254f, 0.5f, 0}},
        NormalCase{
            "CapsuleCapAside", {5, 1.5f, 0.5f}, {10 - 0.7071068f, 1.5f, 0.5f}, {-0.7071068f, 0.5f, 0.5f}}),
    [](const ::testing::TestParamInfo<NormalCase>& param) { return std::string(param.param.name); });

TEST_F(ColliderTest, SizeChangesAtRunTimeAreReadAtTheNextStep) {
    auto& box = Box(Object("Growing"), glm::vec3(1.0f));
    box.size = glm::vec3(4.0f);
    // Still the old size, with the face at x = -0.5. After the Step the 4 m box reaches x = -2.
    EXPECT_NEAR(ProbeDistance(), 9.5f, 1e-3f);
    Step();
    EXPECT_NEAR(ProbeDistance(), 8.0f, 1e-3f);
}

struct Growth {
    const char* name;
    float perStep;  ///< share the object's scale grows by at each step
    int steps;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in Growth's
// namespace. Without it a parameter is printed as raw bytes.
void PrintTo(const Growth& growth, std::ostream* out) {
    *out << growth.name;
}

class GrowingWhileTurning : public ColliderTest, public ::testing::WithParamInterface<Growth> {};

// A turning object's scale, read back from its matrix, wobbles in its last bits; its shape must keep
// its size through the wobble, yet follow a real change, however slowly it comes.
TEST_P(GrowingWhileTurning, TheShapeFollowsTheScaleAndNotItsWobble) {
    GameObject& crate = Object("Crate", glm::vec3(0, 5, 0));
    BoxCollider& box = Box(crate, glm::vec3(1.0f));
    float scale = 1.0f;
    // Turning at each step changes the last bits of the scale read back from the matrix. One
    // creeping step of 5e-7 is close to that wobble in size, yet 400 of them add up to about 2e-4.
    // That is ten times the tolerance below, so a shape that compared each scale only with the one
    // before, and never resized, would fail.
    for (int i = 0; i < GetParam().steps; ++i) {
        crate.transform().Rotate(glm::vec3(3, 7, 11));
        scale *= 1.0f + GetParam().perStep;
        crate.transform().SetLocalScale(glm::vec3(scale));
        Step();
    }
    const auto placed = physics.PlacedShapeOf(box);
    ASSERT_TRUE(placed.has_value());
    if (GetParam().perStep == 0.0f) {
        EXPECT_EQ(placed->halfExtents, glm::vec3(0.5f));
    } else {
        EXPECT_NEAR(placed->halfExtents.x / (0.5f * scale), 1.0f, 2e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, GrowingWhileTurning,
                         ::testing::Values(Growth{"NotAtAll", 0.0f, 200}, Growth{"Creeping", 5e-7f, 400},
                                           Growth{"Steadily", 1e-3f, 50}),
                         [](const ::testing::TestParamInfo<Growth>& param) {
                             return std::string(param.param.name);
                         });

struct BadShape {
    const char* name;
    std::function<void(GameObject&)> make;
    std::function<void(GameObject&)> fix;
    const char* logged;
};

class BadShapes : public ColliderTest, public ::testing::WithParamInterface<BadShape> {};

// Three steps with the bad value in place must log the line once, not once a step, and one Step
// after the fix must bring the collider back. The object names matter, since the expected lines
// begin with the path /Level/Thing.
TEST_P(BadShapes, AreLeftOutOfPhysicsWithOneLogLineUntilFixed) {
    GameObject& parent = Object("Level");
    GameObject& object = Object("Thing", glm::vec3(0.0f), &parent);
    GetParam().make(object);
    Step(3);
    EXPECT_FALSE(Probe().has_value());
    EXPECT_EQ(log.Count(GetParam().logged), 1) << ::testing::PrintToString(log.Texts());
    GetParam().fix(object);
    Step();
    EXPECT_TRUE(Probe().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BadShapes,
    ::testing::Values(
        BadShape{"ZeroBox", [](GameObject& o) { o.AddComponent<BoxCollider>().size = glm::vec3(0, 1, 1); },
                 [](GameObject& o) { o.GetComponent<BoxCollider>()->size = glm::vec3(1.0f); },
                 "/Level/Thing: BoxCollider size (0, 1, 1) must be positive on every axis; the collider is "
                 "left out "
                 "of physics"},
        BadShape{"NegativeBox",
                 [](GameObject& o) { o.AddComponent<BoxCollider>().size = glm::vec3(1, -2, 1); },
                 [](GameObject& o) { o.GetComponent<BoxCollider>()->size = glm::vec3(1.0f); },
                 "/Level/Thing: BoxCollider size (1, -2, 1) must be positive"},
        BadShape{"NanSphere", [](GameObject& o) { o.AddComponent<SphereCollider>().radius = nan; },
                 [](GameObject& o) { o.GetComponent<SphereCollider>()->radius = 1.0f; },
                 "/Level/Thing: SphereCollider radius nan must be positive"},
        BadShape{"ZeroCapsuleRadius", [](GameObject& o) { o.AddComponent<CapsuleCollider>().radius = 0.0f; },
                 [](GameObject& o) { o.GetComponent<CapsuleCollider>()->radius = 0.5f; },
                 "/Level/Thing: CapsuleCollider radius 0 must be positive"},
        BadShape{"NegativeCapsuleHeight",
                 [](GameObject& o) { o.AddComponent<CapsuleCollider>().height = -1.0f; },
                 [](GameObject& o) { o.GetComponent<CapsuleCollider>()->height = 1.0f; },
                 "/Level/Thing: CapsuleCollider height -1 must be positive"},
        BadShape{"FlattenedByScale",
                 [](GameObject& o) {
                     // The box's own size is valid here: the zero on Y comes from the parent, so
                     // only the world scale shows it.
                     o.GetParent()->transform().SetLocalScale(glm::vec3(1, 0, 1));
                     o.AddComponent<BoxCollider>();
                 },
                 [](GameObject& o) { o.GetParent()->transform().SetLocalScale(glm::vec3(1.0f)); },
                 "/Level/Thing: BoxCollider is flattened by its world scale (1, 0, 1)"},
        BadShape{"NanPosition",
                 [](GameObject& o) {
                     // The position is bad before the collider exists, so there is no earlier good
                     // pose to hold on to and the collider is left out.
                     o.transform().SetLocalPosition(glm::vec3(nan, 0, 0));
                     o.AddComponent<BoxCollider>();
                 },
                 [](GameObject& o) { o.transform().SetPosition(glm::vec3(0.0f)); },
                 "/Level/Thing: BoxCollider world pose is not a number (local position (nan, 0, 0), centre "
                 "(0, 0, 0)); "
                 "the collider is left out of physics"}),
    [](const ::testing::TestParamInfo<BadShape>& param) { return std::string(param.param.name); });

// Unlike a collider that starts out bad, one that has had a good pose stays there and can still be
// hit: the box remains at the origin, with its face 9.5 m away.
TEST_F(ColliderTest, PoseThatTurnsIntoNanKeepsTheLastGoodOne) {
    GameObject& object = Object("Drifter");
    auto& box = Box(object, glm::vec3(1.0f));
    Step();
    object.transform().SetPosition(glm::vec3(0, nan, 0));
    Step(2);
    EXPECT_NEAR(ProbeDistance(), 9.5f, 1e-3f);
    EXPECT_EQ(
        log.Count(
            "/Drifter: BoxCollider world pose is not a number (local position (0, nan, 0), centre (0, 0, "
            "0)); the collider stays where it was"),
        1);
    // The position is put right and the centre spoilt with no Step in between. The log line gives
    // both values, so this second failure has its own text and is counted on its own.
    object.transform().SetPosition(glm::vec3(0.0f));
    box.center = glm::vec3(nan, 0, 0);
    Step(2);
    EXPECT_NEAR(ProbeDistance(), 9.5f, 1e-3f);
    EXPECT_EQ(
        log.Count(
            "/Drifter: BoxCollider world pose is not a number (local position (0, 0, 0), centre (nan, 0, "
            "0)); the collider stays where it was"),
        1);
}

TEST_F(ColliderTest, InstantiatedCopiesTakePartAndTemplatesDoNot) {
    GameObject& crate = world.CreateTemplate("Crate");
    crate.AddComponent<BoxCollider>().size = glm::vec3(2.0f);
    Step();
    EXPECT_FALSE(Probe().has_value());
    // No Step follows, so a ray must find the copy as soon as it is made. Its size of 2 carries
    // over from the template, which puts the face at x = -1.
    world.Instantiate(crate, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    EXPECT_NEAR(ProbeDistance(), 9.0f, 1e-3f);
}

// Types and fields are looked up by name, so a renamed one fails here. Collider is registered as a
// base but cannot be created itself.
TEST_F(ColliderTest, PhysicsTypesAreRegisteredWithTheirFields) {
    const TypeRegistry& registry = TypeRegistry::Global();
    struct Expected {
        const char* type;
        std::vector<const char*> fields;
    };
    for (const Expected& expected :
         std::vector<Expected>{{"BoxCollider", {"center", "isTrigger", "size"}},
                               {"SphereCollider", {"center", "isTrigger", "radius"}},
                               {"CapsuleCollider", {"center", "isTrigger", "radius", "height"}},
                               {"Rigidbody", {"mass", "useGravity", "isKinematic"}},
                               {"CharacterMover", {"stepOffset", "slopeLimit", "skinWidth"}}}) {
        const TypeInfo* info = registry.Find(expected.type);
        ASSERT_NE(info, nullptr) << expected.type;
        EXPECT_TRUE(info->CanCreate()) << expected.type;
        for (const char* field : expected.fields) {
            EXPECT_NE(info->FindField(field), nullptr) << expected.type << "." << field;
        }
    }
    EXPECT_TRUE(registry.Find("SphereCollider")->IsA("Collider"));
    EXPECT_FALSE(registry.Find("Collider")->CanCreate());
}

// The capture is made first so that it receives the refusal. Switching off (13, 2) must also show
// as (2, 13), and the mask of 13 then holds every layer bit but bit 2. Layer 32 is refused with a
// log line, and asking about layer -1 gives false.
TEST(LayerCollisionMatrixTest, IsSymmetricAllOnByDefaultAndRefusesUnknownLayers) {
    LogCapture log;
    LayerCollisionMatrix matrix;
    EXPECT_TRUE(matrix.Collides(0, 31));
    matrix.Set(13, 2, false);
    EXPECT_FALSE(matrix.Collides(2, 13));
    EXPECT_EQ(matrix.MaskOf(13), allLayers & ~LayerBit(2));
    matrix.Set(13, 32, false);
    EXPECT_TRUE(log.Contains("layer collision (13, 32) refused: layers run from 0 to 31"));
    EXPECT_FALSE(matrix.Collides(-1, 0));
}

}  // namespace
}  // namespace horde::test
