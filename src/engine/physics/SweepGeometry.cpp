#include "engine/physics/SweepGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace horde {

namespace {

/// First root in [0, 1] of a·t² + 2b·t + c = 0 for a point outside (c > 0) that comes closer (b < 0):
/// the time a squared distance less the squared radius, c + 2bt + at², falls to 0.
std::optional<float> EntryRoot(float a, float b, float c) {
    if (b >= 0.0f || a <= 0.0f) {
        return std::nullopt;
    }
    const float discriminant = b * b - a * c;
    if (discriminant < 0.0f) {
        return std::nullopt;
    }
    const float t = (-b - std::sqrt(discriminant)) / a;  // -b > 0: no cancellation
    if (t > 1.0f) {
        return std::nullopt;
    }
    return std::max(t, 0.0f);
}

/// Slabs: the time in [0, 1] the point enters the box of `halfExtents`, or nothing.
std::optional<float> EntryIntoBox(glm::vec3 origin, glm::vec3 motion, glm::vec3 halfExtents) {
    float enter = 0.0f;
    float leave = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(motion[i]) < 1e-12f) {
            if (std::abs(origin[i]) > halfExtents[i]) {
                return std::nullopt;
            }
            continue;
        }
        float near = (-halfExtents[i] - origin[i]) / motion[i];
        float far = (halfExtents[i] - origin[i]) / motion[i];
        if (near > far) {
            std::swap(near, far);
        }
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) {
            return std::nullopt;
        }
    }
    return enter;
}

}  // namespace

std::optional<float> Earlier(std::optional<float> a, std::optional<float> b) {
    if (!a) {
        return b;
    }
    if (!b) {
        return a;
    }
    return std::min(*a, *b);
}

std::optional<float> EntryIntoBall(glm::vec3 origin, glm::vec3 motion, glm::vec3 centre, float radius) {
    const glm::vec3 offset = origin - centre;
    const float c = glm::dot(offset, offset) - radius * radius;
    if (c <= 0.0f) {
        return 0.0f;
    }
    return EntryRoot(glm::dot(motion, motion), glm::dot(offset, motion), c);
}

std::optional<float> EntryIntoCylinderSide(glm::vec3 origin, glm::vec3 motion, glm::vec3 base, glm::vec3 axis,
                                           float radius) {
    const float axisSquared = glm::dot(axis, axis);
    if (axisSquared <= 0.0f) {
        return std::nullopt;
    }
    const glm::vec3 offset = origin - base;
    const glm::vec3 offsetAcross = offset - axis * (glm::dot(offset, axis) / axisSquared);
    const glm::vec3 motionAcross = motion - axis * (glm::dot(motion, axis) / axisSquared);
    const float c = glm::dot(offsetAcross, offsetAcross) - radius * radius;
    // Already within the radius of the axis line: it can only come in through an end.
    std::optional<float> t =
        c <= 0.0f ? std::optional<float>(0.0f)
                  : EntryRoot(glm::dot(motionAcross, motionAcross), glm::dot(offsetAcross, motionAcross), c);
    if (!t) {
        return std::nullopt;
    }
    const float along = glm::dot(offset + motion * *t, axis) / axisSquared;
    if (along < 0.0f || along > 1.0f) {
        return std::nullopt;
    }
    return t;
}

std::optional<float> EntryIntoCapsule(glm::vec3 origin, glm::vec3 motion, const Segment& segment,
                                      float radius) {
    const std::optional<float> ends = Earlier(EntryIntoBall(origin, motion, segment.a, radius),
                                              EntryIntoBall(origin, motion, segment.b, radius));
    return Earlier(ends, EntryIntoCylinderSide(origin, motion, segment.a, segment.b - segment.a, radius));
}

std::optional<float> EntryIntoRoundedBox(glm::vec3 origin, glm::vec3 motion, glm::vec3 halfExtents,
                                         float radius) {
    // Into the box grown by the radius first; where it enters tells which part of the rounded box it
    // can meet: a face (entered there), an edge (its capsule) or a corner (the capsules of its edges).
    const std::optional<float> enter = EntryIntoBox(origin, motion, halfExtents + radius);
    if (!enter) {
        return std::nullopt;
    }
    const glm::vec3 point = origin + motion * *enter;
    glm::vec3 corner(0.0f);
    int outside = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(point[i]) > halfExtents[i]) {
            corner[i] = std::copysign(halfExtents[i], point[i]);
            ++outside;
        }
    }
    if (outside <= 1) {
        return enter;
    }
    std::optional<float> earliest;
    for (int i = 0; i < 3; ++i) {
        // An edge runs along an axis on which the entry point lies within the box; at a corner, each.
        if (outside == 3 || corner[i] == 0.0f) {
            glm::vec3 from = corner;
            glm::vec3 to = corner;
            from[i] = -halfExtents[i];
            to[i] = halfExtents[i];
            earliest = Earlier(earliest, EntryIntoCapsule(origin, motion, {from, to}, radius));
        }
    }
    return earliest;
}

