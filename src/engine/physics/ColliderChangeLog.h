#pragma once

// Private to engine/physics.

#include <array>
#include <cstdint>

#include <btBulletCollisionCommon.h>

namespace horde {

class GameObject;

/// The last changes of the collision world, numbered in order: each collider placed, moved or taken
/// out, as the bounds it had in the tree (for a move, those of where it was and where it went) and the
/// group it belonged to (see ColliderProxy::Group), so that a character can pass over its own. A query
/// that keeps its answer asks whether a change since may touch it. Only the last `capacity` changes are
/// kept: an answer older than those counts as touched.
class ColliderChangeLog {
public:
    struct Change {
        btVector3 min;
        btVector3 max;
        const GameObject* group;
    };

    ColliderChangeLog();

    /// Tells this log from any other, even one made later at the same address.
    std::uint64_t Identity() const { return identity; }
    /// How many changes were noted so far: what a query that keeps its answer writes down.
    std::uint64_t Count() const { return count; }
    /// Notes the bounds `object`, of `group`, has in the collision world now. Inline, as the next: every
    /// collider that moves notes itself.
    void Note(const btCollisionObject& object, const GameObject& group) {
        const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        if (proxy != nullptr) {  // else not in the world: nothing can find it
            changes[count % capacity] = {proxy->m_aabbMin, proxy->m_aabbMax, &group};
            ++count;
        }
    }
    /// Widens the last change noted, that of `object` before it moved, to its bounds now.
    void WidenLast(const btCollisionObject& object) {
        const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        if (proxy != nullptr && count > 0) {
            Change& last = changes[(count - 1) % capacity];
            last.min.setMin(proxy->m_aabbMin);
            last.max.setMax(proxy->m_aabbMax);
        }
    }
    /// Whether `touches(change)` holds for a change noted since the count was `since`, or those are
    /// no longer all kept.
    template <typename Touches>
    bool TouchedSince(std::uint64_t since, Touches&& touches) const {
        if (count - since > capacity) {
            return true;
        }
        for (std::uint64_t number = since; number < count; ++number) {
            if (touches(changes[number % capacity])) {
                return true;
            }
        }
        return false;
    }

private:
    static constexpr std::size_t capacity = 256;

    std::array<Change, capacity> changes;
    std::uint64_t count = 0;
    const std::uint64_t identity;
};

}  // namespace horde
