#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace horde {

class Reflector;

/// A line through points, drawn `width` metres wide in one colour; with `loop` the last point joins
/// the first. Points are world positions, or positions in the object's space when `useWorldSpace` is
/// cleared (then the line moves with its object).
class LineRenderer final : public Component {
public:
    static void Reflect(Reflector& r);

    std::size_t PositionCount() const { return positions.size(); }
    /// New points are at the origin; extra points are dropped.
    void SetPositionCount(std::size_t count);
    /// An index past the end is refused with a log line naming this object.
    void SetPosition(std::size_t index, glm::vec3 position);
    glm::vec3 GetPosition(std::size_t index) const;
    /// The points in world space, as the window draws them.
    std::vector<glm::vec3> WorldPositions() const;

    bool useWorldSpace = true;
    float width = 0.1f;
    Color color;
    bool loop = false;

private:
    std::vector<glm::vec3> positions;
};

}  // namespace horde
