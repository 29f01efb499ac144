/*
 * Turns waypoints into a path addressed by distance. Equal steps of the curve parameter do not
 * cover equal distances, so Measure builds a table of distance against parameter and ParameterAt
 * interpolates in it. Evaluation goes from distance to parameter, then to a local point or
 * derivative, and last through the object's transform. The table is mutable state filled from
 * const methods on demand.
 */
#include "platform/camrig/SmoothTrack.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"

namespace horde {

namespace {

// Runs from p[1] at t = 0 to p[2] at t = 1; the outer two points only shape the bend.
glm::vec3 CatmullRom(const glm::vec3 (&p)[4], float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f *
           ((2.0f * p[1]) + (-p[0] + p[2]) * t + (2.0f * p[0] - 5.0f * p[1] + 4.0f * p[2] - p[3]) * t2 +
            (-p[0] + 3.0f * p[1] - 3.0f * p[2] + p[3]) * t3);
}

// The slope by t, not by distance, so its length varies and EvaluateTangent has to normalise it.
glm::vec3 CatmullRomDerivative(const glm::vec3 (&p)[4], float t) {
    const float t2 = t * t;
    return 0.5f * ((-p[0] + p[2]) + 2.0f * (2.0f * p[0] - 5.0f * p[1] + 4.0f * p[2] - p[3]) * t +
                   3.0f * (-p[0] + 3.0f * p[1] - 3.0f * p[2] + p[3]) * t2);
}

}  // namespace

void SmoothTrack::Reflect(Reflector& r) {
    r.Field("waypoints", &SmoothTrack::waypoints);
    r.Field("resolution", &SmoothTrack::resolution);
}

void SmoothTrack::Measure() const {
    // The waypoints are public, so changes are found by comparing values. The check for an empty
    // table forces the first measure even when an empty track with resolution 0 matches the
    // initial state.
    if (measuredWaypoints == waypoints && measuredResolution == resolution && !samples.empty()) {
        return;
    }
    measuredWaypoints = waypoints;
    measuredResolution = resolution;
    samples.clear();
    // This first sample is there even without waypoints, so Length can read the last one and gives
    // 0.
    samples.push_back({0.0f, 0.0f});
    const int segments = static_cast<int>(waypoints.size()) - 1;
    const int steps = std::max(resolution, 1);
    glm::vec3 previous = LocalPoint(0.0f);
    float travelled = 0.0f;
    for (int segment = 0; segment < segments; ++segment) {
        for (int step = 1; step <= steps; ++step) {
            // Three waypoints at resolution 16 give 2 segments and 33 samples, the last with
            // parameter 2.
            const float parameter =
                static_cast<float>(segment) + static_cast<float>(step) / static_cast<float>(steps);
            const glm::vec3 point = LocalPoint(parameter);
            travelled += glm::distance(previous, point);
            samples.push_back({travelled, parameter});
            previous = point;
        }
    }
}

float SmoothTrack::Length() const {
    Measure();
    return samples.back().distance;
}

float SmoothTrack::ParameterAt(float distance) const {
    Measure();
    if (samples.size() < 2 || !(distance > 0.0f)) {
        return 0.0f;
    }
    if (distance >= samples.back().distance) {
        return samples.back().parameter;
    }
    // The range checks above guarantee a sample on both sides. With distances 0, 2, 5 at
    // parameters 0, 0.5, 1, distance 3 lies a third of the way from 2 to 5 and gives about 0.67.
    const auto after = std::upper_bound(samples.begin(), samples.end(), distance,
                                        [](float d, const Sample& s) { return d < s.distance; });
    const Sample& high = *after;
    const Sample& low = *(after - 1);
    const float span = high.distance - low.distance;
    const float fraction = span > 0.0f ? (distance - low.distance) / span : 0.0f;
    return low.parameter + (high.parameter - low.parameter) * fraction;
}

void SmoothTrack::Segment(float parameter, glm::vec3 (&points)[4], float& fraction) const {
    const int last = static_cast<int>(waypoints.size()) - 1;
    // The path's end belongs to the last segment: with three waypoints, parameter 2 becomes
    // segment 1 with fraction 1.
    const int segment = std::clamp(static_cast<int>(std::floor(parameter)), 0, std::max(last - 1, 0));
    fraction = std::clamp(parameter - static_cast<float>(segment), 0.0f, 1.0f);
    // The ends repeat their waypoint, so the path starts and stops at the first and last one.
    for (int i = 0; i < 4; ++i) {
        points[i] = waypoints[static_cast<std::size_t>(std::clamp(segment - 1 + i, 0, last))];
    }
}

glm::vec3 SmoothTrack::LocalPoint(float parameter) const {
    if (waypoints.empty()) {
        return glm::vec3(0.0f);
    }
    glm::vec3 points[4];
    float fraction = 0.0f;
    Segment(parameter, points, fraction);
    return CatmullRom(points, fraction);
}

glm::vec3 SmoothTrack::LocalDerivative(float parameter) const {
    if (waypoints.size() < 2) {
        return glm::vec3(0.0f);
    }
    glm::vec3 points[4];
    float fraction = 0.0f;
    Segment(parameter, points, fraction);
    return CatmullRomDerivative(points, fraction);
}

glm::vec3 SmoothTrack::EvaluatePosition(float distance) const {
    return transform().TransformPoint(LocalPoint(ParameterAt(distance)));
}

glm::vec3 SmoothTrack::EvaluateTangent(float distance) const {
    const glm::vec3 local = LocalDerivative(ParameterAt(distance));
    const glm::vec3 world = transform().TransformDirection(local);
    const float length = glm::length(world);
    // A slope close to zero has no usable direction, and dividing by its length would give a
    // meaningless one.
    return length > 1e-6f ? world / length : transform().Forward();
}

}  // namespace horde
