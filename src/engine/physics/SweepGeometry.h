#pragma once

// Private to engine/physics: exact entry times of a moving point into round shapes, and closest
// points between segments and boxes, the pieces CapsuleSweep is made of; the overlap tests and the
// contact generators use the closest points too.
//
// A moving point is `origin + t * motion` for t from 0 to 1. An entry time is the first t in [0, 1]
// at which the point is inside the shape; a point that already is inside enters at 0. Nothing means
// it does not enter within the motion.

#include <array>
#include <optional>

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
ClosestPoints ClosestOfSegments(const Segment& first, const Segment& second, float pointLength2 = 0.0f,
                                float parallel = 0.0f);

/// The closest points of a segment that does not cross the box of `halfExtents` centred at the
/// origin, along its axes, and that box (see SegmentMeetsBox).
ClosestPoints ClosestOfSegmentAndBox(const Segment& segment, glm::vec3 halfExtents);

/// The segment `origin + t * along`, t in [0, 1], cut where it crosses the planes of the faces of the
/// box of `halfExtents` centred at the origin: the ends and the crossings between them, in order, in
/// the first entries of `cuts`; returns how many. Between two cuts the same faces are outside all
/// along, so the squared distance to the box is one convex quadratic there.
int FacePlaneCuts(glm::vec3 origin, glm::vec3 along, glm::vec3 halfExtents, std::array<float, 8>& cuts);

/// The t in [from, to], a piece between two cuts, at which that segment comes nearest the box, in
/// closed form; nothing when the distance does not change along the piece (it lies inside the box or
/// along a face).
std::optional<float> NearestOnPiece(glm::vec3 origin, glm::vec3 along, glm::vec3 halfExtents, float from,
                                    float to);

/// Whether the segment crosses or touches the box of `halfExtents` centred at the origin.
bool SegmentMeetsBox(const Segment& segment, glm::vec3 halfExtents);

/// For a segment that crosses the box: the unit box axis, signed, along which the segment is pushed
/// out of the box soonest (the smallest overlap of their extents along the box's axes).
glm::vec3 LeastOverlapAxis(const Segment& segment, glm::vec3 halfExtents);

}  // namespace horde
