#pragma once

// Private to engine/physics.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/CapsuleSweep.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsQuery.h"

namespace horde {

class ColliderProxy;
class GameObject;

/// A character's last sweep and the colliders that could block it, in the order they were tested,
/// as the test saw them. A sweep's outcome depends on nothing else, so a sweep repeated exactly against
/// the same blockers has the outcome remembered, found without testing them again: what a standing
/// character does every frame. Anything that moved, turned, resized, came or went makes it a new sweep.
///
/// A sweep repeated while the collision world's change log shows no change of another group's collider
/// near it, in the same setting, with the colliders near it on the same kind of body, is not even walked:
/// it meets the same blockers. (Of blockers touched at exactly the same fraction, the one remembered
/// stays, where a new walk could meet them in another order as the tree is rebalanced.)
class SweepMemo {
public:
    /// What a sweep is tested against for one blocking collider.
    struct Blocker {
        ColliderShape::Kind kind;
        glm::vec3 halfExtents;
        float radius;
        float height;
        glm::vec3 position;
        glm::mat3 axes;
    };
    /// What a CapsuleSweep is made of.
    struct Motion {
        Segment core;
        float radius;
        glm::vec3 motion;
    };
    using Outcome = std::optional<CapsuleSweep::Contact>;
    /// What decides which colliders block, besides their own placement: the physics swept in (its
    /// change log's identity), the mover's group, whose colliders never block, and the layers that
    /// collide with the mover's.
    struct Setting {
        std::uint64_t physics;
        const GameObject* group;
        LayerMask blockingLayers;

        bool operator==(const Setting&) const = default;
    };
    /// A collider of a body near the sweep that blocks or would if its body were kinematic, and whether
    /// it was on a dynamic body: a body can turn kinematic or dynamic without its colliders moving.
    struct Nearby {
        const ColliderProxy* proxy;
        bool onDynamicBody;
    };

    SweepMemo();

    /// An empty list for the blockers of the sweep being made.
    std::vector<Blocker>& ClearedBlockers() {
        blockers.clear();
        return blockers;
    }
    /// Whether `motion` against the blockers gathered repeats the remembered sweep, bit for bit.
    bool Repeats(const Motion& motion) const;
    const Outcome& Remembered() const { return outcome; }
    /// Keeps `motion`, the blockers gathered and their outcome, for the next sweep to compare with.
    void Remember(const Motion& motion, const Outcome& found);

    /// Forgets the colliders near the last sweep, for those of the sweep being walked.
    void ClearNearby() {
        nearby.clear();
        crowded = false;
    }
    /// Writes down a collider near the sweep being walked. One too many for the room kept makes the
    /// sweep crowded: it is walked again next time, and nothing is allocated.
    void AddNearby(const Nearby& collider) {
        if (nearby.size() == nearby.capacity()) {
            crowded = true;
        } else {
            nearby.push_back(collider);
        }
    }
    /// Keeps the setting of the sweep just walked, the colliders near it and how many changes the log
    /// had noted by then.
    void Settle(const Setting& setting, std::uint64_t changesNoted);
    /// Whether the last sweep was walked, not crowded, was `motion` bit for bit and was made in `setting`.
    bool Walked(const Motion& motion, const Setting& setting) const;
    /// Whether the colliders near the last sweep are on the kind of body they were. Only while none of
    /// them was taken out, which the change log tells.
    bool NearbyUnchanged() const;
    std::uint64_t ChangesSeen() const { return changesSeen; }
    /// The log's changes up to `changesNoted` left the last sweep as it was.
    void SeenUpTo(std::uint64_t changesNoted) { changesSeen = changesNoted; }

private:
    std::vector<Blocker> blockers;
    std::vector<Blocker> rememberedBlockers;
    Motion rememberedMotion{};
    Outcome outcome;
    bool known = false;
    std::vector<Nearby> nearby;
    bool crowded = false;
    Setting walkedSetting{};
    std::uint64_t changesSeen = 0;
    bool walked = false;
};

}  // namespace horde
