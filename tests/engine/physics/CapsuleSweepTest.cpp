/*
 * Checks the capsule sweep in two ways: against contacts worked out by hand, and against Bullet's
 * convex cast on random shapes from a fixed seed. Both go through one helper that splits the
 * moving capsule into its core and radius and sweeps it at a posed target. The hand-made cases pin
 * down fractions, normals and points, including starts in contact and near misses. The random ones
 * hold Bullet's result between sweeps of a slightly thicker and a slightly thinner capsule.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/BulletSweep.h"
#include "engine/physics/CapsuleSweep.h"

namespace horde::test {
namespace {

constexpr glm::vec3 up{0.0f, 1.0f, 0.0f};
constexpr glm::quat upright{1.0f, 0.0f, 0.0f, 0.0f};

// Takes half extents: Box({5, 0.5f, 5}) centred at y = -0.5 reaches from y = -1 to y = 0.
ColliderShape Box(glm::vec3 halfExtents) {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.halfExtents = halfExtents;
    return shape;
}

ColliderShape Sphere(float radius) {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.radius = radius;
    return shape;
}

// The height counts both caps. Radius 0.5 and height 2 leave a core of 2 - 2 * 0.5 = 1 m between
// the cap centres; height 1 leaves none, which makes the capsule a ball.
ColliderShape Capsule(float radius, float height) {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.radius = radius;
    shape.height = height;
    return shape;
}

// Turning `up` by the mover's rotation gives the capsule's long axis in the world, and the radius
// goes in apart from the core. The mover must be a capsule; the target may be a box, a sphere or a
// capsule. An empty result is a miss.
std::optional<CapsuleSweep::Contact> Sweep(const PosedShape& mover, glm::vec3 motion,
                                           const PosedShape& target) {
    const CapsuleSweep sweep(CapsuleSweep::CoreOf(mover.shape, mover.position, mover.rotation * up),
                             mover.shape.radius, motion);
    return sweep.Against(target.shape, target.position, glm::mat3_cast(target.rotation));
}

/// The 2 m capsule of radius 0.5 a character has, upright at `centre`.
PosedShape Character(glm::vec3 centre) {
    return {Capsule(0.5f, 2.0f), centre, upright};
}

// A miss needs only the first five members, so the rest have defaults. The normal points from the
// target towards the mover. The point is left empty where the shapes meet along a line, or start
// with the core inside the target, because no single point is then the right answer.
struct ExactCase {
    std::string name;
    PosedShape mover;
    glm::vec3 motion;
    PosedShape target;
    bool hits;
    float fraction = 0.0f;
    glm::vec3 normal{0.0f};
    std::optional<glm::vec3> point = std::nullopt;  ///< where the contact is one point
};

const float root2 = std::sqrt(2.0f);
const float root3 = std::sqrt(3.0f);
/// A unit box turned 45° about z: its top edge runs along z at y = √2.
const glm::quat edgeUp = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
/// A unit box turned so that its corner (1, 1, 1) points straight up, at y = √3.
const glm::quat cornerUp =
    glm::angleAxis(std::acos(1.0f / std::sqrt(3.0f)), glm::normalize(glm::cross(glm::vec3(1.0f), up)));
/// A capsule lying along z.
const glm::quat lyingAlongZ = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));

std::vector<ExactCase> ExactCases() {
    // The graze past a box's vertical edge with 0.1 mm of overlap: the side meets the edge when
    // dx² + 0.4999² = 0.5².
    const float grazeX = 1.5f - std::sqrt(0.25f - 0.4999f * 0.4999f);
    // The edge is at x = 1.5, z = 0.9999 - 0.5 = 0.4999, and the capsule's axis travels along z =
    // 0. They are 0.5 apart once the axis reaches x = 1.49, a fraction of about 0.3725 of the 4 m
    // motion. The normal runs from the edge to the axis, almost straight along -z.
    const glm::vec3 grazeNormal = glm::normalize(glm::vec3(grazeX - 1.5f, 0.0f, -0.4999f));
    // DropsBesideATurnedBoxsEdge shows the method: the lower cap's centre starts at (0.3, 2.5) and
    // touches the edge at (0, √2) when 0.3² + h² = 0.5², so h = 0.4, the fraction is (2.5 - 1.814)
    // / 2 = 0.343 and the normal is (0.3, 0.4) / 0.5. The cases also fix the rules at the limits:
    // a start in contact that moves inwards hits at fraction 0, but one with no motion is a miss.
    return {
        {"DropsOntoABox",
         Character({0, 2, 0}),
         {0, -2, 0},
         {Box({5, 0.5f, 5}), {0, -0.5f, 0}, upright},
         true,
         0.5f,
         up,
         glm::vec3(0, 0, 0)},
        {"DropsOntoATurnedBoxsEdge",
         Character({0, 3, 0}),
         {0, -2, 0},
         {Box({1, 1, 1}), {0, 0, 0}, edgeUp},
         true,
         (2.5f - (root2 + 0.5f)) / 2.0f,
         up,
         glm::vec3(0, root2, 0)},
        {"DropsBesideATurnedBoxsEdge",
         Character({0.3f, 3, 0}),
         {0, -2, 0},
         {Box({1, 1, 1}), {0, 0, 0}, edgeUp},
         true,
         (2.5f - (root2 + 0.4f)) / 2.0f,
         {0.6f, 0.8f, 0},
         glm::vec3(0, root2, 0)},
        {"DropsOntoATurnedBoxsCorner",
         Character({0, 3, 0}),
         {0, -2, 0},
         {Box({1, 1, 1}), {0, 0, 0}, cornerUp},
         true,
         (2.5f - (root3 + 0.5f)) / 2.0f,
         up,
         glm::vec3(0, root3, 0)},
        {"RunsAlongAWall",
         Character({0, 1, 0}),
         {0, 0, 3},
         {Box({0.5f, 2, 5}), {1.5f, 1, 0}, upright},
         false},
        {"RunsIntoAWall",
         Character({0, 1, 0}),
         {1, 0, 1},
         {Box({0.5f, 2, 5}), {1.5f, 1, 0}, upright},
         true,
         0.5f,
         {-1, 0, 0}},
        {"TiltedRunsIntoAWall",
         {Capsule(0.5f, 2.0f), {0, 1, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1))},
         {2, 0, 0},
         {Box({0.5f, 2, 5}), {2.5f, 1, 0}, upright},
         true,
         0.5f,
         {-1, 0, 0},
         glm::vec3(2, 1, 0)},
        {"HitsASphereHeadOn",
         Character({0, 1, 0}),
         {3, 0, 0},
         {Sphere(0.5f), {2, 1, 0}, upright},
         true,
         1.0f / 3.0f,
         {-1, 0, 0},
         glm::vec3(1.5f, 1, 0)},
        {"HitsASphereWithItsTop",
         Character({0, 1, 0}),
         {3, 0, 0},
         {Sphere(0.5f), {3, 2.2f, 0}, upright},
         true,
         (3.0f - std::sqrt(0.51f)) / 3.0f,
         glm::normalize(glm::vec3(-std::sqrt(0.51f), -0.7f, 0)),
         glm::vec3(3.0f - 0.5f * std::sqrt(0.51f), 1.85f, 0)},
        {"HitsACrossingCapsuleSideOn",
         Character({0, 1, 0}),
         {3, 0, 0},
         {Capsule(0.25f, 3.0f), {2, 1, 0}, lyingAlongZ},
         true,
         1.25f / 3.0f,
         {-1, 0, 0},
         glm::vec3(1.75f, 1, 0)},
        {"HitsAParallelCapsule",
         Character({0, 1, 0}),
         {3, 0, 0},
         {Capsule(0.25f, 3.0f), {2, 1.2f, 0}, upright},
         true,
         1.25f / 3.0f,
         {-1, 0, 0}},
        {"HitsACapsuleEndOn",
         Character({0, 1, 0}),
         {0, 3, 0},
         {Capsule(0.25f, 1.0f), {0, 3.5f, 0}, upright},
         true,
         1.0f / 3.0f,
         {0, -1, 0},
         glm::vec3(0, 3, 0)},
        {"StartsRestingOnABox",
         Character({0, 1, 0}),
         {0, -1, 0},
         {Box({5, 0.5f, 5}), {0, -0.5f, 0}, upright},
         true,
         0.0f,
         up,
         glm::vec3(0, 0, 0)},
        {"StartsSunkIntoABox",
         Character({0, 0.99f, 0}),
         {0, -1, 0},
         {Box({5, 0.5f, 5}), {0, -0.5f, 0}, upright},
         true,
         0.0f,
         up,
         glm::vec3(0, 0, 0)},
        {"StartsWithItsCoreInABox",
         Character({0, 0.2f, 0}),
         {0, -1, 0},
         {Box({5, 0.5f, 5}), {0, -0.5f, 0}, upright},
         true,
         0.0f,
         up},
        {"StartsTouchingASphere",
         Character({0, 1, 0}),
         {1, 0, 0},
         {Sphere(0.5f), {1, 1, 0}, upright},
         true,
         0.0f,
         {-1, 0, 0},
         glm::vec3(0.5f, 1, 0)},
        {"MissesASphereByAHair",
         Character({0, 1, 0}),
         {3, 0, 0},
         {Sphere(0.5f), {2, 1, 1.0001f}, upright},
         false},
        {"MissesABoxByAHair",
         Character({0, 1, 0}),
         {4, 0, 0},
         {Box({0.5f, 0.5f, 0.5f}), {2, 1, 1.0001f}, upright},
         false},
        {"GrazesABoxsEdge",
         Character({0, 1, 0}),
         {4, 0, 0},
         {Box({0.5f, 0.5f, 0.5f}), {2, 1, 0.9999f}, upright},
         true,
         grazeX / 4.0f,
         grazeNormal},
        {"DoesNotMove", Character({0, 1, 0}), {0, 0, 0}, {Box({5, 0.5f, 5}), {0, -0.5f, 0}, upright}, false},
        {"StopsShortOfABox",
         Character({0, 2, 0}),
         {0, -0.9f, 0},
         {Box({5, 0.5f, 5}), {0, -0.5f, 0}, upright},
         false},
        {"MovesAwayFromABox",
         Character({0, 2, 0}),
         {0, 1, 0},
         {Box({5, 0.5f, 5}), {0, -0.5f, 0}, upright},
         false},
        {"ARoundCapsuleDropsOntoABox",
         {Capsule(0.5f, 1.0f), {0, 2, 0}, upright},
         {0, -2, 0},
         {Box({5, 0.5f, 5}), {0, -0.5f, 0}, upright},
         true,
         0.75f,
         up,
         glm::vec3(0, 0, 0)},
    };
}

class ExactSweeps : public ::testing::TestWithParam<ExactCase> {};

// The hit flag is asserted first, because the later lines read the contact and it is empty on a
// miss.
TEST_P(ExactSweeps, MeetTheShapeWhereTheGeometrySays) {
    const ExactCase& c = GetParam();
    const auto contact = Sweep(c.mover, c.motion, c.target);
    ASSERT_EQ(contact.has_value(), c.hits);
    if (!c.hits) {
        return;
    }
    EXPECT_NEAR(contact->fraction, c.fraction, 1e-5f);
    // For unit normals the dot product is the cosine of the angle between them, so 1e-5 below 1
    // allows about 0.26°. A normal with the right direction but the wrong length fails too.
    EXPECT_NEAR(glm::dot(contact->normal, c.normal), 1.0f, 1e-5f)
        << contact->normal.x << ", " << contact->normal.y << ", " << contact->normal.z;
    if (c.point) {
        EXPECT_NEAR(glm::distance(contact->point, *c.point), 0.0f, 1e-4f)
            << contact->point.x << ", " << contact->point.y << ", " << contact->point.z;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExactSweeps, ::testing::ValuesIn(ExactCases()),
                         [](const ::testing::TestParamInfo<ExactCase>& tested) { return tested.param.name; });

// ---- Against Bullet's convex cast ---------------------------------------------------------------

glm::quat RandomRotation(std::mt19937& random) {
    // Four independent normal values, scaled to unit length, give evenly spread rotations. The
    // order in which the arguments are drawn is left to the compiler, so the same seed may give
    // other rotations on another one.
    std::normal_distribution<float> normal;
    return glm::normalize(glm::quat(normal(random), normal(random), normal(random), normal(random)));
}

glm::vec3 RandomVector(std::mt19937& random, float low, float high) {
    std::uniform_real_distribution<float> value(low, high);
    return {value(random), value(random), value(random)};
}

PosedShape RandomTarget(std::mt19937& random, ColliderShape::Kind kind) {
    std::uniform_real_distribution<float> size(0.1f, 2.0f);
    switch (kind) {
        case ColliderShape::Kind::Box:
            return {Box(RandomVector(random, 0.05f, 3.0f)), RandomVector(random, -1, 1),
                    RandomRotation(random)};
        case ColliderShape::Kind::Sphere:
            return {Sphere(size(random)), RandomVector(random, -1, 1), upright};
        case ColliderShape::Kind::Capsule: {
            const float radius = size(random);
            // The height is the diameter plus at least 0.2 m, so a core remains between the caps
            // whatever the radius.
            return {Capsule(radius, 2.0f * radius + 2.0f * size(random)), RandomVector(random, -1, 1),
                    RandomRotation(random)};
        }
    }
    return {};
}

/// The same capsule `slack` thicker all round (thinner when negative).
PosedShape Thickened(const PosedShape& capsule, float slack) {
    // The height changes by twice the slack, so height - 2 * radius stays the same and both
    // capsules share one core. With a slack of 0.0011, radius 0.5 and height 2 become 0.5011 and
    // 2.0022, and the core is still 1 m long.
    return {Capsule(capsule.shape.radius + slack, capsule.shape.height + 2.0f * slack), capsule.position,
            capsule.rotation};
}

class AgainstBullet : public ::testing::TestWithParam<ColliderShape::Kind> {};

// Bullet advances the capsule until its gap falls below 1 mm: it stops no later than the exact
// contact, and no earlier than the contact of the capsule 1.1 mm thicker; it counts a pass within
// 1 mm as a hit; when the motion only grazes the shape (|normal · direction| < 0.05) it may give up
// and miss. Boxes are sharp on both sides (margin 0). Where the approach is steep enough that 1 mm
// of gap is at most 3.3 mm of motion (|normal · direction| > 0.3), the normals must agree within 1°
// and the points within 1 cm.
TEST_P(AgainstBullet, AgreesWithBulletsConvexCastWithinItsTolerance) {
    // A fixed seed for each kind repeats the same samples on each run, so the sample number in a
    // failure can be traced again.
    std::mt19937 random(1234 + static_cast<int>(GetParam()));
    std::uniform_real_distribution<float> radius(0.2f, 0.8f);
    std::uniform_real_distribution<float> extra(0.0f, 2.0f);
    std::uniform_real_distribution<float> length(0.3f, 6.0f);
    int hits = 0;
    for (int sample = 0; sample < 3000; ++sample) {
        const float moverRadius = radius(random);
        const PosedShape mover{Capsule(moverRadius, 2.0f * moverRadius + extra(random)),
                               RandomVector(random, -4, 4), RandomRotation(random)};
        // Aim near the target so that most sweeps meet it.
        const PosedShape target = RandomTarget(random, GetParam());
        const glm::vec3 aim = target.position + RandomVector(random, -1.5f, 1.5f) - mover.position;
        const glm::vec3 motion = glm::normalize(aim) * length(random) * 2.0f;
        const float rounding = 1e-4f / glm::length(motion);  // float noise, as a fraction of the motion
        const auto exact = Sweep(mover, motion, target);
        const auto bullet = BulletSweep(mover, motion, target, 0.0f);
        // These two bracket Bullet's answer. The thicker capsule touches first and gives the
        // earliest fraction Bullet may report; the one 1 cm thinner touches last and gives the
        // latest.
        const auto thick = Sweep(Thickened(mover, 1.1e-3f), motion, target);
        const auto thin = Sweep(Thickened(mover, -1e-2f), motion, target);
        SCOPED_TRACE("sample " + std::to_string(sample));
        if (exact && bullet) {
            ++hits;
            // The thicker capsule contains the mover, so it must hit wherever the mover does. The
            // thinner one can slip past a shape the mover only grazes, and then there is no upper
            // bound to check.
            ASSERT_TRUE(thick.has_value());
            if (thin) {
                EXPECT_LE(bullet->fraction, thin->fraction + rounding);
            }
            EXPECT_GE(bullet->fraction, thick->fraction - rounding);
            // The normal faces the mover, so this negated dot product is the cosine of the angle
            // of approach: 1 head-on, 0 when sliding past. Sweeps that start in contact are left
            // out of the comparison of normals and points.
            if (-glm::dot(exact->normal, glm::normalize(motion)) > 0.3f && exact->fraction > 0.0f) {
                EXPECT_GT(glm::dot(exact->normal, bullet->normal), std::cos(glm::radians(1.0f)));
                EXPECT_LT(glm::distance(exact->point, bullet->point), 0.01f);
            }
        } else if (exact) {
            // A miss by Bullet is accepted only within about 3° of sliding along the surface, as
            // acos(0.05) is about 87°.
            EXPECT_LT(-glm::dot(exact->normal, glm::normalize(motion)), 0.05f) << "only the exact sweep hits";
        } else if (bullet) {
            EXPECT_TRUE(thick.has_value()) << "only Bullet hits, not even within its 1 mm";
        }
    }
    EXPECT_GT(hits, 1000);  // the samples must exercise hits, not only misses
}

INSTANTIATE_TEST_SUITE_P(Shapes, AgainstBullet,
                         ::testing::Values(ColliderShape::Kind::Box, ColliderShape::Kind::Sphere,
                                           ColliderShape::Kind::Capsule),
                         [](const ::testing::TestParamInfo<ColliderShape::Kind>& tested) {
                             switch (tested.param) {
                                 case ColliderShape::Kind::Box:
                                     return std::string("Box");
                                 case ColliderShape::Kind::Sphere:
                                     return std::string("Sphere");
                                 case ColliderShape::Kind::Capsule:
                                     return std::string("Capsule");
                             }
                             return std::string();
                         });

}  // namespace
}  // namespace horde::test
