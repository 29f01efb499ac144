/*
 * Turns the state of a staged zone into transcript lines by comparing each look with what the last
 * one left in the members. Observe first secures an active zone and goes no further without one.
 * WatchStage then looks for changes in the shrinking flag, and WatchPlayer for changes in the
 * damage volume's inside flag. A change that comes and goes between two looks is not reported.
 */
#include "app/headless/ZoneWatch.h"

#include <string>

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include "app/headless/ActiveZone.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/zone/BRS_ChangeCircle.h"
#include "game/zone/BRS_ZoneDamage.h"

namespace horde {

namespace {

std::string Where(glm::vec3 p) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z);
}

}  // namespace

void ZoneWatch::Observe(World& world, const Say& say) {
    const BRS_ChangeCircle* watched = zone.Get();
    if (watched == nullptr || !watched->IsActiveAndEnabled()) {
        BRS_ChangeCircle* found = activeZone.Find(world);
        if (found == nullptr) {
            return;
        }
        zone = found;
        // The damage volume is looked up together with its zone, so the player is watched against
        // the zone just announced.
        damage = found->gameObject().GetComponentInChildren<BRS_ZoneDamage>();
        watched = found;
        say(fmt::format("zone of radius {:.1f} at {}", watched->XRadius,
                        Where(watched->transform().GetPosition())));
    }
    WatchStage(*watched, say);
    WatchPlayer(say);
}

void ZoneWatch::WatchStage(const BRS_ChangeCircle& watched, const Say& say) {
    // A stage starts where the flag rises and ends where it falls. Seen as false, true, true,
    // false over four looks, it gives a start at the second and an end at the fourth.
    if (watched.Shrinking && !shrinking) {
        ++stage;
        // Cleared here so that the new stage's centre is announced once, possibly in this same
        // look.
        centreChosen = false;
        say(fmt::format("zone stage {} starts: radius {:.1f} shrinking to {:.1f}", stage, watched.XRadius,
                        watched.shrinkRadius));
    }
    if (watched.Shrinking && watched.newCenterObtained && !centreChosen) {
        centreChosen = true;
        say(fmt::format("zone stage {} centre moves to {}", stage, Where(watched.centerPoint)));
    }
    if (!watched.Shrinking && shrinking) {
        say(fmt::format("zone stage {} ends: radius {:.1f} at {}", stage, watched.XRadius,
                        Where(watched.transform().GetPosition())));
    }
    // Must come last: the tests above need the value from the previous look.
    shrinking = watched.Shrinking;
}

void ZoneWatch::WatchPlayer(const Say& say) {
    const BRS_ZoneDamage* volume = damage.Get();
    if (volume == nullptr || !volume->IsActiveAndEnabled()) {
        return;
    }
    // The volume reports the player's entry at its first physics step, so a player who starts inside
    // reads as outside until then: nothing is said before the first entry.
    if (volume->inZone == inside) {
        return;
    }
    // Since inside begins as false, the first change to get here is an entry.
    inside = volume->inZone;
    if (inside || entered) {
        say(inside ? "player inside the zone" : "player outside the zone");
    }
    entered = entered || inside;
}

}  // namespace horde
