#pragma once

// Private to engine/physics: what may be handed to Bullet. A value that is not a number never is.

#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace horde {

inline bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool IsFinite(const glm::mat4& m) {
    return IsFinite(glm::vec3(m[0])) && IsFinite(glm::vec3(m[1])) && IsFinite(glm::vec3(m[2])) &&
           IsFinite(glm::vec3(m[3]));
}

}  // namespace horde
