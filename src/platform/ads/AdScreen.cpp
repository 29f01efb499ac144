/*
 * Keeps at most one full-screen ad from Present until it is dismissed, and tells the presenter how
 * it left. Tick moves the ad's clock on and then plays the simulated viewer's choice, while Watch,
 * Close and Skip let a caller end the ad directly. Each of these endings goes through Dismiss,
 * which frees the screen and then calls the finish callback.
 */
#include "platform/ads/AdScreen.h"

#include <algorithm>
#include <utility>

namespace horde {

bool AdScreen::Present(FullScreenAd ad, Finish onFinish, std::function<void()> onClick) {
    if (current) {
        return false;
    }
    ad.elapsed = 0.0f;
    current = std::move(ad);
    finish = std::move(onFinish);
    click = std::move(onClick);
    return true;
}

void AdScreen::Tick(float realSeconds, AdViewerAction viewer) {
    if (!current) {
        return;
    }
    // Clamped at both ends: a negative step counts as zero, and with length 30, elapsed 29.5 and a
    // step of 1 the result is exactly 30, so HasEnded holds.
    current->elapsed = std::min(current->length, current->elapsed + std::max(0.0f, realSeconds));
    switch (viewer) {
        case AdViewerAction::Watch:
            if (current->HasEnded()) {
                Dismiss(AdShowOutcome::Completed);
            }
            break;
        case AdViewerAction::Close:
            Close();
            break;
        case AdViewerAction::Skip:
            // Skip refuses before the offset and again once the ad has ended. Without the second
            // test, an ad whose end comes in one long tick, or whose offset is not below its
            // length, would stay up for good.
            if (!Skip() && current->HasEnded()) {
                Dismiss(AdShowOutcome::Completed);
            }
            break;
        case AdViewerAction::Wait:
            break;
    }
}

bool AdScreen::Watch() {
    if (!current) {
        return false;
    }
    // Moves the clock to the end first, so the played time that Dismiss records is the full
    // length.
    current->elapsed = current->length;
    Dismiss(AdShowOutcome::Completed);
    return true;
}

bool AdScreen::Close() {
    if (!current) {
        return false;
    }
    Dismiss(current->HasEnded() ? AdShowOutcome::Completed : AdShowOutcome::Closed);
    return true;
}

bool AdScreen::Skip() {
    if (!current || !current->CanSkip()) {
        return false;
    }
    Dismiss(AdShowOutcome::Skipped);
    return true;
}

bool AdScreen::Click() {
    if (!current) {
        return false;
    }
    if (click) {
        click();
    }
    return true;
}

void AdScreen::Dismiss(AdShowOutcome outcome) {
    // Clear the screen first: whoever is told may put the next ad up at once.
    Finish told = std::exchange(finish, {});
    lastPlayedSeconds = current->elapsed;
    current.reset();
    click = {};
    if (told) {
        told(outcome);
    }
}

}  // namespace horde
