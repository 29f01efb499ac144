#include "platform/offscreen/OffScreenPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/trigonometric.hpp>

namespace horde {

OffScreenPlacement::Arrow OffScreenPlacement::Place(glm::vec3 viewportPoint, float aspect, float margin) {
    Arrow arrow;
    const bool inFront = viewportPoint.z > 0.0f;
    if (inFront && viewportPoint.x >= 0.0f && viewportPoint.x <= 1.0f && viewportPoint.y >= 0.0f &&
        viewportPoint.y <= 1.0f) {
        arrow.onScreen = true;
        arrow.position = {viewportPoint.x, viewportPoint.y};
        return arrow;
    }
    // From the centre, in units of the viewport's height, so that angles are true on screen.
    glm::vec2 direction((viewportPoint.x - 0.5f) * aspect, viewportPoint.y - 0.5f);
    if (!inFront) {
        direction = -direction;  // behind the camera the point is mirrored: point the other way
    }
    if (std::abs(direction.x) < 1e-6f && std::abs(direction.y) < 1e-6f) {
        direction = {0.0f, 1.0f};  // straight behind: point down, towards the player's back
    }
    const float halfWidth = std::max(0.0f, 0.5f * aspect - margin);
    const float halfHeight = std::max(0.0f, 0.5f - margin);
    const float scaleX = std::abs(direction.x) > 1e-6f ? halfWidth / std::abs(direction.x)
                                                       : std::numeric_limits<float>::infinity();
    const float scaleY = std::abs(direction.y) > 1e-6f ? halfHeight / std::abs(direction.y)
                                                       : std::numeric_limits<float>::infinity();
    const glm::vec2 edge = direction * std::min(scaleX, scaleY);
    arrow.position = {0.5f + edge.x / aspect, 0.5f + edge.y};
    arrow.angle = glm::degrees(std::atan2(direction.y, direction.x));
    return arrow;
}

}  // namespace horde
