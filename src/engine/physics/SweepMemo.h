#pragma once

// Private to engine/physics.

#include <optional>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/CapsuleSweep.h"
#include "engine/physics/ColliderShape.h"

namespace horde {

/// A character's last sweep and the colliders that could block it, in the order they were tested,
/// as the test saw them. A sweep's outcome depends on nothing else, so a sweep repeated exactly against
/// the same blockers has the outcome remembered, found without testing them again: what a standing
/// character does every frame. Anything that moved, turned, resized, came or went makes it a new sweep.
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

private:
    std::vector<Blocker> blockers;
    std::vector<Blocker> rememberedBlockers;
    Motion rememberedMotion{};
    Outcome outcome;
    bool known = false;
};

}  // namespace horde
