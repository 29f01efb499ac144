#pragma once

// Private to engine/physics.

#include <array>

#include <glm/vec3.hpp>

namespace horde {

/// One contact of a capsule with a box, in the box's own frame.
struct BoxContact {
    glm::vec3 pointOnBox{0.0f};
    glm::vec3 normal{0.0f};  ///< unit, from the box towards the capsule
    float depth = 0.0f;      ///< gap between the surfaces; negative while they overlap
};

/// Up to four contacts of a capsule with a box.
struct BoxContacts {
    std::array<BoxContact, 4> points;
    int count = 0;
};

/// The contacts of a capsule (the segment from `a` to `b` in the box's frame, swept by `radius`) with
/// the box of `halfExtents` centred at the origin, whose gap is below `reach`. Each end of the segment
/// gives a contact where it is near, and so does each end of the stretch of the segment nearest the
/// box that is not an end of the segment: a capsule lying on a face rests on its two ends, one lying
/// across an edge on the edge, one reaching out over an edge on its end and the edge. A segment that
/// reaches into the box is pushed out through the face that needs the least travel.
BoxContacts CapsuleBoxContacts(glm::vec3 a, glm::vec3 b, float radius, glm::vec3 halfExtents, float reach);

}  // namespace horde
