#pragma once

#include <functional>
#include <optional>

#include "platform/ads/AdSimulationValues.h"
#include "platform/ads/FullScreenAd.h"

namespace horde {

/// The one place a full-screen ad can be: at most one is on the screen at a time. The simulated viewer
/// acts on it each tick as the settings say; the window and the headless driver act on it through
/// Watch, Close, Skip and Click.
class AdScreen {
public:
    using Finish = std::function<void(AdShowOutcome)>;

    bool IsBusy() const { return current.has_value(); }
    /// The ad on the screen, or nullptr.
    const FullScreenAd* Current() const { return current ? &*current : nullptr; }
    /// How long the last ad to leave the screen had played, in real seconds.
    float LastPlayedSeconds() const { return lastPlayedSeconds; }

    /// Puts `ad` on the screen; `onFinish` is told how it left. Refused (false) while another is shown.
    bool Present(FullScreenAd ad, Finish onFinish, std::function<void()> onClick = {});
    /// Plays the ad on for `realSeconds`, then lets the simulated viewer act.
    void Tick(float realSeconds, AdViewerAction viewer);

    /// The viewer watches it to the end. False when no ad is shown.
    bool Watch();
    /// The viewer closes it: completed if it had ended, closed early otherwise. False when no ad is shown.
    bool Close();
    /// The viewer presses skip. False when no ad is shown or skipping is not offered yet.
    bool Skip();
    /// The viewer taps the ad; it stays on the screen. False when no ad is shown.
    bool Click();

private:
    void Dismiss(AdShowOutcome outcome);

    std::optional<FullScreenAd> current;
    Finish finish;
    std::function<void()> click;
    float lastPlayedSeconds = 0.0f;
};

}  // namespace horde
