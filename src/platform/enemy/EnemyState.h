#pragma once

namespace horde {

/// The behaviour an enemy agent is in; frontends pick animations by it.
enum class EnemyState {
    Idle,    ///< standing: waiting between wanders, stationary, or without a path to its target
    Wander,  ///< walking to a wander or route point
    Chase,   ///< running after its target
    Attack,  ///< in reach of its target, striking at intervals
    Dead     ///< dying or lying dead; ignores everything
};

}  // namespace horde
