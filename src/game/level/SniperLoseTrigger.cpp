#include "game/level/SniperLoseTrigger.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"
#include "game/ads/AdManager.h"
#include "game/hud/UIManager.h"

namespace horde {

void SniperLoseTrigger::Reflect(Reflector& r) {
    r.Field("tagToDetect", &SniperLoseTrigger::tagToDetect);
    r.Field("objectsAllowed", &SniperLoseTrigger::objectsAllowed);
}

void SniperLoseTrigger::OnCreate() {
    timesTrigger = 0;
}

void SniperLoseTrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(tagToDetect)) {
        return;
    }
    Log::Info("Trigger");
    timesTrigger += 1;
    UIManager* ui = UIManager::instance.Get();
    if (timesTrigger < objectsAllowed || ui == nullptr) {
        return;
    }
    // Targets walk on after the match is over; an offer then could not revive anything, and its
    // frozen countdown would only hold back the end screen.
    if (ui->IsGameFinish()) {
        return;
    }
    const AdManager* ads = AdManager::instance.Get();
    if (ads != nullptr && ads->IsRewardReady()) {
        ui->Revive(true);
    } else {
        ui->GameLose();
    }
}

}  // namespace horde