std::optional<float> EntryOfInteriors(const Segment& moving, glm::vec3 motion, const Segment& other,
                                      float radius) {
    const glm::vec3 u = moving.b - moving.a;
    const glm::vec3 v = other.b - other.a;
    const glm::vec3 normal = glm::cross(u, v);
    const float normalSquared = glm::dot(normal, normal);
    const float uu = glm::dot(u, u);
    const float vv = glm::dot(v, v);
    if (normalSquared <= 1e-10f * uu * vv) {
        return std::nullopt;
    }
    // The lines' distance along their common normal; entering means reaching the radius from outside.
    const glm::vec3 unit = normal / std::sqrt(normalSquared);
    const float gap = glm::dot(moving.a - other.a, unit);
    const float closing = glm::dot(motion, unit);
    if (std::abs(gap) <= radius || gap * closing >= 0.0f) {
        return std::nullopt;
    }
    const float t = (std::copysign(radius, gap) - gap) / closing;
    if (t > 1.0f) {
        return std::nullopt;
    }
    const glm::vec3 offset = moving.a + motion * t - other.a;
    const float uv = glm::dot(u, v);
    const float uOffset = glm::dot(u, offset);
    const float vOffset = glm::dot(v, offset);
    const float s = (uv * vOffset - vv * uOffset) / normalSquared;  // |u × v|² = uu·vv - uv²
    const float w = (uu * vOffset - uv * uOffset) / normalSquared;
    if (s < 0.0f || s > 1.0f || w < 0.0f || w > 1.0f) {
        return std::nullopt;
    }
    return t;
}

glm::vec3 BoxCorner(glm::vec3 halfExtents, int index) {
    return {(index & 1) != 0 ? halfExtents.x : -halfExtents.x,
            (index & 2) != 0 ? halfExtents.y : -halfExtents.y,
            (index & 4) != 0 ? halfExtents.z : -halfExtents.z};
}

Segment BoxEdge(glm::vec3 halfExtents, int index) {
    const int axis = index / 4;
    const int bit = 1 << axis;
    // The corner bits of the other two axes come from the edge's number among the four along its axis.
    const int low = index % 4;
    const int corner = axis == 0 ? low << 1 : axis == 1 ? (low & 1) | ((low & 2) << 1) : low;
    return {BoxCorner(halfExtents, corner & ~bit), BoxCorner(halfExtents, corner | bit)};
}

glm::vec3 ClosestOnSegment(const Segment& segment, glm::vec3 point) {
    const glm::vec3 along = segment.b - segment.a;
    const float lengthSquared = glm::dot(along, along);
    if (lengthSquared <= 0.0f) {
        return segment.a;
    }
    const float s = std::clamp(glm::dot(point - segment.a, along) / lengthSquared, 0.0f, 1.0f);
    return segment.a + along * s;
}

ClosestPoints ClosestOfSegmentAndBox(const Segment& segment, glm::vec3 halfExtents) {
    // Off the box, the nearest point of the box is the clamped end of the segment, or the segment's
    // nearest point lies inside it and the box's on one of its 12 edges.
    ClosestPoints best{segment.a, glm::clamp(segment.a, -halfExtents, halfExtents), 0.0f};
    best.distanceSquared = glm::dot(best.onFirst - best.onSecond, best.onFirst - best.onSecond);
    const glm::vec3 clampedB = glm::clamp(segment.b, -halfExtents, halfExtents);
    const float toB = glm::dot(segment.b - clampedB, segment.b - clampedB);
    if (toB < best.distanceSquared) {
        best = {segment.b, clampedB, toB};
    }
    const glm::vec3 low = glm::min(segment.a, segment.b);
    const glm::vec3 high = glm::max(segment.a, segment.b);
    for (int index = 0; index < 12; ++index) {
        const Segment side = BoxEdge(halfExtents, index);
        // The gap between the bounds of the two is as close as they can be: most edges are further.
        const glm::vec3 gap = glm::max(
            glm::max(glm::min(side.a, side.b) - high, low - glm::max(side.a, side.b)), glm::vec3(0.0f));
        if (glm::dot(gap, gap) >= best.distanceSquared) {
            continue;
        }
        const ClosestPoints edge = ClosestOfSegments(segment, side);
        if (edge.distanceSquared < best.distanceSquared) {
            best = edge;
        }
    }
    return best;
}

bool SegmentMeetsBox(const Segment& segment, glm::vec3 halfExtents) {
    return EntryIntoBox(segment.a, segment.b - segment.a, halfExtents).has_value();
}

glm::vec3 LeastOverlapAxis(const Segment& segment, glm::vec3 halfExtents) {
    glm::vec3 axis(0.0f, 1.0f, 0.0f);
    float least = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        const float up = halfExtents[i] - std::min(segment.a[i], segment.b[i]);
        const float down = std::max(segment.a[i], segment.b[i]) + halfExtents[i];
        if (up < least) {
            least = up;
            axis = glm::vec3(0.0f);
            axis[i] = 1.0f;
        }
        if (down < least) {
            least = down;
            axis = glm::vec3(0.0f);
            axis[i] = -1.0f;
        }
    }
    return axis;
}

}  // namespace horde
