#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace horde {

/// Stored as a 32-bit integer, never renumber. Two uses:
/// - a trigger volume's setting: GameLose loses the level on entry, GameWin wins it, the
///   other values do nothing;
/// - a story level's finish condition (LevelInfo.winType), described per member.
enum class WinType : std::int32_t {
    GameLose = 0,        ///< takes no action on kills
    KillAllZombie = 1,   ///< won when every counted enemy is dead
    TriggerWin = 2,      ///< a replacement enemy per kill; won only through the level's trigger volumes
    Timer = 3,           ///< counts down after the opening cinematic, a replacement per kill, won at zero
    GameWin = 4,         ///< takes no action on kills
    SemiTimerLevel = 5,  ///< as Timer, once a SetUpSemiTimerLevel component starts the timer
};

/// Scene files name the members.
template <>
struct EnumNames<WinType> {
    static constexpr std::array<std::string_view, 6> names{"GameLose", "KillAllZombie", "TriggerWin",
                                                           "Timer",    "GameWin",       "SemiTimerLevel"};
};

}  // namespace horde
