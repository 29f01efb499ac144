/*
 * Runs the splash delay as a sequence started once from OnStart: it suspends for waitSeconds, then
 * asks the world to load sceneToLoad.
 */
#include "game/state/Splash.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflector.h"

namespace horde {

void Splash::Reflect(Reflector& r) {
    r.Field("sceneToLoad", &Splash::sceneToLoad);
    r.Field("waitSeconds", &Splash::waitSeconds);
}

void Splash::OnStart() {
    StartSequence(WaitThenLoad());
}

Sequence Splash::WaitThenLoad() {
    co_await Wait(waitSeconds);
    gameObject().GetWorld().LoadScene(sceneToLoad);
}

}  // namespace horde
