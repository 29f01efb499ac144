/*
 * Runs a one-time cinematic as a trigger entry followed by a timed sequence. OnTriggerEnter shows
 * the timeline, fires the start event and hides the play interface, then leaves the ending to
 * WaitForCinematics. The managers are looked up again after the wait instead of being held across
 * it, since they may be gone by then.
 */
#include "game/level/TriggerCinematics.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"
#include "game/hud/UIManager.h"
#include "game/level/LevelEvents.h"
#include "game/match/GameManager.h"

namespace horde {

void TriggerCinematics::Reflect(Reflector& r) {
    r.Field("tagToDetect", &TriggerCinematics::tagToDetect);
    r.Field("cinematicTime", &TriggerCinematics::cinematicTime);
    r.Field("cinematicTimeLine", &TriggerCinematics::cinematicTimeLine);
    r.Field("onTriggerEvent", &TriggerCinematics::onTriggerEvent);
    r.Field("onAnimationCompleteEvent", &TriggerCinematics::onAnimationCompleteEvent);
}

void TriggerCinematics::OnStart() {
    isPlayed = false;
}

void TriggerCinematics::OnTriggerEnter(Collider& other) {
    if (isPlayed || !other.gameObject().CompareTag(tagToDetect)) {
        return;
    }
    // Set before the event fires, so that another entry, even one brought about by a listener,
    // cannot start a second sequence.
    isPlayed = true;
    SetTimeLineShown(true);
    LevelEvents::Fire(onTriggerEvent, *this, "onTriggerEvent");
    if (UIManager* ui = UIManager::instance.Get()) {
        ui->ToggleUIPlayElements(false);
    }
    StartSequence(WaitForCinematics());
}

Sequence TriggerCinematics::WaitForCinematics() {
    co_await WaitRealtime(cinematicTime);
    if (UIManager* ui = UIManager::instance.Get()) {
        ui->ToggleUIPlayElements(true);
    }
    // The camera belongs to the match, so a scene without a manager or a set camera just passes
    // over this step.
    if (const GameManager* gm = GameManager::instance.Get()) {
        if (GameObject* camera = gm->cinematicCamera.Get()) {
            camera->SetActive(false);
        }
    }
    SetTimeLineShown(false);
    LevelEvents::Fire(onAnimationCompleteEvent, *this, "onAnimationCompleteEvent");
    co_await Wait(hideDelay);
    gameObject().SetActive(false);
}

void TriggerCinematics::SetTimeLineShown(bool shown) const {
    // A missing timeline is only logged: the events and waits still run, and the interface comes
    // back.
    if (GameObject* timeLine = cinematicTimeLine.Get()) {
        timeLine->SetActive(shown);
    } else {
        Log::Error("{}: TriggerCinematics.cinematicTimeLine is not set; there is no cinematic to {}",
                   gameObject().Path(), shown ? "play" : "stop");
    }
}

}  // namespace horde
