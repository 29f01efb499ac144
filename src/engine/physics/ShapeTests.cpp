/*
 * Tests a ray exactly against one collision object and gathers objects by their bounds. RayEnters
 * carries the ray into the object's frame, picks the box, sphere or capsule test by shape type,
 * and turns the local normal back to world space. Distances need no conversion, since a rotation
 * and a shift keep lengths. The direction must be a unit vector: the sphere test leaves out the
 * quadratic's leading coefficient on that assumption.
 */
#include "engine/physics/ShapeTests.h"

#include <algorithm>
#include <cmath>

namespace horde {

namespace {

/// The ray in the object's own frame.
struct LocalRay {
    btVector3 origin;
    btVector3 direction;
};

LocalRay ToLocal(const btTransform& pose, const btVector3& origin, const btVector3& direction) {
    const btMatrix3x3& basis = pose.getBasis();
    // The transpose undoes the basis only while that is a pure rotation. The direction is rotated
    // but not shifted, so it stays a unit vector.
    return {(origin - pose.getOrigin()) * basis, direction * basis};  // v * M is the transpose applied
}

/// Slabs: entry distance and the axis of the face entered; nothing when missed or started inside.
std::optional<RayEntry> EnterBox(const LocalRay& ray, const btVector3& halfExtents, float maxDistance) {
    // Starts far below zero, not at 0, so that a start inside the box shows up as a negative
    // entry.
    float enter = -BT_LARGE_FLOAT;
    float leave = BT_LARGE_FLOAT;
    int axis = 0;
    for (int i = 0; i < 3; ++i) {
        const float o = ray.origin[i];
        const float d = ray.direction[i];
        // Parallel to this pair of faces: dividing would blow up, and the ray is either between
        // them all along or never.
        if (std::abs(d) < 1e-12f) {
            if (o < -halfExtents[i] || o > halfExtents[i]) {
                return std::nullopt;
            }
            continue;
        }
        float near = (-halfExtents[i] - o) / d;
        float far = (halfExtents[i] - o) / d;
        if (near > far) {
            std::swap(near, far);
        }
        if (near > enter) {
            enter = near;
            axis = i;
        }
        leave = std::min(leave, far);
    }
    // For half extent 1, a ray along +x from x = -3 enters at 2 and leaves at 4; from x = 0 it
    // gets -1 and 1 and is refused, as is a box lying behind the start.
    if (enter > leave || enter < 0.0f || enter > maxDistance) {
        return std::nullopt;
    }
    btVector3 normal(0, 0, 0);
    // The face entered looks against the ray, so its normal takes the opposite sign on that axis.
    normal[axis] = ray.direction[axis] > 0.0f ? -1.0f : 1.0f;
    return RayEntry{enter, normal};
}

/// Entry into a sphere of `radius` at `centre` (local frame), when the ray starts outside it.
inline std::optional<float> EnterSphere(const LocalRay& ray, const btVector3& centre, float radius) {
    const btVector3 offset = ray.origin - centre;
    const float c = offset.dot(offset) - radius * radius;
    if (c <= 0.0f) {
        return std::nullopt;  // starts inside
    }
    const float b = offset.dot(ray.direction);
    const float discriminant = b * b - c;
    // With the start outside, b >= 0 means the ray is not getting closer, and a negative
    // discriminant means it passes by. From 3 away, aimed at the centre of radius 1: b = -3, c =
    // 8, result 3 - 1 = 2. The caller checks the maximum distance.
    if (b >= 0.0f || discriminant < 0.0f) {
        return std::nullopt;
    }
    return -b - std::sqrt(discriminant);
}

/// A capsule along local Y: the cylinder's side between the caps, then the two caps.
std::optional<RayEntry> EnterCapsule(const LocalRay& ray, float radius, float halfHeight, float maxDistance) {
    const btVector3& o = ray.origin;
    const btVector3& d = ray.direction;
    const float clampedY = std::clamp(o.y(), -halfHeight, halfHeight);
    const btVector3 nearestOnAxis(0.0f, clampedY, 0.0f);
    if ((o - nearestOnAxis).length2() <= radius * radius) {
        return std::nullopt;  // starts inside
    }
    std::optional<RayEntry> best;
    const float a = d.x() * d.x() + d.z() * d.z();
    // A ray along the axis never crosses the side and would divide by zero here; the caps alone
    // decide.
    if (a > 1e-12f) {
        const float b = o.x() * d.x() + o.z() * d.z();
        const float c = o.x() * o.x() + o.z() * o.z() - radius * radius;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0.0f) {
            const float t = (-b - std::sqrt(discriminant)) / a;
            const float y = o.y() + t * d.y();
            // The root is for an endless cylinder, so a crossing beyond halfHeight is left to the
            // caps.
            if (t >= 0.0f && std::abs(y) <= halfHeight) {
                const btVector3 point = o + d * t;
                best = RayEntry{t, btVector3(point.x(), 0.0f, point.z()).normalized()};
            }
        }
    }
    // Whole spheres are tested, though half of each lies within the capsule: the smallest distance
    // wins, and the ray meets the outer surface before any hidden part.
    for (const float capY : {-halfHeight, halfHeight}) {
        const btVector3 centre(0.0f, capY, 0.0f);
        if (const auto t = EnterSphere(ray, centre, radius); t && (!best || *t < best->distance)) {
            best = RayEntry{*t, (o + d * *t - centre).normalized()};
        }
    }
    if (best && best->distance > maxDistance) {
        return std::nullopt;
    }
    return best;
}

}  // namespace

std::optional<RayEntry> RayEnters(const btCollisionObject& object, const btVector3& origin,
                                  const btVector3& direction, float maxDistance) {
    const btTransform& pose = object.getWorldTransform();
    const LocalRay ray = ToLocal(pose, origin, direction);
    const btCollisionShape& shape = *object.getCollisionShape();
    std::optional<RayEntry> entry;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // As getHalfExtentsWithMargin, which asks for the margin three times, each a virtual call.
            const auto& box = static_cast<const btBoxShape&>(shape);
            const btScalar margin = box.getMargin();
            entry = EnterBox(ray, box.getHalfExtentsWithoutMargin() + btVector3(margin, margin, margin),
                             maxDistance);
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            if (const auto t = EnterSphere(ray, btVector3(0, 0, 0),
                                           static_cast<const btSphereShape&>(shape).getRadius());
                t && *t <= maxDistance) {
                entry = RayEntry{*t, (ray.origin + ray.direction * *t).normalized()};
            }
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            entry = EnterCapsule(ray, capsule.getRadius(), capsule.getHalfHeight(), maxDistance);
            break;
        }
        // Other shape types leave the entry empty, so they read as a miss.
        default:
            break;
    }
    if (entry) {
        entry->normal = pose.getBasis() * entry->normal;
    }
    return entry;
}

void ObjectsInBounds(const btDbvtBroadphase& broadphase, const btVector3& min, const btVector3& max,
                     std::vector<const btCollisionObject*>& found) {
    // Clearing keeps the vector's storage, so repeated calls soon stop allocating.
    found.clear();
    // Only bounds are compared, so an object listed may still not touch the box itself. The
    // pointers do not own the objects.
    VisitInBounds(broadphase, min, max,
                  [&found](const btCollisionObject& object) { found.push_back(&object); });
}

}  // namespace horde
