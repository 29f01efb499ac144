#pragma once

// Private to engine/physics: exact entry times of a moving point into round shapes, and closest
// points between segments and boxes, the pieces CapsuleSweep is made of; the overlap tests and the
// contact generators use the closest points too. The pieces those call once or more per pair are
// defined here and always inlined: called out of line they cost the overlap tests a tenth more
// instructions per pair (the segments and results go through memory instead of registers).
//
// A moving point is `origin + t * motion` for t from 0 to 1. An entry time is the first t in [0, 1]
// at which the point is inside the shape; a point that already is inside enters at 0. Nothing means
// it does not enter within the motion.

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace horde {

/// A segment from `a` to `b`.
struct Segment {
    glm::vec3 a;
    glm::vec3 b;
};

/// The closest points of two shapes and the squared distance between them.
struct ClosestPoints {
    glm::vec3 onFirst;
    glm::vec3 onSecond;
    float distanceSquared;
};

/// The earlier of two entry times.
std::optional<float> Earlier(std::optional<float> a, std::optional<float> b);

/// Entry into the ball of `radius` around `centre`.
std::optional<float> EntryIntoBall(glm::vec3 origin, glm::vec3 motion, glm::vec3 centre, float radius);

/// Entry through the side of the cylinder of `radius` around the part of the axis from `base` to
/// `base + axis` (its ends are left to balls placed there by the caller).
std::optional<float> EntryIntoCylinderSide(glm::vec3 origin, glm::vec3 motion, glm::vec3 base, glm::vec3 axis,
                                           float radius);

/// Entry into the points within `radius` of the segment.
std::optional<float> EntryIntoCapsule(glm::vec3 origin, glm::vec3 motion, const Segment& segment,
                                      float radius);

/// Entry into the points within `radius` of the box of `halfExtents` centred at the origin, along its
/// axes.
std::optional<float> EntryIntoRoundedBox(glm::vec3 origin, glm::vec3 motion, glm::vec3 halfExtents,
                                         float radius);

/// First t in [0, 1] at which the interiors of the segment moving by `motion` and of the still
/// segment `other` come within `radius` of each other, their lines then closest at points inside
/// both. Parallel segments have no such time; their ends meet first anyway.
std::optional<float> EntryOfInteriors(const Segment& moving, glm::vec3 motion, const Segment& other,
                                      float radius);

/// Corner `index` (0 to 7) of the box of `halfExtents` centred at the origin: bits 1, 2 and 4 of the
/// index put it on the positive side of x, y and z.
glm::vec3 BoxCorner(glm::vec3 halfExtents, int index);

/// Edge `index` (0 to 11) of that box: 0 to 3 run along x, 4 to 7 along y, 8 to 11 along z.
Segment BoxEdge(glm::vec3 halfExtents, int index);

/// The point of the segment closest to `point`.
glm::vec3 ClosestOnSegment(const Segment& segment, glm::vec3 point);

/// The closest points of two segments. A segment whose squared length is at most `pointLength2` counts
/// as its first end; segments whose |u × v|² is at most `parallel` · |u|² · |v|² count as parallel,
/// and the first's first end is then taken as the start of its search.
[[gnu::always_inline]] inline ClosestPoints ClosestOfSegments(const Segment& first, const Segment& second,
                                                              float pointLength2 = 0.0f,
                                                              float parallel = 0.0f) {
    const glm::vec3 u = first.b - first.a;
    const glm::vec3 v = second.b - second.a;
    const glm::vec3 offset = first.a - second.a;
    const float uu = glm::dot(u, u);
    const float vv = glm::dot(v, v);
    const float vOffset = glm::dot(v, offset);
    float s = 0.0f;
    float w = 0.0f;
    if (uu <= pointLength2 && vv <= pointLength2) {
        // two points
    } else if (uu <= pointLength2) {
        w = std::clamp(vOffset / vv, 0.0f, 1.0f);
    } else {
        const float uOffset = glm::dot(u, offset);
        if (vv <= pointLength2) {
            s = std::clamp(-uOffset / uu, 0.0f, 1.0f);
        } else {
            const float uv = glm::dot(u, v);
            const float denominator = uu * vv - uv * uv;
            // Closest point of the first line to the second, clamped; then the second's to it, and
            // the first's again when that one was clamped.
            s = denominator > parallel * uu * vv
                    ? std::clamp((uv * vOffset - uOffset * vv) / denominator, 0.0f, 1.0f)
                    : 0.0f;
            w = (uv * s + vOffset) / vv;
            if (w < 0.0f) {
                w = 0.0f;
                s = std::clamp(-uOffset / uu, 0.0f, 1.0f);
            } else if (w > 1.0f) {
                w = 1.0f;
                s = std::clamp((uv - uOffset) / uu, 0.0f, 1.0f);
            }
        }
    }
    const glm::vec3 onFirst = first.a + u * s;
    const glm::vec3 onSecond = second.a + v * w;
    const glm::vec3 between = onFirst - onSecond;
    return {onFirst, onSecond, glm::dot(between, between)};
}

/// The closest points of a segment that does not cross the box of `halfExtents` centred at the
/// origin, along its axes, and that box (see SegmentMeetsBox).
ClosestPoints ClosestOfSegmentAndBox(const Segment& segment, glm::vec3 halfExtents);

/// The segment `origin + t * along`, t in [0, 1], cut where it crosses the planes of the faces of the
/// box of `halfExtents` centred at the origin: the ends and the crossings between them, in order, in
/// the first entries of `cuts`; returns how many. Between two cuts the same faces are outside all
/// along, so the squared distance to the box is one convex quadratic there.
[[gnu::always_inline]] inline int FacePlaneCuts(glm::vec3 origin, glm::vec3 along, glm::vec3 halfExtents,
                                                std::array<float, 8>& cuts) {
    int count = 0;
    cuts[count++] = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (along[i] == 0.0f) {
            continue;
        }
        for (const float side : {-halfExtents[i], halfExtents[i]}) {
            const float t = (side - origin[i]) / along[i];
            if (t > 0.0f && t < 1.0f) {
                cuts[count++] = t;
            }
        }
    }
    cuts[count++] = 1.0f;
    for (int k = 1; k < count; ++k) {  // insertion sort: at most 8
        for (int m = k; m > 0 && cuts[m - 1] > cuts[m]; --m) {
            std::swap(cuts[m - 1], cuts[m]);
        }
    }
    return count;
}

