#pragma once

// Private to engine/physics: exact tests on the collision world's objects, cheaper than Bullet's
// general contact generation, which computes contact points nobody here needs.

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <xmmintrin.h>

namespace horde {

struct RayEntry {
    float distance;
    btVector3 normal;  ///< unit, in world space
};

/// Where a ray (unit `direction`) enters the object's box, sphere or capsule within `maxDistance`.
/// A ray that starts inside the shape does not enter it.
std::optional<RayEntry> RayEnters(const btCollisionObject& object, const btVector3& origin,
                                  const btVector3& direction, float maxDistance);

/// Visits the objects whose bounds the ray crosses within `reach`, nearest bounds first.
/// `visit(object, reach)` returns the reach from then on (shorter once a hit is found): bounds beyond
/// it are skipped.
template <typename Visit>
void WalkRay(const btDbvtBroadphase& broadphase, const btVector3& origin, const btVector3& direction,
             float reach, Visit&& visit);

/// Visits the objects whose bounds overlap the box from `min` to `max`: `visit(object)`. The visit
/// must not change the tree nor walk it again.
template <typename Visit>
void VisitInBounds(const btDbvtBroadphase& broadphase, const btVector3& min, const btVector3& max,
                   Visit&& visit);

/// The objects whose bounds overlap the box from `min` to `max`, into `found` (emptied first), which
/// callers keep from step to step.
void ObjectsInBounds(const btDbvtBroadphase& broadphase, const btVector3& min, const btVector3& max,
                     std::vector<const btCollisionObject*>& found);

// ---- template ----------------------------------------------------------------------------------

/// Distance along the ray at which it enters `volume`, or a negative value when it misses it within
/// `reach` (0 when it starts inside). Inline: ray casts spend most of their time here, so the three
/// slabs are worked out side by side in one SSE register (the fourth lane is ignored), with the same
/// float operations as one axis at a time. The lanes' minimum and maximum take their operands in the
/// order std::min and std::max do, so that even a NaN comes out as it would there.
inline float EntryDistance(const btDbvtVolume& volume, __m128 origin, __m128 inverseDirection, float reach) {
    const __m128 toMin =
        _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(volume.Mins().m_floats), origin), inverseDirection);
    const __m128 toMax =
        _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(volume.Maxs().m_floats), origin), inverseDirection);
    alignas(16) float nearSide[4];
    alignas(16) float farSide[4];
    _mm_store_ps(nearSide, _mm_min_ps(toMax, toMin));  // std::min(toMin, toMax)
    _mm_store_ps(farSide, _mm_max_ps(toMax, toMin));   // std::max(toMin, toMax)
    const float enter = std::max(std::max(std::max(0.0f, nearSide[0]), nearSide[1]), nearSide[2]);
    const float leave = std::min(std::min(std::min(reach, farSide[0]), farSide[1]), farSide[2]);
    return enter <= leave ? enter : -1.0f;
}

template <typename Visit>
void WalkRay(const btDbvtBroadphase& broadphase, const btVector3& origin, const btVector3& direction,
             float reach, Visit&& visit) {
    const __m128 from = _mm_setr_ps(origin.x(), origin.y(), origin.z(), 0.0f);
    const __m128 inverse = _mm_setr_ps(direction.x() != 0.0f ? 1.0f / direction.x() : BT_LARGE_FLOAT,
                                       direction.y() != 0.0f ? 1.0f / direction.y() : BT_LARGE_FLOAT,
                                       direction.z() != 0.0f ? 1.0f / direction.z() : BT_LARGE_FLOAT, 0.0f);
    struct Entry {
        const btDbvtNode* node;
        float distance;
    };
    thread_local std::vector<Entry> stack;  // reused: rays are cast often and never from inside a visit
    stack.clear();
    for (const btDbvt& set : broadphase.m_sets) {
        if (set.m_root == nullptr) {
            continue;
        }
        const float rootDistance = EntryDistance(set.m_root->volume, from, inverse, reach);
        if (rootDistance >= 0.0f) {
            stack.push_back({set.m_root, rootDistance});
        }
    }
    while (!stack.empty()) {
        const Entry entry = stack.back();
        stack.pop_back();
        if (entry.distance > reach) {
            continue;  // the reach shrank since it was pushed
        }
        if (entry.node->isleaf()) {
            const auto* proxy = static_cast<const btBroadphaseProxy*>(entry.node->data);
            reach = visit(*static_cast<const btCollisionObject*>(proxy->m_clientObject), reach);
            continue;
        }
        const btDbvtNode* near = entry.node->childs[0];
        const btDbvtNode* far = entry.node->childs[1];
        float nearDistance = EntryDistance(near->volume, from, inverse, reach);
        float farDistance = EntryDistance(far->volume, from, inverse, reach);
        if (farDistance >= 0.0f && nearDistance >= 0.0f && farDistance < nearDistance) {
            std::swap(near, far);
            std::swap(nearDistance, farDistance);
        }
        if (farDistance >= 0.0f) {
            stack.push_back({far, farDistance});
        }
        if (nearDistance >= 0.0f) {
            stack.push_back({near, nearDistance});  // popped first
        }
    }
}

template <typename Visit>
void VisitInBounds(const btDbvtBroadphase& broadphase, const btVector3& min, const btVector3& max,
                   Visit&& visit) {
    // Reused, with room for a deep tree from the start: trigger tracking walks it every step.
    thread_local std::vector<const btDbvtNode*> stack = [] {
        std::vector<const btDbvtNode*> room;
        room.reserve(256);
        return room;
    }();
    const btDbvtVolume bounds = btDbvtVolume::FromMM(min, max);
    for (const btDbvt& set : broadphase.m_sets) {
        stack.clear();
        if (set.m_root != nullptr) {
            stack.push_back(set.m_root);
        }
        while (!stack.empty()) {
            const btDbvtNode* node = stack.back();
            stack.pop_back();
            if (!Intersect(node->volume, bounds)) {
                continue;
            }
            if (node->isleaf()) {
                const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
                visit(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
            } else {
                stack.push_back(node->childs[0]);
                stack.push_back(node->childs[1]);
            }
        }
    }
}

}  // namespace horde
