#pragma once

// Private to engine/physics.

#include <array>

#include <glm/vec3.hpp>

namespace horde {

/// One contact between two rounded segments, A and B.
struct SegmentContact {
    glm::vec3 pointOnB{0.0f};
    glm::vec3 normal{0.0f};  ///< unit, from B towards A
    float depth = 0.0f;      ///< gap between the surfaces; negative while they overlap
};

/// Up to four contacts between two rounded segments.
struct SegmentContacts {
    std::array<SegmentContact, 4> points;
    int count = 0;
};

/// The contacts, with a gap below `reach`, of the rounded segment A (from `a0` to `a1`, swept by
/// `radiusA`: a capsule, or a sphere when both ends are one point) with B. The nearest points of the
/// two segments give one; each end of either segment gives another where it is near the other
/// segment, so that two capsules lying side by side rest on the ends of their overlap.
SegmentContacts RoundedSegmentContacts(glm::vec3 a0, glm::vec3 a1, float radiusA, glm::vec3 b0, glm::vec3 b1,
                                       float radiusB, float reach);

}  // namespace horde
