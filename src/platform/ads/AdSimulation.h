#pragma once

#include "engine/core/WorldSystem.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdReportScheduler.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/MainThreadQueue.h"
#include "platform/ads/PrimaryAdNetwork.h"
#include "platform/ads/SecondaryAdNetwork.h"

namespace horde {

class World;

/// The two simulated ad networks of a world, with the screen their full-screen ads appear on.
/// `world.GetSystem<AdSimulation>()`; configure it before the first scene that uses ads.
///
/// Each frame, in real time (ads play on while the game is paused), after the components' updates:
///   1. waits for the report thread to deliver what it was handed last frame, so a seeded run applies
///      every report on the same frame whichever thread carries it;
///   2. runs, on the main thread, the reports the game side posted to MainThread();
///   3. plays the ad on the screen on and lets the simulated viewer act;
///   4. runs the networks' due work, which hands new reports to their callbacks.
/// While a full-screen ad is on the screen the world is suspended: the ad plays and the networks work
/// on in real time, but what they report waits on MainThread() for the first frame after the ad.
class AdSimulation final : public WorldSystem {
public:
    /// Belongs to the current world.
    AdSimulation();

    void Configure(AdNetworkSettings newSettings) { settings = std::move(newSettings); }
    const AdNetworkSettings& Settings() const { return settings; }

    PrimaryAdNetwork& Primary() { return primary; }
    SecondaryAdNetwork& Secondary() { return secondary; }
    /// The full-screen ad being shown, and the viewer's controls for the window and headless driver.
    AdScreen& Screen() { return screen; }
    /// Where network callbacks are handed to the main thread.
    MainThreadQueue& MainThread() { return mainThread; }

    void Update() override;
    bool SuspendsWorld() const override { return screen.IsBusy(); }
    void WhileSuspended(float realSeconds) override;

private:
    World& world;
    AdNetworkSettings settings;
    MainThreadQueue mainThread;
    AdScreen screen;
    AdReportScheduler scheduler{settings};  // after mainThread: its report thread posts there until it stops
    PrimaryAdNetwork primary{settings, scheduler, screen};
    SecondaryAdNetwork secondary{settings, scheduler, screen};
};

}  // namespace horde
