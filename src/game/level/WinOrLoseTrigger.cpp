/*
 * Turns a tagged entry into a win or a loss on the UIManager. The entry is counted before the
 * interface is looked up, so TimesEntered rises even when there is no UIManager or winType is
 * neither outcome.
 */
#include "game/level/WinOrLoseTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"
#include "game/hud/UIManager.h"

namespace horde {

void WinOrLoseTrigger::Reflect(Reflector& r) {
    r.Field("tagToDetect", &WinOrLoseTrigger::tagToDetect);
    r.Field("winType", &WinOrLoseTrigger::winType);
}

void WinOrLoseTrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(tagToDetect)) {
        return;
    }
    timesEntered += 1;
    UIManager* ui = UIManager::instance.Get();
    if (ui == nullptr) {
        return;
    }
    if (winType == WinType::GameWin) {
        ui->GameWin();
    } else if (winType == WinType::GameLose) {
        ui->GameLose();
    }
}

}  // namespace horde
