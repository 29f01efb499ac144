#include "engine/physics/CapsuleBoxContact.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/physics/SweepGeometry.h"

namespace horde {

namespace {

/// Below this the segment counts as touching the box, and its ends as one point.
constexpr float touching = 1e-6f;
/// Places of the segment this close in distance to the box count as equally near.
constexpr float nearer = 1e-4f;

/// Squared distance from `p` to the box.
float OutsideSquared(glm::vec3 p, glm::vec3 half) {
    const glm::vec3 out = glm::max(glm::abs(p) - half, glm::vec3(0.0f));
    return glm::dot(out, out);
}

/// Where along the segment it comes nearest the box: every t from `low` to `high` (within `nearer`).
struct Closest {
    float low;
    float high;
    float distance;
};

/// Keeps the nearest places seen, widening the range over places as near as the nearest.
void Consider(Closest& closest, float t, float distance) {
    if (distance < closest.distance - nearer) {
        closest = {t, t, distance};
    } else if (distance <= closest.distance + nearer) {
        closest.low = std::min(closest.low, t);
        closest.high = std::max(closest.high, t);
        closest.distance = std::min(closest.distance, distance);
    }
}

/// The places on the segment `a + t d`, t in [0, 1], nearest the box: each piece between face-plane
/// crossings gives its nearest place, and a piece at a constant distance (lying along a face) counts
/// with both ends.
Closest ClosestOnSegment(glm::vec3 a, glm::vec3 d, glm::vec3 half) {
    std::array<float, 8> cuts;
    const int count = FacePlaneCuts(a, d, half, cuts);
    Closest closest{0.0f, 0.0f, std::sqrt(OutsideSquared(a, half))};
    for (int k = 0; k + 1 < count; ++k) {
        const float from = cuts[k];
        const float to = cuts[k + 1];
        if (to <= from) {
            continue;
        }
        if (const std::optional<float> t = NearestOnPiece(a, d, half, from, to)) {
            Consider(closest, *t, std::sqrt(OutsideSquared(a + d * *t, half)));
        } else {
            Consider(closest, from, std::sqrt(OutsideSquared(a + d * from, half)));
            Consider(closest, to, std::sqrt(OutsideSquared(a + d * to, half)));
        }
    }
    return closest;
}

/// The contact of the sphere of `radius` at `p`, outside the box, if its gap is below `reach`.
void AddNear(BoxContacts& contacts, glm::vec3 p, float radius, glm::vec3 half, float reach) {
    const glm::vec3 onBox = glm::clamp(p, -half, half);
    const glm::vec3 away = p - onBox;
    const float distance = glm::length(away);
    if (distance <= touching || distance - radius >= reach) {
        return;
    }
    contacts.points[contacts.count++] = {onBox, away / distance, distance - radius};
}

/// A segment reaching into the box leaves through the face that needs the least travel; each end
/// that the face's plane does not clear by `reach` gives a contact on that face.
BoxContacts PushedOut(glm::vec3 a, glm::vec3 b, bool oneEnd, float radius, glm::vec3 half, float reach) {
    int axis = 0;
    float sign = 1.0f;
    float leastTravel = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        for (const float s : {1.0f, -1.0f}) {
            const float travel = half[i] + radius - std::min(s * a[i], s * b[i]);
            if (travel < leastTravel) {
                leastTravel = travel;
                axis = i;
                sign = s;
            }
        }
    }
    glm::vec3 normal(0.0f);
    normal[axis] = sign;
    BoxContacts contacts;
    const std::array<glm::vec3, 2> ends{a, b};
    for (int e = 0; e < (oneEnd ? 1 : 2); ++e) {
        const float depth = sign * ends[e][axis] - radius - half[axis];
        if (depth < reach) {
            glm::vec3 onBox = glm::clamp(ends[e], -half, half);
            onBox[axis] = sign * half[axis];
            contacts.points[contacts.count++] = {onBox, normal, depth};
        }
    }
    return contacts;
}

/// A sphere, the segment of no length: nearest the box at its centre, so no search along it.
BoxContacts SphereBoxContacts(glm::vec3 centre, float radius, glm::vec3 half, float reach) {
    if (std::sqrt(OutsideSquared(centre, half)) <= touching) {
        return PushedOut(centre, centre, true, radius, half, reach);
    }
    BoxContacts contacts;
    AddNear(contacts, centre, radius, half, reach);
    return contacts;
}

}  // namespace

BoxContacts CapsuleBoxContacts(glm::vec3 a, glm::vec3 b, float radius, glm::vec3 halfExtents, float reach) {
    if (a == b) {
        return SphereBoxContacts(a, radius, halfExtents, reach);
    }
    const glm::vec3 along = b - a;
    const bool oneEnd = glm::dot(along, along) <= touching * touching;
    const Closest closest = ClosestOnSegment(a, along, halfExtents);
    if (closest.distance <= touching) {
        return PushedOut(a, b, oneEnd, radius, halfExtents, reach);
    }
    BoxContacts contacts;
    AddNear(contacts, a, radius, halfExtents, reach);
    if (oneEnd) {
        return contacts;
    }
    AddNear(contacts, b, radius, halfExtents, reach);
    // Where the nearest stretch does not end at an end of the segment: across or along an edge.
    const auto addInner = [&](float t) {
        constexpr float atEnd = 1e-4f;
        if (t > atEnd && t < 1.0f - atEnd) {
            AddNear(contacts, a + along * t, radius, halfExtents, reach);
        }
    };
    addInner(closest.low);
    if (closest.high > closest.low) {
        addInner(closest.high);
    }
    return contacts;
}

}  // namespace horde
