/*
 * Runs a windowed session from its setup to its exit code. Run reads the settings and the script,
 * then calls Play inside the preference store's scope; Play opens the window, builds the world and
 * hands over to the live frame loop or, when a replay player is set, to the replay's. A live frame
 * goes in a fixed order: window events, scripted or automatic input, pausing, the world's step,
 * saved data, transcript, then drawing. The recorder brackets each step, so that it sees the
 * frame's length before and its outcome after.
 */
#include "app/window/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "app/AppTypes.h"
#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecorder.h"
#include "app/replay/ReplayStart.h"
#include "app/window/SoundClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/links/LinkOpener.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/ui/UiDriver.h"
#include "frontend/WindowFrontend.h"
#include "frontend/audio/SdlAudioBackend.h"
#include "frontend/window/Window.h"
#include "platform/ads/AdNetworkSettings.h"

namespace horde {

// The parameters are moved away first, so the later members read the member `options`; it must
// stay declared before them.
WindowRunner::WindowRunner(PlayOptions playOptions, WindowOptions windowSettings, std::ostream& output,
                           std::ostream& errors)
    : options(std::move(playOptions)),
      windowOptions(std::move(windowSettings)),
      err(errors),
      setup(options, errors),
      transcript(output),
      autopilot(options.autopilot, options.frameSeconds),
      menuPilot(options.autopilot == AutopilotMode::Fight ? options.menuPresses
                                                          : std::vector<std::string>{}) {}

// Defined here, where the recorder and the player are complete types, because their unique_ptr
// members must be able to delete them.
WindowRunner::~WindowRunner() = default;

int WindowRunner::Run() {
    // A person closes the ads in the window, unless the settings say what the simulated viewer does.
    const std::optional<AdNetworkSettings> adSettings = setup.ReadAdSettings({"viewer=wait"});
    std::optional<InputScript> script = setup.LoadScript();
    // No script asked for is fine, but one that was asked for and did not load stops the run
    // before a window opens.
    if (!adSettings || (!options.script.empty() && !script)) {
        return unusable;
    }
    return setup.WithPreferenceStore([&] { return Play(*adSettings, script); });
}

std::string WindowRunner::Driver() const {
    // A replay names whoever played the recorded session, and so comes before the options' own
    // script.
    if (player) {
        return replayedDriver;
    }
    if (!options.script.empty()) {
        return "script " + options.script.filename().string();
    }
    return windowOptions.autopilot ? "autopilot" : "played by hand";
}

int WindowRunner::Play(const AdNetworkSettings& adSettings, std::optional<InputScript>& script) {
    AppTypes::Register();
    std::string error;
    std::unique_ptr<WindowFrontend> frontend = WindowFrontend::Open(windowOptions.window, error);
    if (frontend == nullptr) {
        err << fmt::format("the window cannot open: {}\n", error);
        return noWindow;
    }
    if (!frontend->FontNotice().empty()) {
        err << frontend->FontNotice() << "\n";
    }
    setup.ChooseMatch();
    const std::uint64_t seed = setup.ChooseSeed();
    // Seeded before the world exists, so whatever building it or loading its scenes draws already
    // comes from this seed.
    Random::Seed(seed);
    // Copied before the game can change its saved data, since a recording needs the values the
    // session began with.
    auto savedAtStart = PreferenceStore::Current().Entries();

    // Declared after the frontend, so it is destroyed first, and what it holds ends while the
    // window is still open.
    World world;
    AudioSystem& audio = AudioSystem::In(world);
    SoundClips::AddTo(audio.Clips(), options.content, err);
    if (std::unique_ptr<SdlAudioBackend> output = SdlAudioBackend::Open(error)) {
        audio.SetBackend(std::move(output));
    } else {
        err << error << "; playing without sound\n";
    }
    if (!setup.PrepareWorld(world, adSettings)) {
        return unusable;
    }
    // Set before the first scenes load, so a link opened while they load is handled too.
    LinkOpener::In(world).SetHandler([this, &world](const std::string& url) {
        transcript.Say(world, fmt::format("open link {}", url));
        if (!player) {  // a replay shows the link it opened, without opening it again
            browser.Open(url);
        }
    });
    transcript.Say(world, WindowOptions::PlayLine(windowOptions.window, seed, Driver()));
    if (!setup.LoadFirstScenes(world)) {
        return unusable;
    }
    // A replay leaves here, before any recorder is opened and without running the live loop's
    // script, autopilot or pauser.
    if (player) {
        return ReplayFrames(world, *frontend);
    }
    if (!options.record.empty() && !StartRecording(world, adSettings, seed, std::move(savedAtStart))) {
        return unusable;
    }
    RunFrames(world, *frontend, script);
    // A recording that could not be written turns an otherwise finished run into a failed one.
    return FinishRecording() ? finished : unusable;
}

bool WindowRunner::StartRecording(World& world, const AdNetworkSettings& adSettings, std::uint64_t seed,
                                  std::vector<std::pair<std::string, PreferenceTable::Entry>> savedAtStart) {
    const WindowSettings& window = windowOptions.window;
    recorder = ReplayStart::OpenRecorder(
        world,
        {0, seed, options, adSettings.ToJson(), options.checkpointEvery, std::move(savedAtStart),
         ReplayRecording::WindowSession{window.width, window.height, window.fullscreen, Driver()}},
        err);
    if (!recorder) {
        return false;
    }
    // The callback uses `recorder` without a test, which holds because FinishRecording removes it
    // before the recorder goes.
    content.WatchAdActions([this](OverlayAction action) { recorder->AdScreenAction(action); });
    return true;
}

bool WindowRunner::FinishRecording() {
    if (!recorder) {
        return true;
    }
    content.WatchAdActions(nullptr);
    const bool written = recorder->Finish();
    // Copied while the recorder still exists, for the message after the reset.
    const std::string path = recorder->Path();
    recorder.reset();  // it watches the world, which ends with Play
    if (!written) {
        err << fmt::format("{}: the recording could not be written completely\n", path);
    }
    return written;
}

void WindowRunner::Stop(const World& world, std::string_view line) {
    transcript.Say(world, line);
    if (recorder) {
        recorder->Stop(line);
    }
}

void WindowRunner::AutopilotFrame(World& world) {
    // In the menu the autopilot presses its way to a match, as it does headless; in the match it plays.
    const std::optional<std::string> path = menuPilot.NextPress(world);
    if (!path) {
        // The autopilot plays only in frames without a menu press, so a frame never has both.
        autopilot.BeforeFrame(world);
        return;
    }
    transcript.Say(world, fmt::format("press {}", *path));
    if (recorder) {
        recorder->Say(fmt::format("press {}", *path));
    }
    // A failed press is reported and the run goes on.
    if (const UiResult result = UiDriver(world).Click(*path); !result) {
        err << fmt::format("could not press {}: {}\n", *path, result.message);
    }
}

namespace {
constexpr std::chrono::microseconds shortestFrame{4000};
}  // namespace

void WindowRunner::RunFrames(World& world, WindowFrontend& frontend, std::optional<InputScript>& script) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    for (int frame = 1;; ++frame) {
        const Clock::time_point now = Clock::now();
        const float realSeconds = std::chrono::duration<float>(now - last).count();
        last = now;
        // A stall (a dragged window, a breakpoint) counts as one long frame, not a leap.
        const float seconds =
            windowOptions.fixedFrameSeconds.value_or(std::min(realSeconds, Time::maximumDeltaTime));

        browser.ReapFinished();
        const WindowRequests requests = frontend.BeginFrame(world, seconds, &content);
        if (requests.quit) {
            Stop(world, "the window was closed; stopping");
            return;
        }
        // A script takes precedence over the autopilot when both are given.
        if (script) {
            UiDriver ui(world);
            script->ApplyDue(world.time.unscaledTime, world.input,
                             [&ui](std::string_view path) -> std::optional<std::string> {
                                 const UiResult result = ui.Click(path);
                                 return result ? std::nullopt : std::optional<std::string>(result.message);
                             });
        } else if (windowOptions.autopilot) {
            AutopilotFrame(world);
        }
        // Comes after the script and the autopilot, so an Escape that a script puts into the input
        // this frame pauses in the same frame.
        pauser.BeforeFrame(world, requests.focusLost);
        bool stepped = false;
        if (FrameGate& gate = frontend.Inspector().Gate(); gate.TakeFrame()) {
            // The inspector holds the world while it pauses; a single step is a frame of fixed length.
            const float stepSeconds = gate.IsPaused() ? FrameGate::stepSeconds : seconds;
            // BeforeStep and AfterStep must come in pairs around a real step, so a frame held by
            // the inspector is not recorded as one.
            if (recorder) {
                recorder->BeforeStep(stepSeconds);
            }
            world.Step(stepSeconds);
            stepped = true;
        }
        // Also runs in frames where the world was held, as do the transcript and the drawing
        // below.
        PreferenceStore::Current().CommitFrame();
        transcript.Observe(world);
        if (recorder && stepped) {
            recorder->AfterStep();
        }

        frontend.Draw(world, &content);
        // Captured after drawing and before showing, so the file holds this frame's finished
        // picture.
        WriteScreenshots(frontend, frame);
        frontend.Show();
        if (!windowOptions.fixedFrameSeconds && !frontend.GetWindow().VsyncActive()) {
            // Without vsync the loop would spin as fast as it can; a few milliseconds a frame is plenty.
            std::this_thread::sleep_until(now + shortestFrame);
        }
        // Tested after the frame is shown, so the last frame is still seen. If the limit falls on
        // the same frame, the quit is the reason given.
        if (world.IsQuitRequested()) {
            Stop(world, "the game quit; stopping");
            return;
        }
        // Counts frames of this loop, including those in which the inspector held the world.
        if (windowOptions.frameLimit && frame >= *windowOptions.frameLimit) {
            Stop(world, fmt::format("frame limit of {} frames reached; stopping", frame));
            return;
        }
    }
}

void WindowRunner::WriteScreenshots(const WindowFrontend& frontend, int frame) {
    std::optional<Screenshot> shot;
    for (const ScreenshotRequest& request : windowOptions.screenshots) {
        if (request.frame != frame) {
            continue;
        }
        // The picture is captured only if a request names this frame, and once even if several do:
        // 120:a.png and 120:b.png share one capture.
        if (!shot) {
            shot = frontend.Capture();
        }
        std::string error;
        if (!shot->WritePng(request.file, error)) {
            err << error << "\n";
        }
    }
}

}  // namespace horde
