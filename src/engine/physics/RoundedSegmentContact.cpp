#include "engine/physics/RoundedSegmentContact.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/SweepGeometry.h"

namespace horde {

namespace {

/// Below this, lengths and distances count as none.
constexpr float tiny = 1e-6f;
/// Contacts whose points on B are closer than this are one.
constexpr float sameContact = 1e-3f;

/// The parameter in [0, 1] of the point of the segment `p + t d` nearest `q`.
float NearestOn(glm::vec3 p, glm::vec3 d, glm::vec3 q) {
    const float length2 = glm::dot(d, d);
    return length2 <= tiny * tiny ? 0.0f : std::clamp(glm::dot(q - p, d) / length2, 0.0f, 1.0f);
}

struct Nearest {
    glm::vec3 onA;
    glm::vec3 onB;
};

/// The nearest points of the segments from `a0` to `a1` and from `b0` to `b1`.
Nearest NearestPoints(glm::vec3 a0, glm::vec3 a1, glm::vec3 b0, glm::vec3 b1) {
    const ClosestPoints closest = ClosestOfSegments({a0, a1}, {b0, b1}, tiny * tiny, tiny);
    return {closest.onFirst, closest.onSecond};
}

/// A direction across segment B, for segments that meet: their common normal, or any normal of B.
glm::vec3 Across(glm::vec3 da, glm::vec3 db) {
    const glm::vec3 both = glm::cross(da, db);
    if (glm::dot(both, both) > tiny * tiny) {
        return glm::normalize(both);
    }
    const glm::vec3 axis = glm::dot(db, db) > tiny * tiny ? db : da;
    const glm::vec3 side = glm::cross(axis, glm::vec3(0, 1, 0));
    return glm::dot(side, side) > tiny * tiny ? glm::normalize(side) : glm::vec3(1, 0, 0);
}

void Add(SegmentContacts& contacts, const Nearest& nearest, glm::vec3 da, glm::vec3 db, float radiusA,
         float radiusB, float reach) {
    if (contacts.count == static_cast<int>(contacts.points.size())) {
        return;
    }
    const glm::vec3 between = nearest.onA - nearest.onB;
    const float distance = glm::length(between);
    const float depth = distance - radiusA - radiusB;
    if (depth >= reach) {
        return;
    }
    const glm::vec3 normal = distance > tiny ? between / distance : Across(da, db);
    const glm::vec3 pointOnB = nearest.onB + normal * radiusB;
    for (int i = 0; i < contacts.count; ++i) {
        if (glm::length(contacts.points[i].pointOnB - pointOnB) < sameContact) {
            return;
        }
    }
    contacts.points[contacts.count++] = {pointOnB, normal, depth};
}

}  // namespace

SegmentContacts RoundedSegmentContacts(glm::vec3 a0, glm::vec3 a1, float radiusA, glm::vec3 b0, glm::vec3 b1,
                                       float radiusB, float reach) {
    const glm::vec3 da = a1 - a0;
    const glm::vec3 db = b1 - b0;
    SegmentContacts contacts;
    // Most pairs the broadphase offers are apart: their bounding spheres tell at once.
    const float apart = glm::length(da) / 2 + radiusA + glm::length(db) / 2 + radiusB + reach;
    const glm::vec3 centres = (a0 + a1 - b0 - b1) / 2.0f;
    if (glm::dot(centres, centres) > apart * apart) {
        return contacts;
    }
    Add(contacts, NearestPoints(a0, a1, b0, b1), da, db, radiusA, radiusB, reach);
    for (const glm::vec3 end : {a0, a1}) {
        Add(contacts, {end, b0 + db * NearestOn(b0, db, end)}, da, db, radiusA, radiusB, reach);
    }
    for (const glm::vec3 end : {b0, b1}) {
        Add(contacts, {a0 + da * NearestOn(a0, da, end), end}, da, db, radiusA, radiusB, reach);
    }
    return contacts;
}

}  // namespace horde
