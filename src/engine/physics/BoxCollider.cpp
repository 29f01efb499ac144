/*
 * Turns a box's size and its object's world scale into half extents, and fills `problem` with a
 * message when the box would have no volume.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/reflect/Reflector.h"

namespace horde {

void BoxCollider::Reflect(Reflector& r) {
    r.Field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::WorldShape(glm::vec3 lossyScale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    // Mirroring leaves a box unchanged, hence the absolute scale: size (2, 1, 1) at scale (-3, 1,
    // 1) gives half extents (3, 0.5, 0.5).
    shape.halfExtents = 0.5f * size * glm::abs(lossyScale);
    const bool sizeValid = std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z) &&
                           size.x > 0.0f && size.y > 0.0f && size.z > 0.0f;
    // Size is judged before scale, so a bad size is reported even if the scale is flat too.
    if (!sizeValid) {
        shape.problem = fmt::format("BoxCollider size ({}, {}, {}) must be positive on every axis", size.x,
                                    size.y, size.z);
    } else if (!(shape.halfExtents.x > 0.0f && shape.halfExtents.y > 0.0f && shape.halfExtents.z > 0.0f)) {
        shape.problem = fmt::format("BoxCollider is flattened by its world scale ({}, {}, {})", lossyScale.x,
                                    lossyScale.y, lossyScale.z);
    }
    return shape;
}

}  // namespace horde
