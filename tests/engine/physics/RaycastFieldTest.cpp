/*
 * Checks the physics world's ray casts against a slow but simple reference. The fixture fills a
 * field with random colliders; for each random ray, `ExpectedHits` tests the colliders one by one
 * through `Enter`, which moves the ray into the shape's own frame and picks the box, sphere or
 * capsule formula. The test then asks `Raycast` for the nearest hit and `RaycastAll` for the whole
 * list, and compares both with the sorted reference. The reference takes its shapes from the
 * physics world itself, so the casts are under test here, not where colliders are placed.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"

namespace horde::test {
namespace {

using Vec = glm::dvec3;

/// Where a ray (unit `d`) from `o` enters a sphere, or nothing when it misses it or starts inside.
std::optional<double> EnterSphere(Vec o, Vec d, Vec centre, double radius) {
    const Vec offset = o - centre;
    const double c = glm::dot(offset, offset) - radius * radius;
    const double b = glm::dot(offset, d);
    const double discriminant = b * b - c;
    // `c` is zero or less when the origin is on or in the sphere, and `b` is zero or more when the
    // ray does not approach the centre. From 5 in front of the centre of a sphere of radius 2: b =
    // -5, c = 21, the discriminant is 4 and the entry is 5 - 2 = 3.
    if (c <= 0.0 || b >= 0.0 || discriminant < 0.0) {
        return std::nullopt;
    }
    return -b - std::sqrt(discriminant);
}

/// The same for a box of `half` extents about the origin, axis-aligned.
std::optional<double> EnterBox(Vec o, Vec d, Vec half) {
    double enter = -1e300;
    double leave = 1e300;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces cannot cross them: it misses when it runs outside
        // them, else the axis sets no limit. Dividing instead could give 0 / 0 for an origin level
        // with a face.
        if (d[i] == 0.0) {
            if (std::abs(o[i]) > half[i]) {
                return std::nullopt;
            }
            continue;
        }
        const double a = (-half[i] - o[i]) / d[i];
        const double b = (half[i] - o[i]) / d[i];
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    // The ray is in the box only while it is between all three pairs of faces, so from the last
    // entry to the first exit. A negative entry means that the origin is inside or the box lies
    // behind.
    if (enter > leave || enter < 0.0) {
        return std::nullopt;
    }
    return enter;
}

/// The same for a capsule round the segment from -`halfSegment` to +`halfSegment` on Y.
std::optional<double> EnterCapsule(Vec o, Vec d, double radius, double halfSegment) {
    const Vec nearestOnAxis(0.0, std::clamp(o.y, -halfSegment, halfSegment), 0.0);
    if (glm::length(o - nearestOnAxis) <= radius) {
        return std::nullopt;
    }
    std::optional<double> best;
    const double a = d.x * d.x + d.z * d.z;
    // The side is a cylinder without ends round Y, solved in x and z only. For a ray nearly along
    // Y `a` is too small to divide by, and only the caps can stop it.
    if (a > 1e-12) {
        const double b = o.x * d.x + o.z * d.z;
        const double c = o.x * o.x + o.z * o.z - radius * radius;
        const double discriminant = b * b - a * c;
        if (discriminant >= 0.0) {
            const double t = (-b - std::sqrt(discriminant)) / a;
            // Only the stretch between the cap centres belongs to the capsule; a crossing above or
            // below it is left to the cap spheres.
            if (t >= 0.0 && std::abs(o.y + t * d.y) <= halfSegment) {
                best = t;
            }
        }
    }
    for (const double capY : {-halfSegment, halfSegment}) {
        if (const auto t = EnterSphere(o, d, Vec(0.0, capY, 0.0), radius); t && (!best || *t < *best)) {
            best = t;
        }
    }
    return best;
}

/// Where the ray enters the placed shape, in double precision and in the shape's own frame: the
/// answer the physics world's ray casts are held to.
std::optional<double> Enter(const PlacedShape& shape, glm::vec3 origin, glm::vec3 direction) {
    const glm::dquat rotation(shape.rotation);
    // Turning the ray instead of the shape keeps lengths, so the distance found in this frame is
    // also the distance in the world.
    const Vec o = glm::inverse(rotation) * (Vec(origin) - Vec(shape.position));
    const Vec d = glm::inverse(rotation) * glm::normalize(Vec(direction));
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            return EnterBox(o, d, Vec(shape.halfExtents));
        case ColliderShape::Kind::Sphere:
            return EnterSphere(o, d, Vec(0.0), shape.radius);
        case ColliderShape::Kind::Capsule:
            // `height` includes both caps: height 2 with radius 0.5 leaves a segment reaching 0.5
            // to each side.
            return EnterCapsule(o, d, shape.radius, shape.height / 2.0 - shape.radius);
    }
    return std::nullopt;
}

struct Reference {
    const Collider* collider;
    double distance;
};

struct FieldQuery {
    const char* name;
    LayerMask mask;
    QueryTriggers triggers;
};

/// Rays through a field of boxes, spheres and capsules at all angles (some of them trigger volumes,
/// on two layers), from outside and inside them, along the axes and across: the nearest hit the
/// world reports, and every hit, are those of testing each collider on its own.
class RaycastField : public PhysicsFixture, public ::testing::WithParamInterface<FieldQuery> {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // The fixed seed repeats the field from run to run. The order in which the arguments below
        // draw their numbers is up to the compiler, so the number of a failing ray means something
        // only for the same build.
        std::mt19937 random(17);
        std::uniform_real_distribution<float> across(-12.0f, 12.0f);
        std::uniform_real_distribution<float> size(0.2f, 3.0f);
        std::uniform_real_distribution<float> turn(-180.0f, 180.0f);
        for (int i = 0; i < 90; ++i) {
            GameObject& object = Object("Shape" + std::to_string(i),
                                        glm::vec3(across(random), across(random) / 4.0f, across(random)));
            object.transform().SetRotation(
                glm::quat(glm::radians(glm::vec3(turn(random), turn(random), turn(random)))));
            object.SetLayer(i % 3 == 0 ? 1 : 0);
            // The kind repeats every 3 shapes and the trigger flag every 7, so the 13 triggers
            // spread over all three kinds: 5 boxes, 4 spheres and 4 capsules.
            const bool trigger = i % 7 == 0;
            Collider* collider = nullptr;
            switch (i % 3) {
                case 0:
                    collider = &Box(object, glm::vec3(size(random), size(random), size(random)), trigger);
                    break;
                case 1:
                    collider = &Sphere(object, size(random) / 2.0f, trigger);
                    break;
                default: {
                    auto& capsule = object.AddComponent<CapsuleCollider>();
                    capsule.radius = size(random) / 4.0f;
                    // Adding to the diameter guarantees a straight part, so the segment in
                    // `EnterCapsule` has a positive length.
                    capsule.height = capsule.radius * 2.0f + size(random);
                    capsule.isTrigger = trigger;
                    collider = &capsule;
                    break;
                }
            }
            colliders.push_back(collider);
        }
        // No step runs in this test, so the poses set above are handed to physics here, before
        // shapes or rays are asked for.
        physics.SyncTransforms();
    }

    /// Every collider the query sees that the ray enters within `length`, nearest first.
    std::vector<Reference> ExpectedHits(glm::vec3 origin, glm::vec3 direction, float length) const {
        std::vector<Reference> hits;
        for (const Collider* collider : colliders) {
            const bool seen = (GetParam().mask & LayerBit(collider->gameObject().GetLayer())) != 0 &&
                              (GetParam().triggers == QueryTriggers::Collide || !collider->isTrigger);
            const auto shape = physics.PlacedShapeOf(*collider);
            if (!seen || !shape) {
                continue;
            }
            if (const auto t = Enter(*shape, origin, direction); t && *t <= length) {
                hits.push_back({collider, *t});
            }
        }
        std::sort(hits.begin(), hits.end(),
                  [](const Reference& a, const Reference& b) { return a.distance < b.distance; });
        return hits;
    }

    std::vector<const Collider*> colliders;
};

TEST_P(RaycastField, HitsWhatEachColliderAloneSays) {
    std::mt19937 random(23);
    std::uniform_real_distribution<float> across(-14.0f, 14.0f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> length(1.0f, 30.0f);
    const std::vector<glm::vec3> axes{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    constexpr double tolerance = 1e-3;
    int compared = 0;
    for (int i = 0; i < 3000; ++i) {
        const glm::vec3 origin(across(random), across(random) / 4.0f, across(random));
        // Every fifth ray runs along an axis, 600 in all, taking the six in turn. The others are
        // not of unit length: the cast has to measure `reach` and its distances in world units
        // whatever the length of the direction.
        const glm::vec3 direction =
            i % 5 == 0 ? axes[static_cast<std::size_t>(i / 5) % axes.size()]
                       : glm::vec3(unit(random), unit(random) / 2.0f, unit(random)) + glm::vec3(1e-3f);
        const float reach = length(random);
        const std::vector<Reference> expected = ExpectedHits(origin, direction, reach);
        // A ray that grazes a shape, or two hits as near, may go either way in float: not compared.
        const bool clear = (expected.empty() || expected.front().distance < reach - tolerance) &&
                           (expected.size() < 2 || expected[1].distance - expected[0].distance > tolerance);
        if (!clear) {
            continue;
        }
        ++compared;
        const auto hit = physics.Raycast(origin, direction, reach, GetParam().mask, GetParam().triggers);
        // Ends the test on a mismatch, so that `expected.front()` below is not read from an empty
        // list.
        ASSERT_EQ(hit.has_value(), !expected.empty()) << "ray " << i;
        if (hit) {
            EXPECT_EQ(hit->collider, expected.front().collider) << "ray " << i;
            EXPECT_NEAR(hit->distance, expected.front().distance, tolerance) << "ray " << i;
        }
        const std::vector<RaycastHit> all =
            physics.RaycastAll(origin, direction, reach, GetParam().mask, GetParam().triggers);
        ASSERT_EQ(all.size(), expected.size()) << "ray " << i;
        for (std::size_t k = 0; k < all.size(); ++k) {
            // Pairing by index requires `RaycastAll` to return the nearest first. Only distances
            // are compared, since hits beyond the first two may lie close enough together to swap
            // places.
            EXPECT_NEAR(all[k].distance, expected[k].distance, tolerance) << "ray " << i << " hit " << k;
        }
    }
    // Keeps the skipping of unclear rays from hollowing out the test: at most 499 of the 3000 may
    // be left out.
    EXPECT_GT(compared, 2500);
}

// Layer 1 holds just the boxes, since `SetUp` deals out both kind and layer by i % 3; OneLayer
// thus requires spheres and capsules to be passed over.
INSTANTIATE_TEST_SUITE_P(Queries, RaycastField,
                         ::testing::Values(FieldQuery{"Solid", allLayers, QueryTriggers::Ignore},
                                           FieldQuery{"WithTriggers", allLayers, QueryTriggers::Collide},
                                           FieldQuery{"OneLayer", LayerBit(1), QueryTriggers::Collide}),
                         [](const auto& query) { return std::string(query.param.name); });

}  // namespace
}  // namespace horde::test
