/*
 * Starts looping tweens on the object's own transform from two entries: enabling, which
 * allowFromStart gates, and DoAnimations, which ignores that flag. Both check the loop length
 * first and then pick the tween by directions. They differ in the loop type, and only DoAnimations
 * rewrites dir. No tween handle is kept, so nothing here stops a loop once it runs.
 */
#include "game/level/MoveOrRotator.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflector.h"
#include "platform/tween/TweenSystem.h"

namespace horde {

void MoveOrRotator::Reflect(Reflector& r) {
    r.Field("directions", &MoveOrRotator::directions);
    r.Field("dir", &MoveOrRotator::dir);
    r.Field("speed", &MoveOrRotator::speed);
    r.Field("numberOfTimesRepeat", &MoveOrRotator::numberOfTimesRepeat);
    r.Field("allowFromStart", &MoveOrRotator::allowFromStart);
    r.Field("isBikeTyres", &MoveOrRotator::isBikeTyres);
    r.Operation("DoAnimations", &MoveOrRotator::DoAnimations);
}

void MoveOrRotator::OnEnable() {
    if (!allowFromStart) {
        return;
    }
    WarnOfNoDuration();
    TweenSystem& tweens = TweenSystem::In(gameObject().GetWorld());
    switch (directions) {
        case Transform_Directions::Move:
            tweens.LocalMove(transform(), dir, speed).SetLoops(numberOfTimesRepeat, TweenLoop::Yoyo);
            break;
        case Transform_Directions::Rotate:
            // Incremental begins each loop where the last one ended: a wheel turned by 90 degrees
            // goes on to 180 and 270 instead of swinging back.
            tweens.LocalRotate(transform(), dir, speed)
                .SetLoops(numberOfTimesRepeat, isBikeTyres ? TweenLoop::Incremental : TweenLoop::Yoyo);
            break;
        case Transform_Directions::Scale:
            tweens.Scale(transform(), dir, speed).SetLoops(numberOfTimesRepeat, TweenLoop::Restart);
            break;
    }
}

void MoveOrRotator::DoAnimations() {
    WarnOfNoDuration();
    TweenSystem& tweens = TweenSystem::In(gameObject().GetWorld());
    switch (directions) {
        case Transform_Directions::Move: {
            // World x and z with a local tween: exact for an object whose parent sits at the origin.
            const glm::vec3 at = transform().GetPosition();
            // The new x and z stay in dir for later starts. At (4, 0, 7) with dir (0, 3, 0), dir
            // becomes (4, 3, 7), so only the height changes.
            dir = glm::vec3(at.x, dir.y, at.z);
            tweens.LocalMove(transform(), dir, speed).SetLoops(numberOfTimesRepeat, TweenLoop::Restart);
            break;
        }
        case Transform_Directions::Rotate:
            tweens.LocalRotate(transform(), dir, speed).SetLoops(numberOfTimesRepeat, TweenLoop::Incremental);
            break;
        case Transform_Directions::Scale:
            tweens.Scale(transform(), dir, speed).SetLoops(numberOfTimesRepeat, TweenLoop::Restart);
            break;
    }
}

void MoveOrRotator::WarnOfNoDuration() const {
    // Written as a negated test so that NaN is reported too. The tween still starts after the
    // warning.
    if (!(speed > 0.0f)) {
        Log::Warning(
            "{}: MoveOrRotator.speed is {}, but it is the length of one loop in seconds; the prop "
            "jumps to its end value",
            gameObject().Path(), speed);
    }
}

}  // namespace horde
