/*
 * Runs a hold-the-point timer from trigger callbacks. Entering shows the slider and lets the timer
 * run, each stay adds to it, and leaving pauses it with the progress kept. Reaching the limit
 * switches the listed objects on and the point off. `time` and `stopTimer` are the state the
 * callbacks share.
 */
#include "game/level/HoldPositionTriger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Slider.h"

namespace horde {

void HoldPositionTriger::Reflect(Reflector& r) {
    r.Field("tagToDetect", &HoldPositionTriger::tagToDetect);
    r.Field("timerSlider", &HoldPositionTriger::timerSlider);
    r.Field("stayTime", &HoldPositionTriger::stayTime);
    r.Field("speed", &HoldPositionTriger::speed);
    r.Field("objectToActiveWhenTimerCompletes", &HoldPositionTriger::objectToActiveWhenTimerCompletes);
}

// Empty list entries are skipped here and on completion, so a gap in the list does no harm.
void HoldPositionTriger::OnStart() {
    time = 0.0f;
    stopTimer = false;
    for (const Ref<GameObject>& object : objectToActiveWhenTimerCompletes) {
        if (GameObject* target = object.Get()) {
            target->SetActive(false);
        }
    }
}

void HoldPositionTriger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(tagToDetect)) {
        return;
    }
    stopTimer = false;
    if (Slider* slider = timerSlider.Get()) {
        // The range is set before the value, so progress kept from an earlier visit is placed on
        // the right scale.
        slider->SetMaxValue(stayTime);
        slider->SetValue(time);
    }
    SetSliderShown(true);
}

void HoldPositionTriger::OnTriggerStay(Collider& other) {
    if (stopTimer || !other.gameObject().CompareTag(tagToDetect)) {
        return;
    }
    // Stays come once per fixed step, which lasts fixedDeltaTime of scaled time.
    time += Time::fixedDeltaTime * speed;
    // With a step of 0.02 s, `speed` 1 and `stayTime` 3, this takes about 150 stays, or about 75
    // with two matching bodies inside. A `stayTime` of 0 completes on the first stay.
    if (time >= stayTime) {
        Complete();
    } else if (Slider* slider = timerSlider.Get()) {
        slider->SetValue(time);
    }
}

void HoldPositionTriger::OnTriggerExit(Collider& other) {
    if (other.gameObject().CompareTag(tagToDetect)) {
        stopTimer = true;
    }
}

void HoldPositionTriger::Complete() {
    // Set first, so that a stay from a second body cannot complete the hold again while `time` is
    // still at the limit.
    stopTimer = true;
    for (const Ref<GameObject>& object : objectToActiveWhenTimerCompletes) {
        if (GameObject* target = object.Get()) {
            target->SetActive(true);
        }
    }
    // This object is a child of the point and goes inactive with it, so the listed objects are
    // switched on beforehand. The slider is hidden separately, as it need not lie under the point.
    if (GameObject* point = gameObject().GetParent()) {
        point->SetActive(false);
    } else {
        Log::Error("{}: HoldPositionTriger needs a parent object to switch off when the hold completes",
                   gameObject().Path());
    }
    SetSliderShown(false);
}

void HoldPositionTriger::SetSliderShown(bool shown) const {
    if (const Slider* slider = timerSlider.Get()) {
        slider->gameObject().SetActive(shown);
    } else {
        Log::Error("{}: HoldPositionTriger.timerSlider is not set; the hold's progress is not shown",
                   gameObject().Path());
    }
}

}  // namespace horde
