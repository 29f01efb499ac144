#pragma once

#include <cstdint>

namespace horde {

/// What an earned rewarded ad grants. Stored as a 32-bit integer; never
/// renumber. CommonInfo::rewardType starts as ChangeProfileName (the zero value).
enum class RewardType : std::int32_t {
    ChangeProfileName = 0,  ///< the profile name change
    UnlockWeapon = 1,       ///< one step towards a weapon unlock
    Revive = 2,             ///< a revive
    None = 3,               ///< nothing pending
};

}  // namespace horde
