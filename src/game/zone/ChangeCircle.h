#pragma once

#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/zone/WorldCircle.h"

namespace horde {

class GameObject;
class LineRenderer;
class Reflector;

/// The simple zone: idle until the primary pointer is first pressed, then shrinking towards nothing
/// for good. Each frame of scaled time the radius loses half a second's worth of itself (it halves
/// about every 1.4 s); the circle, the wall and a log line of the radius follow.
///
/// Designer notes: put it on the zone's object beside a LineRenderer, and tag the wall object
/// "ZoneWall" (modelled at radius 100 for scale 1). Setting `Shrinking` in the scene starts at once.
class ChangeCircle final : public Component {
public:
    static void Reflect(Reflector& r);

    /// Share of the radius lost per second, as a lerp rate.
    static constexpr float shrinkRate = 0.5f;

    /// Draws the first circle and finds the wall.
    void OnStart() override;
    /// Starts shrinking at the first press, shrinks, scales the wall and logs the radius.
    void OnUpdate() override;

    /// The circle's radii, each less `amount`.
    std::array<float, 2> ShrinkCircle(float amount) const;

    // Configured in the scene.
    int Segments = 0;
    float XRadius = 0.0f;
    float YRadius = 0.0f;
    Ref<GameObject> ZoneWall;
    bool Shrinking = false;

    // State.
    std::optional<WorldCircle> circle;
    Ref<LineRenderer> renderer;
    std::array<float, 2> radii{0.0f, 0.0f};
};

}  // namespace horde
