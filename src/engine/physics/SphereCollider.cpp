/*
 * Turns a sphere's radius and world scale into a collider shape, reporting unusable sizes as text
 * in the shape's problem.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/reflect/Reflector.h"

namespace horde {

void SphereCollider::Reflect(Reflector& r) {
    r.Field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::WorldShape(glm::vec3 lossyScale) const {
    const glm::vec3 scale = glm::abs(lossyScale);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    // Radius 0.5 at scale (1, -3, 2) gives 1.5; mirroring does not matter.
    shape.radius = radius * std::max({scale.x, scale.y, scale.z});
    // Checked first, so that a bad radius is not blamed on the scale.
    if (!(std::isfinite(radius) && radius > 0.0f)) {
        shape.problem = fmt::format("SphereCollider radius {} must be positive", radius);
    } else if (!(shape.radius > 0.0f)) {
        shape.problem = fmt::format("SphereCollider is flattened by its world scale ({}, {}, {})",
                                    lossyScale.x, lossyScale.y, lossyScale.z);
    }
    return shape;
}

}  // namespace horde
