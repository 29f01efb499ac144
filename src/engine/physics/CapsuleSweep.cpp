#include "engine/physics/CapsuleSweep.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace horde {

namespace {

/// Whether the capsule's bounds come within `reach` of the box's: cheap, before exact tests.
bool BoundsNear(const Segment& core, float reach, glm::vec3 halfExtents) {
    const glm::vec3 low = glm::min(core.a, core.b) - reach;
    const glm::vec3 high = glm::max(core.a, core.b) + reach;
    return glm::all(glm::lessThanEqual(low, halfExtents)) &&
           glm::all(glm::greaterThanEqual(high, -halfExtents));
}

/// Whether the segment's bounds meet the box from `low` to `high`.
bool SegmentInBounds(const Segment& segment, glm::vec3 low, glm::vec3 high) {
    return glm::all(glm::lessThanEqual(glm::min(segment.a, segment.b), high)) &&
           glm::all(glm::greaterThanEqual(glm::max(segment.a, segment.b), low));
}

}  // namespace

CapsuleSweep::CapsuleSweep(const Segment& capsuleCore, float capsuleRadius, glm::vec3 sweepMotion)
    : core(capsuleCore), radius(capsuleRadius), motion(sweepMotion) {}

Segment CapsuleSweep::CoreOf(const ColliderShape& capsule, glm::vec3 centre, glm::vec3 axis) {
    const glm::vec3 half = axis * std::max(0.5f * capsule.height - capsule.radius, 0.0f);
    return {centre - half, centre + half};
}

std::optional<CapsuleSweep::Contact> CapsuleSweep::Against(const ColliderShape& shape, glm::vec3 position,
                                                           const glm::mat3& rotation) const {
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            return AgainstBox(shape.halfExtents, position, rotation);
        case ColliderShape::Kind::Sphere:
            return AgainstSphere(shape.radius, position);
        case ColliderShape::Kind::Capsule:
            return AgainstCapsule(CoreOf(shape, position, rotation[1]), shape.radius);
    }
    return std::nullopt;
}

std::optional<CapsuleSweep::Contact> CapsuleSweep::AgainstBox(glm::vec3 halfExtents, glm::vec3 position,
                                                              const glm::mat3& rotation) const {
    if (glm::dot(motion, motion) <= 0.0f) {
        return std::nullopt;
    }
    // In the box's frame, where it is centred at the origin along the axes.
    const glm::mat3 toBox = glm::transpose(rotation);
    const CapsuleSweep local({toBox * (core.a - position), toBox * (core.b - position)}, radius,
                             toBox * motion);
    std::optional<Contact> contact = local.AgainstCenteredBox(halfExtents);
    if (contact) {
        contact->point = position + rotation * contact->point;
        contact->normal = rotation * contact->normal;
    }
    return contact;
}

std::optional<CapsuleSweep::Contact> CapsuleSweep::AgainstCenteredBox(glm::vec3 halfExtents) const {
    const float reach = radius + touching;
    if (BoundsNear(core, reach, halfExtents)) {
        if (SegmentMeetsBox(core, halfExtents)) {
            return DeepInBox(halfExtents);
        }
        const ClosestPoints closest = ClosestOfSegmentAndBox(core, halfExtents);
        if (closest.distanceSquared <= reach * reach) {
            return ContactAt(0.0f, closest, 0.0f);
        }
    }
    // The capsule swept along the motion meets the box first with an end ball (a moving ball against
    // the box), with its side against a corner, or with its side against an edge's inside.
    std::optional<float> entry = Earlier(EntryIntoRoundedBox(core.a, motion, halfExtents, radius),
                                         EntryIntoRoundedBox(core.b, motion, halfExtents, radius));
    const glm::vec3 axis = core.b - core.a;
    // Only corners and edges within the bounds of the whole sweep can be touched on the way.
    const glm::vec3 low = BoundsMin() - touching;
    const glm::vec3 high = BoundsMax() + touching;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 point = BoxCorner(halfExtents, corner);
        if (SegmentInBounds({point, point}, low, high)) {
            entry = Earlier(entry, EntryIntoCylinderSide(point, -motion, core.a, axis, radius));
        }
    }
    for (int index = 0; index < 12; ++index) {
        const Segment edge = BoxEdge(halfExtents, index);
        if (SegmentInBounds(edge, low, high)) {
            entry = Earlier(entry, EntryOfInteriors(core, motion, edge, radius));
        }
    }
    if (!entry) {
        return std::nullopt;
    }
    return ContactAt(*entry, ClosestOfSegmentAndBox(CoreAt(*entry), halfExtents), 0.0f);
}

