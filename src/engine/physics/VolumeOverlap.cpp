/*
 * Answers whether two placed boxes, spheres or capsules share a point, and gives a volume's world
 * bounds. VolumesOverlap puts its arguments in kind order and picks one pair test. Tests with
 * round shapes compare a squared distance between centres, core segments or a box with the squared
 * radii, so no square root is taken; two boxes are tested with separating axes. Tests against a
 * box first move the other volume into the box's frame, where its faces line up with the
 * coordinate axes. Nothing is kept between calls.
 */
#include "engine/physics/VolumeOverlap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/physics/SweepGeometry.h"

namespace horde {

namespace {

using Kind = ColliderShape::Kind;

/// `point` in the frame of `volume`.
glm::vec3 ToLocal(const PlacedVolume& volume, glm::vec3 point) {
    // Multiplying by the transpose undoes the turn only because the axes are a rotation; scaled
    // axes would give wrong distances.
    return (point - volume.centre) * volume.axes;  // v * M: the dot products with M's columns
}

float Length2(glm::vec3 v) {
    return glm::dot(v, v);
}

/// The ends of a capsule's core segment.
std::pair<glm::vec3, glm::vec3> SegmentOf(const PlacedVolume& capsule) {
    const glm::vec3 along = capsule.axes[1] * capsule.halfSegment;
    return {capsule.centre - along, capsule.centre + along};
}

// Only the axes on which the point lies beyond the box add to the sum, so a point inside or on the
// surface gives 0. With half extents (1, 1, 1), the point (3, 0, 0.5) is outside by 2 on x alone
// and gives 4.
float PointBoxDistance2(glm::vec3 point, glm::vec3 halfExtents) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float outside = std::abs(point[i]) - halfExtents[i];
        if (outside > 0.0f) {
            sum += outside * outside;
        }
    }
    return sum;
}

float PointSegmentDistance2(glm::vec3 point, glm::vec3 p0, glm::vec3 p1) {
    const glm::vec3 along = p1 - p0;
    const float length2 = Length2(along);
    // The projection is clamped to the segment's ends. A segment of no length, such as a capsule
    // whose caps coincide, takes t = 0 instead of dividing by zero.
    const float t = length2 > 0.0f ? std::clamp(glm::dot(point - p0, along) / length2, 0.0f, 1.0f) : 0.0f;
    return Length2(p0 + along * t - point);
}

bool SphereSphere(const PlacedVolume& a, const PlacedVolume& b) {
    const float reach = a.radius + b.radius;
    return Length2(a.centre - b.centre) <= reach * reach;
}

bool SphereCapsule(const PlacedVolume& sphere, const PlacedVolume& capsule) {
    const auto [p0, p1] = SegmentOf(capsule);
    const float reach = sphere.radius + capsule.radius;
    return PointSegmentDistance2(sphere.centre, p0, p1) <= reach * reach;
}

bool CapsuleCapsule(const PlacedVolume& a, const PlacedVolume& b) {
    const auto [p0, p1] = SegmentOf(a);
    const auto [q0, q1] = SegmentOf(b);
    const float reach = a.radius + b.radius;
    return SegmentSegmentDistance2(p0, p1, q0, q1) <= reach * reach;
}

bool BoxSphere(const PlacedVolume& box, const PlacedVolume& sphere) {
    return PointBoxDistance2(ToLocal(box, sphere.centre), box.halfExtents) <= sphere.radius * sphere.radius;
}

bool BoxCapsule(const PlacedVolume& box, const PlacedVolume& capsule) {
    const auto [worldP0, worldP1] = SegmentOf(capsule);
    const glm::vec3 p0 = ToLocal(box, worldP0);
    const glm::vec3 p1 = ToLocal(box, worldP1);
    const float r = capsule.radius;
    // This test may pass a capsule that misses the box near a corner, but rejects none that
    // touches it. With half extent 1, radius 0.5 and ends at x = 2 and x = 3, the nearest reach is
    // 1.5 > 1, so it ends here.
    for (int i = 0; i < 3; ++i) {
        // The capsule's bounds in the box's frame miss the box: most candidates end here.
        if (std::min(p0[i], p1[i]) - r > box.halfExtents[i] ||
            std::max(p0[i], p1[i]) + r < -box.halfExtents[i]) {
            return false;
        }
    }
    return SegmentBoxDistance2(p0, p1, box.halfExtents) <= r * r;
}

/// Separating axes: the 3 face normals of each box and the 9 cross products of their edges.
bool BoxBox(const PlacedVolume& a, const PlacedVolume& b) {
    // Added to every |r| entry: near-parallel edges make a cross product of almost no length, whose
    // rounding noise must not pass for a separating axis. It grows each box by a millionth of its size.
    constexpr float parallelGuard = 1e-6f;
    float r[3][3];  // r[i][j] = a_i . b_j: b's axes in a's frame
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + parallelGuard;
        }
    }
    const glm::vec3 t = ToLocal(a, b.centre);
    const glm::vec3& ea = a.halfExtents;
    const glm::vec3& eb = b.halfExtents;
    // Face normals of a: along a_i, a reaches ea[i] and b reaches the sum of its half extents
    // weighted by how far each of its axes leans that way. For two cubes of half extent 1, b
    // reaches about 1 when aligned and about 1.414 when turned 45 degrees about another axis of a.
    // The strict comparison keeps touching boxes overlapping.
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) {
            return false;
        }
    }
    // Face normals of b: the roles swap, so column j of r is read, and t, held in a's frame, is
    // projected onto b_j.
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float distance = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(distance) > ra + eb[j]) {
            return false;
        }
    }
    // The cross products are not normalised. The distance and both reaches carry the same factor,
    // the axis's length, so comparing them still holds. For i = 0 and j = 0 the axis in a's frame
    // is (0, -r[2][0], r[1][0]), which gives the distance t[2] * r[1][0] - t[1] * r[2][0].
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // Axis a_i x b_j, its projections written with r's entries.
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float distance = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(distance) > ra + rb) {
                return false;
            }
        }
    }
    // Two convex boxes that none of the 15 axes separates must overlap.
    return true;
}

}  // namespace

