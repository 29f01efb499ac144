#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/reflect/EnumNames.h"

// The values an enemy agent is set up with and reports: its behaviours and the hits it takes.

namespace horde {

/// Who dealt a hit to an enemy agent. The numbers are part of the damage call's contract.
enum class AttackerKind { Player = 0, AI = 1, OtherTarget = 2 };

/// The behaviour an enemy agent is in; frontends pick animations by it.
enum class EnemyState {
    Idle,    ///< standing: waiting between wanders, stationary, or without a path to its target
    Wander,  ///< walking to a wander or route point
    Chase,   ///< running after its target
    Attack,  ///< in reach of its target, striking at intervals
    Dead     ///< dying or lying dead; ignores everything
};

/// What an enemy agent does while it has no target.
enum class WanderMode {
    Stationary,  ///< stays where it is, turning only to face a target
    Wander,      ///< walks to random points in straight reach around its home, pausing between them
    FollowRoute  ///< walks its route points once, in order, then stays at the last one
};

template <>
struct EnumNames<WanderMode> {
    static constexpr std::array<std::string_view, 3> names{"Stationary", "Wander", "FollowRoute"};
};

/// The last damage call an agent took, for the sounds and effects of a frontend.
struct EnemyHit {
    int amount = 0;
    std::optional<AttackerKind> attackerKind;
    int ragdollForce = 0;
    bool critical = false;
};

}  // namespace horde
