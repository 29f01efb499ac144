#include <cctype>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/GjkReference.h"
#include "engine/physics/VolumeOverlap.h"

namespace horde::test {
namespace {

using Kind = ColliderShape::Kind;

const float root2 = std::sqrt(2.0f);
const float root3 = std::sqrt(3.0f);

glm::mat3 Turn(float degrees, glm::vec3 axis) {
    return glm::mat3_cast(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
}

const glm::mat3 level(1.0f);
const glm::mat3 alongX = Turn(90, {0, 0, 1});  // a capsule's Y axis turned onto X
const glm::mat3 alongZ = Turn(90, {1, 0, 0});

/// The turn that points `from` (unit) along `to` (unit).
glm::mat3 Aim(glm::vec3 from, glm::vec3 to) {
    return glm::mat3_cast(glm::normalize(glm::quat(1.0f + glm::dot(from, to), glm::cross(from, to))));
}

const glm::mat3 tilted = Turn(33, {1, 2, 3});

/// A cube's corner (1, 1, 1) turned to face -X.
const glm::mat3 cornerFirst = Aim(glm::normalize(glm::vec3(1, 1, 1)), {-1, 0, 0});

PlacedVolume Box(glm::vec3 halfExtents, glm::vec3 centre = glm::vec3(0.0f), const glm::mat3& axes = level) {
    return PlacedVolume::Box(halfExtents, centre, axes);
}
PlacedVolume Sphere(float radius, glm::vec3 centre = glm::vec3(0.0f)) {
    return PlacedVolume::Sphere(radius, centre);
}
PlacedVolume Capsule(float radius, float halfSegment, glm::vec3 centre = glm::vec3(0.0f),
                     const glm::mat3& axes = level) {
    return PlacedVolume::Capsule(radius, halfSegment, centre, axes);
}

struct OverlapCase {
    const char* name;
    PlacedVolume a;
    PlacedVolume b;
    bool overlap;
};

class ExactOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ExactOverlap, GivesTheExpectedAnswerInEitherOrder) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(VolumesOverlap(c.a, c.b), c.overlap);
    EXPECT_EQ(VolumesOverlap(c.b, c.a), c.overlap);
}

std::string CaseName(const ::testing::TestParamInfo<OverlapCase>& info) {
    std::string name;
    for (const char* p = info.param.name; *p != '\0'; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    }
    return name;
}

// A radius 1 sphere at the origin.
INSTANTIATE_TEST_SUITE_P(
    SphereSphere, ExactOverlap,
    ::testing::Values(OverlapCase{"apart", Sphere(1), Sphere(0.5f, {1.6f, 0, 0}), false},
                      OverlapCase{"touching", Sphere(1), Sphere(0.5f, {1.5f, 0, 0}), true},
                      OverlapCase{"overlapping diagonally", Sphere(1), Sphere(0.5f, {0.8f, 0.8f, 0.6f}),
                                  true},
                      OverlapCase{"inside", Sphere(1), Sphere(0.2f, {0.1f, 0, 0}), true}),
    CaseName);

// An upright capsule of radius 0.5 whose caps' centres are at y = -1 and 1.
INSTANTIATE_TEST_SUITE_P(
    SphereCapsule, ExactOverlap,
    ::testing::Values(
        OverlapCase{"beside the middle, apart", Capsule(0.5f, 1), Sphere(0.5f, {1.1f, 0, 0}), false},
        OverlapCase{"beside the middle, touching", Capsule(0.5f, 1), Sphere(0.5f, {1.0f, 0, 0}), true},
        OverlapCase{"above the cap, apart", Capsule(0.5f, 1), Sphere(0.5f, {0, 2.05f, 0}), false},
        OverlapCase{"above the cap, overlapping", Capsule(0.5f, 1), Sphere(0.5f, {0, 1.9f, 0}), true},
        OverlapCase{"by the cap's rim, overlapping", Capsule(0.5f, 1), Sphere(0.5f, {0.6f, 1.6f, 0}), true},
        // Within the capsule's bounding cylinder, but past its round cap.
        OverlapCase{"by the cap's rim, apart", Capsule(0.5f, 1), Sphere(0.5f, {0.75f, 1.75f, 0}), false},
        OverlapCase{"turned onto X, at its end", Capsule(0.5f, 1, {}, alongX), Sphere(0.5f, {1.9f, 0, 0}),
                    true},
        OverlapCase{"turned onto X, above it", Capsule(0.5f, 1, {}, alongX), Sphere(0.5f, {0, 1.1f, 0}),
                    false},
        OverlapCase{"deep inside", Capsule(0.5f, 1), Sphere(0.1f, {0, 0.7f, 0}), true}),
    CaseName);

// Capsules of radius 0.5 whose caps' centres are 2 apart.
INSTANTIATE_TEST_SUITE_P(
    CapsuleCapsule, ExactOverlap,
    ::testing::Values(
        OverlapCase{"parallel side by side, apart", Capsule(0.5f, 1), Capsule(0.5f, 1, {1.01f, 0, 0}), false},
        OverlapCase{"parallel side by side, overlapping", Capsule(0.5f, 1), Capsule(0.5f, 1, {0.99f, 0, 0}),
                    true},
        OverlapCase{"parallel, staggered end to end, apart", Capsule(0.5f, 1),
                    Capsule(0.5f, 1, {0.5f, 2.9f, 0}), false},
        OverlapCase{"parallel, staggered end to end, overlapping", Capsule(0.5f, 1),
                    Capsule(0.5f, 1, {0.5f, 2.7f, 0}), true},
        OverlapCase{"in line, caps touching", Capsule(0.5f, 1), Capsule(0.5f, 1, {0, 3.0f, 0}), true},
        OverlapCase{"crossed, apart", Capsule(0.5f, 1), Capsule(0.5f, 1, {0, 0, 1.05f}, alongX), false},
        OverlapCase{"crossed, overlapping", Capsule(0.5f, 1), Capsule(0.5f, 1, {0, 0, 0.95f}, alongX), true},
        OverlapCase{"end of one by the end of the other, apart", Capsule(0.5f, 1),
                    Capsule(0.5f, 1, {2.05f, 1.2f, 0}, alongX), false},
        OverlapCase{"end of one by the end of the other, overlapping", Capsule(0.5f, 1),
                    Capsule(0.5f, 1, {1.9f, 1.2f, 0}, alongX), true},
        // Skew lines 0.85 apart, the nearest points inside both segments.
        OverlapCase{"skew, overlapping", Capsule(0.5f, 1),
                    Capsule(0.5f, 1, {0, 0.3f, 1.2f}, Turn(90, {1, 0, -1})), true},
        OverlapCase{"skew, apart", Capsule(0.4f, 1), Capsule(0.4f, 1, {0, 0.3f, 1.2f}, Turn(90, {1, 0, -1})),
                    false},
        OverlapCase{"as short as spheres", Capsule(0.5f, 0), Capsule(0.5f, 0, {0.6f, 0.6f, 0}), true}),
    CaseName);

// A box 2 x 1 x 4 at the origin, or a turned cube of half size 1.
INSTANTIATE_TEST_SUITE_P(
    BoxSphere, ExactOverlap,
    ::testing::Values(
        OverlapCase{"off a face, apart", Box({1, 0.5f, 2}), Sphere(0.5f, {1.6f, 0, 0}), false},
        OverlapCase{"off a face, touching", Box({1, 0.5f, 2}), Sphere(0.5f, {1.5f, 0, 0}), true},
        OverlapCase{"by an edge, overlapping", Box({1, 0.5f, 2}), Sphere(0.5f, {1.3f, 0.8f, 0}), true},
        // Within the box grown by the radius, but past its edge.
        OverlapCase{"by an edge, apart", Box({1, 0.5f, 2}), Sphere(0.5f, {1.4f, 0.9f, 0}), false},
        OverlapCase{"by a corner, apart", Box({1, 0.5f, 2}), Sphere(0.5f, {1.3f, 0.8f, 2.3f}), false},
        OverlapCase{"by a corner, overlapping", Box({1, 0.5f, 2}), Sphere(0.5f, {1.25f, 0.75f, 2.25f}), true},
        OverlapCase{"deep inside", Box({1, 0.5f, 2}), Sphere(0.1f, {0.3f, 0, -1}), true},
        OverlapCase{"turned cube, its edge reaching out", Box({1, 1, 1}, {}, Turn(45, {0, 1, 0})),
                    Sphere(0.5f, {1.6f, 0, 0}), true},
        OverlapCase{"turned cube, its face drawn back", Box({1, 1, 1}, {}, Turn(45, {0, 1, 0})),
                    Sphere(0.5f, {1.3f, 0, 1.3f}), false}),
    CaseName);

// Cubes of half size 1, one at the origin, or a thin plate.
INSTANTIATE_TEST_SUITE_P(
    BoxBox, ExactOverlap,
    ::testing::Values(
        OverlapCase{"face to face, apart", Box({1, 1, 1}), Box({1, 1, 1}, {2.01f, 0, 0}), false},
        OverlapCase{"face to face, touching", Box({1, 1, 1}), Box({1, 1, 1}, {2, 0.5f, 0}), true},
        OverlapCase{"corner to corner, touching", Box({1, 1, 1}), Box({1, 1, 1}, {2, 2, 2}), true},
        OverlapCase{"corner to corner, apart", Box({1, 1, 1}), Box({1, 1, 1}, {2.01f, 2, 2}), false},
        OverlapCase{"one inside the other", Box({1, 1, 1}),
                    Box({0.2f, 0.3f, 0.1f}, {0.2f, 0, 0}, Turn(30, {1, 2, 3})), true},
        OverlapCase{"edge to face, apart", Box({1, 1, 1}),
                    Box({1, 1, 1}, {1 + root2 + 0.01f, 0, 0}, Turn(45, {0, 1, 0})), false},
        OverlapCase{"edge to face, overlapping", Box({1, 1, 1}),
                    Box({1, 1, 1}, {1 + root2 - 0.01f, 0, 0}, Turn(45, {0, 1, 0})), true},
        OverlapCase{"vertex to face, apart", Box({1, 1, 1}),
                    Box({1, 1, 1}, {1 + root3 + 0.01f, 0, 0}, cornerFirst), false},
        OverlapCase{"vertex to face, overlapping", Box({1, 1, 1}),
                    Box({1, 1, 1}, {1 + root3 - 0.01f, 0, 0}, cornerFirst), true},
        // Crossed edges, 2 root 2 apart when they touch: only the axis across both edges parts them.
        OverlapCase{"edge to crossed edge, apart", Box({1, 1, 1}, {}, Turn(45, {0, 1, 0})),
                    Box({1, 1, 1}, {2 * root2 + 0.01f, 0, 0}, Turn(45, {0, 0, 1})), false},
        OverlapCase{"edge to crossed edge, overlapping", Box({1, 1, 1}, {}, Turn(45, {0, 1, 0})),
                    Box({1, 1, 1}, {2 * root2 - 0.01f, 0, 0}, Turn(45, {0, 0, 1})), true},
        // Turned a quarter from each other, so that their edges are parallel: the cross products of
        // those edges are rounding noise, which must not part boxes that overlap.
        OverlapCase{"parallel edges, overlapping", Box({1, 1, 1}, {}, tilted),
                    Box({1, 1, 1}, tilted* glm::vec3(1.9f, 1.9f, 1.9f), tilted* Turn(90, {0, 1, 0})), true},
        OverlapCase{"parallel edges, apart", Box({1, 1, 1}, {}, tilted),
                    Box({1, 1, 1}, tilted* glm::vec3(1.9f, 2.05f, 1.9f), tilted* Turn(90, {0, 1, 0})), false},
        OverlapCase{"a thin plate under a crate, touching", Box({5, 0.05f, 5}),
                    Box({0.3f, 0.3f, 0.3f}, {4, 0.35f, -4}), true},
        OverlapCase{"a thin plate under a crate, apart", Box({5, 0.05f, 5}),
                    Box({0.3f, 0.3f, 0.3f}, {4, 0.36f, -4}), false}),
    CaseName);

// A box 2 x 1 x 2 at the origin, or a cube of half size 1.
INSTANTIATE_TEST_SUITE_P(
    BoxCapsule, ExactOverlap,
    ::testing::Values(
        OverlapCase{"standing on top, touching", Box({1, 0.5f, 1}), Capsule(0.5f, 0.5f, {0.3f, 1.5f, 0}),
                    true},
        OverlapCase{"standing above, apart", Box({1, 0.5f, 1}), Capsule(0.5f, 0.5f, {0.3f, 1.51f, 0}), false},
        OverlapCase{"lying along an edge, apart", Box({1, 0.5f, 1}),
                    Capsule(0.5f, 2, {1.4f, 0.9f, 0}, alongZ), false},
        OverlapCase{"lying along an edge, overlapping", Box({1, 0.5f, 1}),
                    Capsule(0.5f, 2, {1.3f, 0.8f, 0}, alongZ), true},
        // Nearest the corner in the middle of its segment, its ends far from the box.
        OverlapCase{"across a corner, apart", Box({1, 1, 1}),
                    Capsule(0.5f, 2, {1.3f, 1.3f, 1.3f}, Turn(45, {0, 0, 1})), false},
        OverlapCase{"across a corner, overlapping", Box({1, 1, 1}),
                    Capsule(0.55f, 2, {1.3f, 1.3f, 1.3f}, Turn(45, {0, 0, 1})), true},
        OverlapCase{"through the box, both ends outside", Box({1, 1, 1}),
                    Capsule(0.1f, 3, {0, 0.5f, 0.5f}, alongX), true},
        OverlapCase{"deep inside", Box({1, 1, 1}), Capsule(0.2f, 0.3f, {0.1f, 0.2f, 0}), true},
        OverlapCase{"beside a turned box's edge, apart", Box({1, 1, 1}, {}, Turn(45, {0, 1, 0})),
                    Capsule(0.5f, 1, {root2 + 0.51f, 0, 0}), false},
        OverlapCase{"beside a turned box's edge, overlapping", Box({1, 1, 1}, {}, Turn(45, {0, 1, 0})),
                    Capsule(0.5f, 1, {root2 + 0.49f, 0, 0}), true},
        OverlapCase{"tilted over an edge, overlapping", Box({1, 0.5f, 1}),
                    Capsule(0.3f, 1, {1.4f, 1.2f, 0}, Turn(-40, {0, 0, 1})), true}),
    CaseName);

// ---- Against Bullet's GJK on random pairs ----------------------------------------------------------

/// Cases nearer the boundary than this are left out: GJK's answers are not that exact.
constexpr float tolerance = 0.01f;

PlacedVolume RandomVolume(std::mt19937& random, Kind kind) {
    std::uniform_real_distribution<float> size(0.05f, 2.0f);
    std::uniform_real_distribution<float> place(-2.0f, 2.0f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> quarter(0, 3);
    const glm::vec3 centre(place(random), place(random), place(random));
    glm::mat3 axes;
    if (quarter(random) == 0) {
        // Quarter turns: edges parallel to the other shape's.
        axes = Turn(90.0f * quarter(random), {1, 0, 0}) * Turn(90.0f * quarter(random), {0, 1, 0});
    } else {
        const glm::quat q = glm::normalize(glm::quat(unit(random), unit(random), unit(random), unit(random)));
        axes = glm::mat3_cast(q);
    }
    switch (kind) {
        case Kind::Box:
            return Box({size(random), size(random), size(random)}, centre, axes);
        case Kind::Sphere:
            return Sphere(size(random), centre);
        case Kind::Capsule:
            return Capsule(size(random), quarter(random) == 0 ? 0.0f : size(random), centre, axes);
    }
    return {};
}

std::string Describe(const PlacedVolume& v) {
    const glm::mat3& m = v.axes;
    char text[320];
    std::snprintf(text, sizeof text,
                  "kind %d, half extents (%g, %g, %g), radius %g, half segment %g, centre (%g, %g, %g), "
                  "axes (%g, %g, %g) (%g, %g, %g) (%g, %g, %g)",
                  static_cast<int>(v.kind), v.halfExtents.x, v.halfExtents.y, v.halfExtents.z, v.radius,
                  v.halfSegment, v.centre.x, v.centre.y, v.centre.z, m[0].x, m[0].y, m[0].z, m[1].x, m[1].y,
                  m[1].z, m[2].x, m[2].y, m[2].z);
    return text;
}

struct KindPair {
    const char* name;
    Kind a;
    Kind b;
};

class AgainstGjk : public ::testing::TestWithParam<KindPair> {};

// Random pairs, a quarter of them with edges parallel, about half overlapping: a wrong axis, a
// missing case or a swapped frame disagrees with GJK on many of them.
TEST_P(AgainstGjk, AgreesWithGjkAwayFromTheBoundary) {
    std::mt19937 random(1234);
    constexpr int pairs = 20000;
    int compared = 0;
    int overlapping = 0;
    int disagreements = 0;
    for (int i = 0; i < pairs; ++i) {
        const PlacedVolume a = RandomVolume(random, GetParam().a);
        const PlacedVolume b = RandomVolume(random, GetParam().b);
        const std::optional<float> separation = GjkReference(a, b).Separation();
        if (!separation || std::abs(*separation) <= tolerance) {
            continue;
        }
        ++compared;
        const bool expected = *separation < 0.0f;
        overlapping += expected ? 1 : 0;
        if (VolumesOverlap(a, b) != expected && ++disagreements <= 5) {
            ADD_FAILURE() << "GJK finds them " << *separation << " apart, VolumesOverlap says "
                          << (expected ? "apart" : "overlapping") << "\n  a: " << Describe(a)
                          << "\n  b: " << Describe(b);
        }
    }
    EXPECT_EQ(disagreements, 0);
    // The comparison means something only when it covers both answers.
    EXPECT_GT(compared, pairs * 9 / 10);
    EXPECT_GT(overlapping, compared / 5);
    EXPECT_LT(overlapping, compared * 4 / 5);
}

INSTANTIATE_TEST_SUITE_P(Pairs, AgainstGjk,
                         ::testing::Values(KindPair{"SphereSphere", Kind::Sphere, Kind::Sphere},
                                           KindPair{"SphereCapsule", Kind::Sphere, Kind::Capsule},
                                           KindPair{"CapsuleCapsule", Kind::Capsule, Kind::Capsule},
                                           KindPair{"BoxSphere", Kind::Box, Kind::Sphere},
                                           KindPair{"BoxBox", Kind::Box, Kind::Box},
                                           KindPair{"BoxCapsule", Kind::Box, Kind::Capsule}),
                         [](const ::testing::TestParamInfo<KindPair>& pair) { return pair.param.name; });

// The segment-box distance itself, where a wrong piece or clamp shows as a wrong number.
TEST(SegmentBoxDistance, IsTheLeastDistanceOfAnyPointOfTheSegment) {
    const glm::vec3 cube(1.0f);
    struct Case {
        glm::vec3 p0;
        glm::vec3 p1;
        float distance;
    };
    const Case cases[] = {
        {{2, 0, 0}, {3, 0, 0}, 1.0f},                    // off a face, end nearest
        {{2, -5, 0}, {2, 5, 0}, 1.0f},                   // passing a face, middle nearest
        {{3, 3, 0}, {-1, 5, 0}, std::sqrt(7.2f)},        // past an edge: nearest (2.2, 3.4), to (1, 1)
        {{2, 2, -3}, {2, 2, 3}, root2},                  // along an edge
        {{3, 0, 2}, {0, 3, 2}, std::sqrt(1.5f)},         // across a corner: (1.5, 1.5, 2) to (1, 1, 1)
        {{-3, 0.5f, 0.5f}, {3, 0.5f, 0.5f}, 0.0f},       // through
        {{0.2f, 0.2f, 0.2f}, {0.3f, 0.3f, 0.3f}, 0.0f},  // inside
        {{4, 1, 1}, {4, 1, 1}, 3.0f},                    // a point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from (" << c.p0.x << ", " << c.p0.y << ", " << c.p0.z << ") to ("
                                        << c.p1.x << ", " << c.p1.y << ", " << c.p1.z << ")");
        EXPECT_NEAR(std::sqrt(SegmentBoxDistance2(c.p0, c.p1, cube)), c.distance, 1e-5f);
        EXPECT_NEAR(std::sqrt(SegmentBoxDistance2(c.p1, c.p0, cube)), c.distance, 1e-5f);
    }
}

// ---- Through the physics world: sizes and turns as colliders give them -------------------------

class ScaledColliderOverlap : public PhysicsFixture {};

TEST_F(ScaledColliderOverlap, QueriesSeeTheShapeTheObjectsScaleAndTurnMake) {
    // A 1 m box stretched to 4 m along X and turned a quarter about Y: 4 m along Z.
    GameObject& plank = Object("Plank", glm::vec3(0, 0, 0));
    plank.transform().SetLocalScale(glm::vec3(4, 1, 1));
    plank.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    Box(plank, glm::vec3(1.0f));
    // A capsule 2 m high, radius 0.5, scaled 2 along Y: 4 m high, its caps' centres at y = 11.5 and 8.5.
    GameObject& post = Object("Post", glm::vec3(0, 10, 0));
    post.transform().SetLocalScale(glm::vec3(1, 2, 1));
    auto& capsule = post.AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 2.0f;
    physics.SyncTransforms();

    struct Probe {
        glm::vec3 centre;
        float radius;
        std::vector<std::string> found;
    };
    const Probe probes[] = {
        {{0, 0, 2.3f}, 0.4f, {"Plank"}},  // past where the unturned plank would end
        {{2.3f, 0, 0}, 0.4f, {}},         // where the unturned plank would reach
        {{0, 12.3f, 0}, 0.4f, {"Post"}},  // over the top cap of the stretched capsule
        {{0, 12.45f, 0}, 0.4f, {}},      {{0.85f, 9, 0}, 0.4f, {"Post"}},  // beside it
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(testing::Message() << "probe at (" << probe.centre.x << ", " << probe.centre.y << ", "
                                        << probe.centre.z << ")");
        std::vector<std::string> names;
        for (const Collider* collider : physics.OverlapSphere(probe.centre, probe.radius)) {
            names.push_back(collider->gameObject().GetName());
        }
        EXPECT_EQ(names, probe.found);
    }
}

}  // namespace
}  // namespace horde::test
