#pragma once

namespace horde {

/// Whether the player is dragging the weapon model of the menu's weapon panel. The panel's drag zone
/// (WeaponRotatorZoneForWeaponPanel) sets it when a drag begins and clears it when the drag ends and
/// when the zone is disabled or destroyed, so that it reads false whenever no zone exists. Rotators
/// hold still while it is set.
struct WeaponModelDrag {
    static inline bool isDraging = false;
};

}  // namespace horde
