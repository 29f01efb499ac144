/*
 * Shrinks a circle exponentially once Shrinking is set, by a press or by scene data; nothing here
 * clears it again. Each update changes XRadius first and then redraws the circle and scales the
 * wall, so both show the same radius in the same frame.
 */
#include "game/zone/ChangeCircle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/LineRenderer.h"
#include "game/zone/ZoneWalls.h"
#include "platform/touch/TouchInput.h"

namespace horde {

void ChangeCircle::Reflect(Reflector& r) {
    r.Field("Segments", &ChangeCircle::Segments);
    r.Field("XRadius", &ChangeCircle::XRadius);
    r.Field("YRadius", &ChangeCircle::YRadius);
    r.Field("Shrinking", &ChangeCircle::Shrinking);
}

void ChangeCircle::OnStart() {
    renderer = GetComponent<LineRenderer>();
    if (!renderer) {
        Log::Error("{}: ChangeCircle has no LineRenderer on its object; the zone is not drawn",
                   gameObject().Path());
    }
    radii = {XRadius, YRadius};
    circle.emplace(renderer, Segments, radii);
    ZoneWall = ZoneWalls::Find(gameObject(), "ChangeCircle");
}

void ChangeCircle::OnUpdate() {
    if (TouchInput::PrimaryPressedThisFrame()) {
        Shrinking = true;
    }
    if (Shrinking) {
        // A frame of 0.02 s gives 0.01, taking a radius of 100 to 99. The clamp matters for frames
        // longer than 2 s, which would otherwise carry the radius past the target.
        const float fraction = std::clamp(gameObject().GetWorld().time.deltaTime * shrinkRate, 0.0f, 1.0f);
        // Taking the whole radius off the circle's own leaves 0 as the target while the two agree.
        const float target = ShrinkCircle(XRadius)[0];
        XRadius += (target - XRadius) * fraction;
        circle->Draw(Segments, XRadius, XRadius);
    }
    ZoneWalls::Scale(ZoneWall, XRadius);
    Log::Info("{}", XRadius);
}

std::array<float, 2> ChangeCircle::ShrinkCircle(float amount) const {
    const std::array<float, 2> current = circle ? circle->radii() : radii;
    return {current[0] - amount, current[1] - amount};
}

}  // namespace horde
