#pragma once

#include <optional>

#include "platform/enemy/AttackerKind.h"

namespace horde {

/// The last damage call an agent took, for the sounds and effects of a frontend.
struct EnemyHit {
    int amount = 0;
    std::optional<AttackerKind> attackerKind;
    int ragdollForce = 0;
    bool critical = false;
};

}  // namespace horde
