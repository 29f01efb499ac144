/*
 * Turns the local radius and height into a world-sized shape, which is returned even when its
 * problem text is filled in.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/reflect/Reflector.h"

namespace horde {

void CapsuleCollider::Reflect(Reflector& r) {
    r.Field("radius", &CapsuleCollider::radius);
    r.Field("height", &CapsuleCollider::height);
}

ColliderShape CapsuleCollider::WorldShape(glm::vec3 lossyScale) const {
    const glm::vec3 scale = glm::abs(lossyScale);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.radius = radius * std::max(scale.x, scale.z);
    // Widening can overtake the height: radius 0.5 and height 2 at scale (3, 1, 1) give radius 1.5
    // and height 3, a ball.
    shape.height = std::max(height * scale.y, 2.0f * shape.radius);
    // The fields are tested before the scale, so a bad field is named itself.
    if (!(std::isfinite(radius) && radius > 0.0f)) {
        shape.problem = fmt::format("CapsuleCollider radius {} must be positive", radius);
    } else if (!(std::isfinite(height) && height > 0.0f)) {
        shape.problem = fmt::format("CapsuleCollider height {} must be positive", height);
    } else if (!(shape.radius > 0.0f && scale.y > 0.0f)) {
        shape.problem = fmt::format("CapsuleCollider is flattened by its world scale ({}, {}, {})",
                                    lossyScale.x, lossyScale.y, lossyScale.z);
    }
    return shape;
}

}  // namespace horde
