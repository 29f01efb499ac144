#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"

namespace horde {

/// The polyline of an ellipse (or a circle) on a line renderer, in the renderer's object space:
/// `_segments` + 1 points from 20 degrees round to 380, the last closing the loop on the first, at
/// `_xradius` along the local x axis and `_yradius` along the local z axis.
///
/// A plain object owned by the zone component that draws with it. The renderer is not owned; while
/// it is missing (none given, or destroyed) the circle keeps its radii and draws nothing.
class WorldCircle {
public:
    static constexpr int defaultSegments = 256;
    static constexpr float defaultRadius = 5.0f;
    /// Angle of the first point, in degrees from the local z axis towards x.
    static constexpr float firstAngle = 20.0f;

    // Each constructor stores its values, then draws.
    WorldCircle(Ref<LineRenderer> renderer, int segments, float xradius, float yradius);
    explicit WorldCircle(Ref<LineRenderer> renderer);
    WorldCircle(Ref<LineRenderer> renderer, int segments);
    /// `radii` is [x, z].
    WorldCircle(Ref<LineRenderer> renderer, int segments, const std::array<float, 2>& radii);

    /// Stores the two radii (the stored segment count stays), gives the renderer `segments` + 1
    /// points in local coordinates, then places them. A negative count draws nothing.
    void Draw(int segments, float xradius, float yradius);
    void Draw(int segments, const std::array<float, 2>& radii);

    /// [`_xradius`, `_yradius`].
    std::array<float, 2> radii() const { return {_xradius, _yradius}; }

private:
    void CreatePoints();

    int _segments;
    float _xradius;
    float _yradius;
    Ref<LineRenderer> _renderer;
};

}  // namespace horde
