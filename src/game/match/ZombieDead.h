#pragma once

#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"

namespace horde {

class Reflector;

/// Reports an enemy's death to the match controller and hides the body a little later.
///
/// Designer notes: put it on every enemy template and on every enemy placed in a level, beside the
/// EnemyAgent, and bind the agent's death event to "ZombieDead.Dead". Mark bosses `isBoss` (only
/// they count in a boss battle) and enemies summoned during a fight `isSummonZombie` (their deaths
/// are not story kills).
class ZombieDead final : public Component {
public:
    static void Reflect(Reflector& r);

    /// Seconds of scaled time a dead enemy stays visible before its object is switched off.
    static constexpr float hideDelay = 3.0f;

    /// Counts this enemy among the match's enemies, the first frame its object is active.
    void OnStart() override;
    /// The enemy died: drop its off-screen marker, report the kill, hide the body after `hideDelay`.
    void Dead();

    bool isBoss = false;
    bool isSummonZombie = false;

private:
    /// Scaled: switches the enemy's object off `hideDelay` seconds after the death.
    Sequence HideBody();
};

}  // namespace horde
