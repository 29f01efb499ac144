#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace horde {

/// Where the arrow of an off-screen marker goes. Works on viewport points as
/// Camera::WorldToViewportPoint gives them: x and y from (0, 0) at the top-left corner to (1, 1) at
/// the bottom-right, z the distance in front of the camera (negative behind it, x and y mirrored).
class OffScreenPlacement {
public:
    struct Arrow {
        bool onScreen = false;     ///< the point is in view: no arrow
        glm::vec2 position{0.5f};  ///< viewport position of the arrow, `margin` inside the edges
        float angle = 0.0f;        ///< degrees the arrow points, from screen right, clockwise
    };

    /// `aspect` is the viewport's width / height; `margin` is kept from each edge, as a fraction of
    /// the viewport's height, and must be less than 0.5.
    static Arrow Place(glm::vec3 viewportPoint, float aspect, float margin);
};

}  // namespace horde
