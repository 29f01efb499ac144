#pragma once

#include <cstdint>
#include <string>

namespace horde {

/// One row of the menu's ranking table: the player's or a made-up opponent's.
struct RankingData {
    std::string playerName;
    /// For the player, the coin balance.
    std::int32_t totalKills = 0;
    /// For the player, the saved win count.
    std::int32_t totalWins = 0;
    /// totalKills + totalWins: the sort key.
    std::int32_t TotalPoints = 0;
};

}  // namespace horde
