#pragma once

#include <functional>
#include <string_view>

#include "app/headless/ActiveZone.h"
#include "engine/core/Ref.h"

namespace horde {

class BRS_ChangeCircle;
class BRS_ZoneDamage;
class World;

/// The transcript's eye on a staged zone: the zone when it comes into play, each stage's start with
/// its radius and target, the centre the stage glides to, each stage's end with the radius and centre
/// reached, and the player leaving and re-entering it.
class ZoneWatch {
public:
    using Say = std::function<void(std::string_view line)>;

    /// Looks at the zone after a frame and says what changed since the last look.
    void Observe(World& world, const Say& say);

private:
    void WatchStage(const BRS_ChangeCircle& zone, const Say& say);
    void WatchPlayer(const Say& say);

    ActiveZone activeZone;
    Ref<BRS_ChangeCircle> zone;
    Ref<BRS_ZoneDamage> damage;
    int stage = 0;
    bool shrinking = false;
    bool centreChosen = false;
    bool inside = false;
    bool entered = false;
};

}  // namespace horde
