#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace horde {

/// A collider's shape in world units (its object's scale applied), as physics builds it.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    glm::vec3 halfExtents{0.0f};  ///< box
    float radius = 0.0f;          ///< sphere and capsule
    float height = 0.0f;          ///< capsule, end to end along the object's Y axis (at least 2 × radius)
    /// Empty when the shape is valid; otherwise what is wrong, for the log.
    std::string problem;

    bool IsValid() const { return problem.empty(); }
    bool SameSize(const ColliderShape& other) const {
        return kind == other.kind && halfExtents == other.halfExtents && radius == other.radius &&
               height == other.height;
    }
};

}  // namespace horde
