/*
 * Turns a fraction of a path's length into a point, using running lengths computed once in the
 * constructor and a binary search through them.
 */
#include "engine/anim/PolylinePath.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace horde {

// Points (0,0,0), (3,0,0), (3,4,0) give cumulative 0, 3, 7. The values never decrease, which the
// search in PointAt relies on.
PolylinePath::PolylinePath(std::vector<glm::vec3> pathPoints) : points(std::move(pathPoints)) {
    cumulative.reserve(points.size());
    float length = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        length += i == 0 ? 0.0f : glm::distance(points[i - 1], points[i]);
        cumulative.push_back(length);
    }
}

glm::vec3 PolylinePath::PointAt(float fraction) const {
    if (points.empty()) {
        return glm::vec3(0.0f);
    }
    if (Length() <= 0.0f) {
        return points.front();
    }
    const float distance = std::clamp(fraction, 0.0f, 1.0f) * Length();
    // The first point beyond `distance` ends the segment it lies on; segments of no length are skipped.
    const auto end = std::upper_bound(cumulative.begin(), cumulative.end(), distance);
    if (end == cumulative.end()) {
        return points.back();
    }
    const std::size_t i = static_cast<std::size_t>(end - cumulative.begin());
    // For that path, fraction 0.5 is distance 3.5, so i is 2 and along is 0.5 / 4 = 0.125, giving
    // (3, 0.5, 0). Since cumulative[0] is 0 and distance is not negative, i is at least 1; the
    // entry at i exceeds distance, so the divisor is above zero.
    const float along = (distance - cumulative[i - 1]) / (cumulative[i] - cumulative[i - 1]);
    return points[i - 1] + (points[i] - points[i - 1]) * along;
}

}  // namespace horde
