#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace horde {

/// What an earned rewarded ad grants. Stored as a 32-bit integer; never
/// renumber. CommonInfo::rewardType starts as ChangeProfileName (the zero value).
enum class RewardType : std::int32_t {
    ChangeProfileName = 0,  ///< the profile name change
    UnlockWeapon = 1,       ///< one step towards a weapon unlock
    Revive = 2,             ///< a revive
    None = 3,               ///< nothing pending
};

/// Scene files name the members.
template <>
struct EnumNames<RewardType> {
    static constexpr std::array<std::string_view, 4> names{"ChangeProfileName", "UnlockWeapon", "Revive",
                                                           "None"};
};

}  // namespace horde