PlacedVolume PlacedVolume::Box(glm::vec3 halfExtents, glm::vec3 centre, const glm::mat3& axes) {
    PlacedVolume volume;
    volume.kind = Kind::Box;
    volume.halfExtents = halfExtents;
    volume.centre = centre;
    volume.axes = axes;
    return volume;
}

// The axes stay the identity, as turning a sphere changes nothing.
PlacedVolume PlacedVolume::Sphere(float radius, glm::vec3 centre) {
    PlacedVolume volume;
    volume.kind = Kind::Sphere;
    volume.radius = radius;
    volume.centre = centre;
    return volume;
}

PlacedVolume PlacedVolume::Capsule(float radius, float halfSegment, glm::vec3 centre, const glm::mat3& axes) {
    PlacedVolume volume;
    volume.kind = Kind::Capsule;
    volume.radius = radius;
    volume.halfSegment = halfSegment;
    volume.centre = centre;
    volume.axes = axes;
    return volume;
}

PlacedVolume PlacedVolume::Of(const ColliderShape& shape, glm::vec3 centre, const glm::mat3& axes) {
    switch (shape.kind) {
        case Kind::Box:
            return Box(shape.halfExtents, centre, axes);
        case Kind::Sphere:
            return Sphere(shape.radius, centre);
        case Kind::Capsule:
            // The height includes both caps, so they are taken off first: height 2 and radius 0.5
            // leave a half segment of 0.5.
            return Capsule(shape.radius, 0.5f * (shape.height - 2.0f * shape.radius), centre, axes);
    }
    return {};
}

bool VolumesOverlap(const PlacedVolume& a, const PlacedVolume& b) {
    // Ordered box, sphere, capsule, so that each pair has one test.
    if (b.kind < a.kind) {
        // Swapped kinds are strictly in order, so this recurses at most once.
        return VolumesOverlap(b, a);
    }
    switch (a.kind) {
        case Kind::Box:
            switch (b.kind) {
                case Kind::Box:
                    return BoxBox(a, b);
                case Kind::Sphere:
                    return BoxSphere(a, b);
                case Kind::Capsule:
                    return BoxCapsule(a, b);
            }
            break;
        case Kind::Sphere:
            return b.kind == Kind::Sphere ? SphereSphere(a, b) : SphereCapsule(a, b);
        case Kind::Capsule:
            return CapsuleCapsule(a, b);
    }
    return false;
}

void BoundsOf(const PlacedVolume& volume, glm::vec3& min, glm::vec3& max) {
    glm::vec3 reach(volume.radius);
    switch (volume.kind) {
        case Kind::Box:
            // Taking absolute values adds up the farthest corner on each world axis. Half extents
            // (2, 1, 1) turned 90 degrees about Z reach (1, 2, 1).
            reach = glm::abs(volume.axes[0]) * volume.halfExtents.x +
                    glm::abs(volume.axes[1]) * volume.halfExtents.y +
                    glm::abs(volume.axes[2]) * volume.halfExtents.z;
            break;
        case Kind::Sphere:
            break;
        case Kind::Capsule:
            reach += glm::abs(volume.axes[1]) * volume.halfSegment;
            break;
    }
    min = volume.centre - reach;
    max = volume.centre + reach;
}

float SegmentSegmentDistance2(glm::vec3 p0, glm::vec3 p1, glm::vec3 q0, glm::vec3 q1) {
    // Near-parallel segments take the search from p0, not the lines' far-off closest points.
    constexpr float parallel = 1e-6f;
    return ClosestOfSegments({p0, p1}, {q0, q1}, 0.0f, parallel).distanceSquared;
}

float SegmentBoxDistance2(glm::vec3 p0, glm::vec3 p1, glm::vec3 halfExtents) {
    // The least value of each piece's quadratic, and the least of those, is exact.
    const glm::vec3 d = p1 - p0;
    std::array<float, 8> cuts;
    const int count = FacePlaneCuts(p0, d, halfExtents, cuts);
    // Starting from p0 gives an answer even when no piece has any length. The loop stops once the
    // distance is 0, since nothing can be less.
    float best = PointBoxDistance2(p0, halfExtents);
    for (int k = 0; k + 1 < count && best > 0.0f; ++k) {
        const float t0 = cuts[k];
        const float t1 = cuts[k + 1];
        if (t1 <= t0) {
            continue;
        }
        const float t = NearestOnPiece(p0, d, halfExtents, t0, t1).value_or(t0);
        best = std::min(best, PointBoxDistance2(p0 + d * t, halfExtents));
    }
    return best;
}

}  // namespace horde
