/*
 * Runs one step of the simulation, in a normal frame or while the world is suspended; of the two,
 * only Update drains the main-thread queue.
 */
#include "platform/ads/AdSimulation.h"

#include "engine/core/World.h"

namespace horde {

AdSimulation::AdSimulation() : world(World::Current()) {}

void AdSimulation::Update() {
    const float realSeconds = world.time.unscaledDeltaTime;
    scheduler.WaitForReports();
    mainThread.Drain();
    // The screen goes before the scheduler, so an ad presented by due work is not charged for the
    // frame in which it appears.
    screen.Tick(realSeconds, settings.viewer);
    scheduler.Tick(realSeconds);
}

void AdSimulation::WhileSuspended(float realSeconds) {
    scheduler.WaitForReports();
    screen.Tick(realSeconds, settings.viewer);
    scheduler.Tick(realSeconds);
}

}  // namespace horde
