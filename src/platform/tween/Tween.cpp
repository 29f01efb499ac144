/*
 * Forwards each setting to the owning system by id, so a stale handle changes nothing.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenSystem.h"

namespace horde {

Tween& Tween::SetLoops(int loops, TweenLoop kind) {
    system->SetLoops(id, loops, kind);
    return *this;
}

Tween& Tween::SetEase(TweenEase ease) {
    system->SetEase(id, ease);
    return *this;
}

}  // namespace horde
