#pragma once

#include <glm/vec2.hpp>

namespace horde {

/// A screen rectangle in pixels. The screen's origin is its top-left corner and y grows downwards, as
/// in the window and its pointer coordinates.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    /// Edges at the minimum are inside, edges at the maximum outside, so neighbours never share a point.
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
    }

    bool operator==(const Rect&) const = default;
};

}  // namespace horde
