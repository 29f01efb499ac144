#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "app/headless/ActiveZone.h"
#include "engine/core/Ref.h"

namespace horde {

class BRS_ChangeCircle;
class World;

/// Keeps the autopilot's player inside a staged zone. Near the edge (within a quarter of the radius,
/// at least 1.5 m) it calls the player back towards the centre until it stands well inside (half the
/// radius from the centre), and it tells which places are safe to walk to.
class ZoneKeeper {
public:
    /// The point to walk to, at the height of `eye`, while the player at `eye` is being called back;
    /// nothing while it may go where it likes, or when no zone is being played.
    std::optional<glm::vec3> WayBack(World& world, glm::vec3 eye);
    /// Whether `point` lies inside the zone clear of its edge; true when no zone is being played.
    bool IsSafe(World& world, glm::vec3 point);

private:
    const BRS_ChangeCircle* Zone(World& world);
    static float EdgeMargin(float radius);

    ActiveZone activeZone;
    Ref<BRS_ChangeCircle> zone;
    bool returning = false;
};

}  // namespace horde
