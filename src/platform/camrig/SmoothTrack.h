#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace horde {

class Reflector;

/// A smooth path through `waypoints` (points in the object's local space), for dolly carts to ride.
/// The path passes through every waypoint, in order, along a Catmull-Rom curve; it moves and turns
/// with its object. Distances along it are in the object's local units (metres at scale 1).
///
/// Designer notes: two waypoints or more make a path; one is a point and none is the object's origin.
/// A copy of a track is made like that of any object (World::Instantiate), as a child of an object or
/// at a pose; the copy rides with its parent.
class SmoothTrack final : public Component {
public:
    static void Reflect(Reflector& r);

    /// Length of the path, in the object's local units.
    float Length() const;
    /// World position at `distance` along the path (clamped to the path).
    glm::vec3 EvaluatePosition(float distance) const;
    /// World direction of travel at `distance`, unit length; the object's forward axis for a path
    /// without length.
    glm::vec3 EvaluateTangent(float distance) const;

    std::vector<glm::vec3> waypoints;
    /// Samples per segment used to measure the path.
    int resolution = 16;

private:
    struct Sample {
        float distance = 0.0f;   ///< from the start of the path
        float parameter = 0.0f;  ///< segment index plus the fraction within it
    };

    /// Measures the path again when its waypoints or resolution changed since the last measure.
    void Measure() const;
    /// The curve parameter at `distance` along the path.
    float ParameterAt(float distance) const;
    glm::vec3 LocalPoint(float parameter) const;
    glm::vec3 LocalDerivative(float parameter) const;
    /// The four control points of the segment holding `parameter`, and the fraction within it.
    void Segment(float parameter, glm::vec3 (&points)[4], float& fraction) const;

    mutable std::vector<glm::vec3> measuredWaypoints;
    mutable int measuredResolution = 0;
    mutable std::vector<Sample> samples;
};

}  // namespace horde
