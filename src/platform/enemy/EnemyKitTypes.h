#pragma once

namespace horde {

/// Registers the enemy kit's component types (EnemyAgent, NavGridArea) with the type registry;
/// safe to call repeatedly.
class EnemyKitTypes {
public:
    static void Register();
};

}  // namespace horde
