/*
 * Passes an editor event on to the match's GameManager, which owns the countdown; without a
 * manager the call does nothing.
 */
#include "game/level/SetUpSemiTimerLevel.h"

#include "engine/reflect/Reflector.h"
#include "game/match/GameManager.h"

namespace horde {

void SetUpSemiTimerLevel::Reflect(Reflector& r) {
    r.Operation("SetTimer", &SetUpSemiTimerLevel::SetTimer);
}

void SetUpSemiTimerLevel::SetTimer() {
    if (GameManager* gm = GameManager::instance.Get()) {
        gm->SetTimer();
    }
}

}  // namespace horde
