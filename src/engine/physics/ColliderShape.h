#pragma once

#include <algorithm>
#include <cmath>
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
    /// Equal sizes, give or take the last bits that a rotating object's scale wobbles by (the scale
    /// is read back from its world matrix), so that turning does not rebuild the shape.
    bool SameSize(const ColliderShape& other) const {
        return kind == other.kind && Close(halfExtents.x, other.halfExtents.x) &&
               Close(halfExtents.y, other.halfExtents.y) && Close(halfExtents.z, other.halfExtents.z) &&
               Close(radius, other.radius) && Close(height, other.height);
    }

private:
    static bool Close(float a, float b) {
        constexpr float relativeTolerance = 1e-5f;
        return a == b || std::abs(a - b) <= relativeTolerance * std::max(std::abs(a), std::abs(b));
    }
};

}  // namespace horde
