#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace horde {

/// Mode of a match. Stored as a 32-bit integer; never renumber.
enum class BattleType : std::int32_t {
    Story = 0,        ///< a scripted story level
    Infinite = 1,     ///< endless waves of random enemies
    BossBattles = 2,  ///< a fight against a chosen number of bosses
    Sniper = 3,       ///< sniper waves with the slow-motion kill camera
};

/// Scene files name the members.
template <>
struct EnumNames<BattleType> {
    static constexpr std::array<std::string_view, 4> names{"Story", "Infinite", "BossBattles", "Sniper"};
};

}  // namespace horde
