#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EditorEvent.h"
#include "engine/sequence/Sequence.h"

namespace horde {

class Collider;
class Reflector;

/// Plays a cinematic once, the first time a body with `tagToDetect` enters its volume: activates
/// `cinematicTimeLine`, fires `onTriggerEvent` and hides the in-play interface; `cinematicTime` real
/// seconds later (a pause does not hold it) the interface returns, the match's cinematic camera and
/// the timeline are switched off and `onAnimationCompleteEvent` fires; half a second of scaled time
/// after that, this component's object switches itself off.
///
/// Designer notes: `cinematicTimeLine` is required. Showing the cinematic through the match's
/// cinematic camera is up to the level (switch the camera on in `onTriggerEvent`, or from the
/// cinematic object); this trigger only switches it off at the end.
class TriggerCinematics final : public Component {
public:
    static void Reflect(Reflector& r);

    static constexpr float hideDelay = 0.5f;

    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;

    bool IsPlayed() const { return isPlayed; }

    std::string tagToDetect = "Player";
    float cinematicTime = 0.0f;
    Ref<GameObject> cinematicTimeLine;
    EditorEvent onTriggerEvent;
    EditorEvent onAnimationCompleteEvent;

private:
    /// Real time for the cinematic, then scaled time before the object hides.
    Sequence WaitForCinematics();
    void SetTimeLineShown(bool shown) const;

    bool isPlayed = false;
};

}  // namespace horde
