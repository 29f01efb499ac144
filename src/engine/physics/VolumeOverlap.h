#pragma once

// Private to engine/physics: exact overlap tests of the shapes colliders are made of, for trigger
// tracking and overlap queries. Shapes are closed sets: touching counts as overlapping. Boxes have
// sharp edges and corners, as ray casts see them (Bullet's own tests round them by its margin).

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/ColliderShape.h"

namespace horde {

/// A box, sphere or capsule where physics placed it. A capsule is the points within `radius` of its
/// core segment, which runs along its local Y axis.
struct PlacedVolume {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    glm::vec3 halfExtents{0.0f};  ///< box
    float radius = 0.0f;          ///< sphere and capsule
    float halfSegment = 0.0f;     ///< capsule: half the distance between its caps' centres
    glm::vec3 centre{0.0f};
    glm::mat3 axes{1.0f};  ///< the local axes in world space, as columns (a rotation)

    static PlacedVolume Box(glm::vec3 halfExtents, glm::vec3 centre, const glm::mat3& axes);
    static PlacedVolume Sphere(float radius, glm::vec3 centre);
    static PlacedVolume Capsule(float radius, float halfSegment, glm::vec3 centre, const glm::mat3& axes);
    /// A collider's shape, sized as physics builds it, at `centre` turned by `axes`.
    static PlacedVolume Of(const ColliderShape& shape, glm::vec3 centre, const glm::mat3& axes);
};

/// Whether the two volumes share a point.
bool VolumesOverlap(const PlacedVolume& a, const PlacedVolume& b);

/// The least world box around the volume.
void BoundsOf(const PlacedVolume& volume, glm::vec3& min, glm::vec3& max);

/// Squared distance between the segments from `p0` to `p1` and from `q0` to `q1`.
float SegmentSegmentDistance2(glm::vec3 p0, glm::vec3 p1, glm::vec3 q0, glm::vec3 q1);

/// Squared distance from the segment `p0`-`p1` to the box of `halfExtents` around the origin, both in
/// the box's frame; 0 when the segment reaches into the box.
float SegmentBoxDistance2(glm::vec3 p0, glm::vec3 p1, glm::vec3 halfExtents);

}  // namespace horde
