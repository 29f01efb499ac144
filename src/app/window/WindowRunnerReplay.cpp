// WindowRunner's replays: the recording stands in for the person, the script and the clock.

#include <algorithm>
#include <chrono>
#include <thread>

#include <fmt/format.h>

#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecording.h"
#include "app/replay/ReplayStart.h"
#include "app/window/WindowRunner.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "frontend/WindowFrontend.h"
#include "platform/ads/AdNetworkSettings.h"

namespace horde {

// Plays a recording through the same Play as a live session. The content is checked first, then
// the recorded options, window and saved keys are put in place of the current ones, and `player`
// is set, which is what makes Play and Driver treat the run as a replay.
int WindowRunner::Replay(const ReplayRecording& recording) {
    if (!ReplayStart::ContentMatches(recording, options.content, err)) {
        return unusable;
    }
    // Saved before the assignment below overwrites it: the folder just checked must be used, not
    // the path noted in the recording.
    const std::filesystem::path contentFolder = options.content;
    options = recording.options;
    options.content = contentFolder;
    // The recorded options may still ask for a recording, and a replay makes none.
    options.record.clear();
    // Only the size, full screen and driver are taken over; the other window options, such as the
    // screenshots, stay as given for this run.
    if (recording.window) {
        windowOptions.window.width = recording.window->width;
        windowOptions.window.height = recording.window->height;
        windowOptions.window.fullscreen = recording.window->fullscreen;
        replayedDriver = recording.window->driver;
    } else {
        replayedDriver = "replay of a headless session";
    }
    player = std::make_unique<ReplayPlayer>(recording);
    const AdNetworkSettings adSettings = AdNetworkSettings::FromJson(recording.adSettings, recording.source);
    // The session's saved keys, in memory: a replay leaves the player's own data alone.
    MemoryPreferenceStore store;
    ReplayStart::FillStore(recording, store);
    // Declared after `store`, so the scope ends before the store it points to is destroyed.
    ScopedCurrentPreferenceStore currentStore(store);
    std::optional<InputScript> noScript;
    const int result = Play(adSettings, noScript);
    // Reached only when the replay ran to its end; closing the window early or diverging returns
    // another code, so neither is reported as held.
    if (result == finished) {
        err << fmt::format("{}: the replay held: {} frames, {} checkpoints alike\n", recording.source,
                           player->FramesPlayed(), player->CheckpointsPassed());
    }
    return result;
}

int WindowRunner::ReplayFrames(World& world, WindowFrontend& frontend) {
    using Clock = std::chrono::steady_clock;
    // The frames are shown at the pace they were played; a replay that falls behind catches up at most
    // a tenth of a second.
    Clock::time_point due = Clock::now();
    // Holds the previous frame's length for BeginWatchedFrame, hence zero before the first.
    float seconds = 0.0f;
    for (int frame = 1;; ++frame) {
        if (frontend.BeginWatchedFrame(seconds).quit) {
            transcript.Say(world, "the window was closed; stopping the replay");
            err << fmt::format("the replay was stopped after frame {}; it held until then\n",
                               player->FramesPlayed());
            return unusable;
        }
        // Must precede the step: it says whether another frame follows and how long that frame
        // lasted, and passes on lines to print through the callback.
        const ReplayPlayer::Next next =
            player->BeforeStep(world, [&](std::string_view line) { transcript.Say(world, line); });
        if (next.what != ReplayPlayer::Next::What::Frame) {
            transcript.Say(world, next.what == ReplayPlayer::Next::What::Stop
                                      ? next.line
                                      : "the recording ends; stopping");
            // A stop counts as a finished replay only if the player is at its end; otherwise the
            // two runs have parted.
            if (!player->AtEnd()) {
                err << player->EndedApart("the replay stopped");
                return diverged;
            }
            return finished;
        }
        seconds = next.seconds;
        world.Step(seconds);
        PreferenceStore::Current().CommitFrame();
        transcript.Observe(world);
        // Compared after the step and the commit of saved data, so both are in place when the
        // state is checked. A frame that diverges ends the replay before it is drawn.
        if (const std::optional<std::string> divergence = player->AfterStep(world)) {
            err << *divergence;
            transcript.Say(world, "the replay diverged from its recording; stopping");
            return diverged;
        }
        frontend.Draw(world, &content);
        WriteScreenshots(frontend, frame);
        frontend.Show();
        const Clock::time_point now = Clock::now();
        // Each frame is due its recorded length after the last, so small delays do not add up. If
        // due reaches 10.016 s while the clock shows 10.5 s, it moves up to 10.4 s; the sleep then
        // returns at once until the remaining 0.1 s is made up.
        due =
            std::max(due + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds)),
                     now - std::chrono::milliseconds(100));
        std::this_thread::sleep_until(due);
    }
}

}  // namespace horde
