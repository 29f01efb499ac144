#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace horde {

class Collider;
class Reflector;
class Slider;

/// A point the player must hold: while a body with `tagToDetect` stays in the volume, a timer fills
/// by `speed` per second of scaled time (per such body); leaving holds it where it is, and coming back
/// carries on from there. When it reaches `stayTime`, every object of
/// `objectToActiveWhenTimerCompletes` is switched on, in list order, and the point (the parent of
/// this component's object) and the slider are switched off.
///
/// Designer notes: put it on a child of the point's object, beside a trigger collider; the objects to
/// switch on are switched off when the scene starts. `timerSlider` is required and shown from the
/// first entry; set `speed` (with 0 the timer never fills).
class HoldPositionTriger final : public Component {
public:
    static void Reflect(Reflector& r);

    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    float GetTime() const { return time; }
    bool IsTimerStopped() const { return stopTimer; }

    std::string tagToDetect = "Player";
    Ref<Slider> timerSlider;
    float stayTime = 0.0f;
    float speed = 0.0f;
    std::vector<Ref<GameObject>> objectToActiveWhenTimerCompletes;

private:
    void Complete();
    void SetSliderShown(bool shown) const;

    bool stopTimer = false;
    float time = 0.0f;
};

}  // namespace horde