/// The t in [from, to], a piece between two cuts, at which that segment comes nearest the box, in
/// closed form; nothing when the distance does not change along the piece (it lies inside the box or
/// along a face).
[[gnu::always_inline]] inline std::optional<float> NearestOnPiece(glm::vec3 origin, glm::vec3 along,
                                                                  glm::vec3 halfExtents, float from,
                                                                  float to) {
    // Each face outside on this piece adds (e + d t)², least at t = -sum(e d) / sum(d d).
    const float middle = 0.5f * (from + to);
    float dd = 0.0f;
    float ed = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float x = origin[i] + along[i] * middle;
        if (x > halfExtents[i] || x < -halfExtents[i]) {
            const float e = x > 0.0f ? origin[i] - halfExtents[i] : origin[i] + halfExtents[i];
            dd += along[i] * along[i];
            ed += e * along[i];
        }
    }
    if (dd <= 0.0f) {
        return std::nullopt;
    }
    return std::clamp(-ed / dd, from, to);
}

/// Whether the segment crosses or touches the box of `halfExtents` centred at the origin.
bool SegmentMeetsBox(const Segment& segment, glm::vec3 halfExtents);

/// For a segment that crosses the box: the unit box axis, signed, along which the segment is pushed
/// out of the box soonest (the smallest overlap of their extents along the box's axes).
glm::vec3 LeastOverlapAxis(const Segment& segment, glm::vec3 halfExtents);

}  // namespace horde
