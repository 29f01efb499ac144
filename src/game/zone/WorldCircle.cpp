/*
 * Places the points of an ellipse on a line renderer by stepping an angle round in equal parts.
 * The shorter constructors all lead to the four-argument one, which stores its values and calls
 * Draw; Draw sets up the renderer and then has CreatePoints fill in the positions.
 */
#include "game/zone/WorldCircle.h"

#include <cmath>
#include <cstddef>
#include <numbers>

#include <glm/vec3.hpp>

namespace horde {

WorldCircle::WorldCircle(Ref<LineRenderer> renderer, int segments, float xradius, float yradius)
    : _segments(segments), _xradius(xradius), _yradius(yradius), _renderer(renderer) {
    Draw(_segments, _xradius, _yradius);
}

WorldCircle::WorldCircle(Ref<LineRenderer> renderer)
    : WorldCircle(renderer, defaultSegments, defaultRadius, defaultRadius) {}

WorldCircle::WorldCircle(Ref<LineRenderer> renderer, int segments)
    : WorldCircle(renderer, segments, defaultRadius, defaultRadius) {}

WorldCircle::WorldCircle(Ref<LineRenderer> renderer, int segments, const std::array<float, 2>& radii)
    : WorldCircle(renderer, segments, radii[0], radii[1]) {}

void WorldCircle::Draw(int segments, float xradius, float yradius) {
    _xradius = xradius;
    _yradius = yradius;
    LineRenderer* renderer = _renderer.Get();
    // The radii are stored before this test, so radii() reports them even without a renderer.
    // CreatePoints dereferences the Ref unchecked and relies on this return.
    if (renderer == nullptr) {
        return;
    }
    renderer->SetPositionCount(segments < 0 ? 0 : static_cast<std::size_t>(segments) + 1);
    renderer->useWorldSpace = false;
    CreatePoints();
}

void WorldCircle::Draw(int segments, const std::array<float, 2>& radii) {
    Draw(segments, radii[0], radii[1]);
}

void WorldCircle::CreatePoints() {
    LineRenderer& renderer = *_renderer;
    constexpr float radiansPerDegree = std::numbers::pi_v<float> / 180.0f;
    // The default 256 segments give 1.40625 degrees a step. Zero segments would divide by zero, so
    // the step is 0 and the loop places a single point.
    const float step = _segments > 0 ? 360.0f / static_cast<float>(_segments) : 0.0f;
    float angle = firstAngle;
    for (int i = 0; i <= _segments; ++i) {
        const float radians = angle * radiansPerDegree;
        renderer.SetPosition(static_cast<std::size_t>(i),
                             glm::vec3(std::sin(radians) * _xradius, 0.0f, std::cos(radians) * _yradius));
        angle += step;
    }
}

}  // namespace horde
