#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace horde {

/// A path through points joined by straight segments, travelled at constant speed: a fraction of the
/// way is that fraction of the path's length, whatever the segments' lengths.
class PolylinePath {
public:
    PolylinePath() = default;
    explicit PolylinePath(std::vector<glm::vec3> points);

    /// The point `fraction` (clamped to 0..1) of the way along. A path of one point is that point; an
    /// empty path is the origin.
    glm::vec3 PointAt(float fraction) const;
    float Length() const { return cumulative.empty() ? 0.0f : cumulative.back(); }
    bool IsEmpty() const { return points.empty(); }

private:
    std::vector<glm::vec3> points;
    std::vector<float> cumulative;  ///< length from the first point to each point
};

}  // namespace horde
