#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace horde {

/// A square that always faces the camera, as particles are drawn.
struct Billboard {
    glm::vec3 position{0.0f};
    /// Metres across.
    float size = 0.1f;
    Color color;
};

}  // namespace horde
