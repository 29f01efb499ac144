/*
 * Switches the world's time scale between a slow value and normal. Both switches are reflected as
 * operations beside the slow value.
 */
#include "game/killcam/TimeScaleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflector.h"

namespace horde {

void TimeScaleController::Reflect(Reflector& r) {
    r.Field("slowTimeScale", &TimeScaleController::slowTimeScale);
    r.Operation("SlowDownTime", &TimeScaleController::SlowDownTime);
    r.Operation("SpeedUpTime", &TimeScaleController::SpeedUpTime);
}

void TimeScaleController::SlowDownTime() {
    gameObject().GetWorld().SetTimeScale(slowTimeScale);
}

void TimeScaleController::SpeedUpTime() {
    // Writes a fixed 1 rather than a remembered scale, so repeated or unpaired calls still end at
    // normal time.
    gameObject().GetWorld().SetTimeScale(1.0f);
}

}  // namespace horde
