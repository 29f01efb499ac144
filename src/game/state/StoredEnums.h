#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/reflect/EnumNames.h"

// The game's enumerations that are stored as 32-bit integers (in saved data and scene files): never
// renumber a member.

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

/// Kind of a dropped pickup. Stored as a 32-bit integer; never renumber.
enum class PickUpType : std::int32_t {
    Health = 0,
    Coins = 1,
    Ammo = 2,
};

/// Scene files name the members.
template <>
struct EnumNames<PickUpType> {
    static constexpr std::array<std::string_view, 3> names{"Health", "Coins", "Ammo"};
};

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
