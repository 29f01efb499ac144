/*
 * Decides from the horizontal distance to the zone's centre whether the player must turn back and
 * whether a place may be walked to. Both questions share the cached zone and the edge margin, but
 * only WayBack reads and changes the returning flag. Height plays no part in either.
 */
#include "app/headless/ZoneKeeper.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "app/headless/ActiveZone.h"
#include "engine/core/Transform.h"
#include "game/zone/BRS_ChangeCircle.h"

namespace horde {

namespace {

float HorizontalDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

std::optional<glm::vec3> ZoneKeeper::WayBack(World& world, glm::vec3 eye) {
    const BRS_ChangeCircle* playing = Zone(world);
    if (playing == nullptr) {
        returning = false;
        return std::nullopt;
    }
    const glm::vec3 centre = playing->transform().GetPosition();
    const float distance = HorizontalDistance(eye, centre);
    const float radius = playing->XRadius;
    // Two thresholds keep the player from dithering at the edge. With radius 20 the call back
    // starts beyond 15 and ends below 10; between the two, the previous answer stands.
    if (distance > radius - EdgeMargin(radius)) {
        returning = true;
    } else if (distance < 0.5f * radius) {
        returning = false;
    }
    if (!returning) {
        return std::nullopt;
    }
    return glm::vec3(centre.x, eye.y, centre.z);
}

bool ZoneKeeper::IsSafe(World& world, glm::vec3 point) {
    const BRS_ChangeCircle* playing = Zone(world);
    if (playing == nullptr) {
        return true;
    }
    const float radius = playing->XRadius;
    return HorizontalDistance(point, playing->transform().GetPosition()) < radius - EdgeMargin(radius);
}

const BRS_ChangeCircle* ZoneKeeper::Zone(World& world) {
    const BRS_ChangeCircle* playing = zone.Get();
    // The cached zone serves until it is gone or inactive; only then is the world searched again,
    // and the result may be null.
    if (playing == nullptr || !playing->IsActiveAndEnabled()) {
        zone = activeZone.Find(world);
        playing = zone.Get();
    }
    return playing;
}

// The floor of 1.5 takes over below radius 6. At radius 1.5 or less no point counts as safe.
float ZoneKeeper::EdgeMargin(float radius) {
    return std::max(1.5f, 0.25f * radius);
}

}  // namespace horde