CapsuleSweep::Contact CapsuleSweep::DeepInBox(glm::vec3 halfExtents) const {
    // The core itself is in the box: no closest points tell the way out; the shortest push along a box
    // axis does.
    const glm::vec3 normal = LeastOverlapAxis(core, halfExtents);
    glm::vec3 point = glm::clamp(0.5f * (core.a + core.b), -halfExtents, halfExtents);
    for (int i = 0; i < 3; ++i) {
        if (normal[i] != 0.0f) {
            point[i] = normal[i] * halfExtents[i];
        }
    }
    return {0.0f, point, normal};
}

std::optional<CapsuleSweep::Contact> CapsuleSweep::AgainstSphere(float sphereRadius, glm::vec3 centre) const {
    if (glm::dot(motion, motion) <= 0.0f) {
        return std::nullopt;
    }
    const float reach = radius + sphereRadius;
    const glm::vec3 nearest = ClosestOnSegment(core, centre);
    const float distanceSquared = glm::dot(nearest - centre, nearest - centre);
    if (distanceSquared <= (reach + touching) * (reach + touching)) {
        return ContactAt(0.0f, {nearest, centre, distanceSquared}, sphereRadius);
    }
    // The sphere's centre, moving against the capsule, enters the capsule grown by its radius.
    const std::optional<float> entry = EntryIntoCapsule(centre, -motion, core, reach);
    if (!entry) {
        return std::nullopt;
    }
    const Segment moved = CoreAt(*entry);
    const glm::vec3 touched = ClosestOnSegment(moved, centre);
    return ContactAt(*entry, {touched, centre, glm::dot(touched - centre, touched - centre)}, sphereRadius);
}

std::optional<CapsuleSweep::Contact> CapsuleSweep::AgainstCapsule(const Segment& otherCore,
                                                                  float otherRadius) const {
    if (glm::dot(motion, motion) <= 0.0f) {
        return std::nullopt;
    }
    const float reach = radius + otherRadius;
    const ClosestPoints start = ClosestOfSegments(core, otherCore);
    if (start.distanceSquared <= (reach + touching) * (reach + touching)) {
        return ContactAt(0.0f, start, otherRadius);
    }
    // The cores come within the reach end to segment (either way round) or inside to inside.
    const glm::vec3 axis = core.b - core.a;
    std::optional<float> entry = Earlier(EntryIntoCapsule(core.a, motion, otherCore, reach),
                                         EntryIntoCapsule(core.b, motion, otherCore, reach));
    entry = Earlier(entry, EntryIntoCylinderSide(otherCore.a, -motion, core.a, axis, reach));
    entry = Earlier(entry, EntryIntoCylinderSide(otherCore.b, -motion, core.a, axis, reach));
    entry = Earlier(entry, EntryOfInteriors(core, motion, otherCore, reach));
    if (!entry) {
        return std::nullopt;
    }
    return ContactAt(*entry, ClosestOfSegments(CoreAt(*entry), otherCore), otherRadius);
}

glm::vec3 CapsuleSweep::BoundsMin() const {
    return glm::min(glm::min(core.a, core.b), glm::min(core.a, core.b) + motion) - radius;
}

glm::vec3 CapsuleSweep::BoundsMax() const {
    return glm::max(glm::max(core.a, core.b), glm::max(core.a, core.b) + motion) + radius;
}

Segment CapsuleSweep::CoreAt(float fraction) const {
    return {core.a + motion * fraction, core.b + motion * fraction};
}

CapsuleSweep::Contact CapsuleSweep::ContactAt(float fraction, const ClosestPoints& closest,
                                              float shapeRadius) const {
    const glm::vec3 between = closest.onFirst - closest.onSecond;
    const float distance = std::sqrt(closest.distanceSquared);
    // Cores that cross each other give no direction: the capsule is then held against its motion.
    const glm::vec3 normal = distance > 0.0f ? between / distance : -glm::normalize(motion);
    return {fraction, closest.onSecond + normal * shapeRadius, normal};
}

}  // namespace horde
