/*
 * Drives a world frame by frame from a script, the autopilot or a recording, and turns the way it
 * stops into an exit code. Run and Replay both end in Play, which works on the current preference
 * store, seeds the random generator before the world exists and hands over to RunFrames. A turn
 * there feeds input, steps the world, lets the transcript look at it and only then asks whether to
 * stop. A reason to stop travels as an optional line of text, nothing meaning go on. AfterFrame
 * asks for an end screen press through pressPending and nextPress, which BeforeFrame carries out
 * on a later turn.
 */
#include "app/headless/HeadlessRunner.h"

#include <utility>
#include <variant>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/AppTypes.h"
#include "app/headless/StandInClips.h"
#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecorder.h"
#include "app/replay/ReplayRecording.h"
#include "app/replay/ReplayStart.h"
#include "app/window/SoundClips.h"
#include "app/window/WindowOptions.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/links/LinkOpener.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStoreLocation.h"
#include "engine/random/Random.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDriver.h"
#include "game/match/GameManager.h"
#include "game/menu/MainMenuManager.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdSimulation.h"

namespace horde {

namespace {}  // namespace

namespace {

// A campaign's pilot plans its presses through a callback; the others get a fixed list, empty
// unless the autopilot fights. The callback refers to the optional itself, so `campaign` must keep
// its address and hold a value for as long as the pilot may call it.
MenuPilot MakeMenuPilot(const PlayOptions& options, std::optional<Campaign>& campaign) {
    if (options.campaign) {
        campaign.emplace();
        return MenuPilot([&campaign](World& world) { return campaign->PlanMenuVisit(world); });
    }
    return MenuPilot(options.autopilot == AutopilotMode::Fight ? options.menuPresses
                                                               : std::vector<std::string>{});
}

}  // namespace

// Members are initialised in the order the header declares them. `options` comes first because
// later ones read it, the parameter having been moved from, and `campaign` comes before
// `menuPilot` because MakeMenuPilot fills it.
HeadlessRunner::HeadlessRunner(PlayOptions playOptions, std::ostream& output, std::ostream& errors)
    : options(std::move(playOptions)),
      out(output),
      err(errors),
      setup(options, errors),
      transcript(output),
      autopilot(options.autopilot, options.frameSeconds),
      menuPilot(MakeMenuPilot(options, campaign)),
      nextPress(options.press) {}

// Defined here, where ReplayRecorder and ReplayPlayer are complete: the header only forward
// declares them, and a unique_ptr needs the full type to delete its object.
HeadlessRunner::~HeadlessRunner() = default;

int HeadlessRunner::Run() {
    const std::optional<AdNetworkSettings> adSettings = setup.ReadAdSettings();
    std::optional<InputScript> script = setup.LoadScript();
    // A missing script is an error only when a path was given; without one, an empty optional
    // means that the pilots drive.
    if (!adSettings || (!options.script.empty() && !script)) {
        return unusable;
    }

    return setup.WithPreferenceStore([&] { return Play(*adSettings, script); });
}

// The recording's options replace the runner's own except for the content path, so the autopilot,
// the menu pilot and the next press, all taken from the old options, are set again before Play.
int HeadlessRunner::Replay(const ReplayRecording& recording) {
    if (!ReplayStart::ContentMatches(recording, options.content, err)) {
        return unusable;
    }
    const std::filesystem::path content = options.content;
    options = recording.options;
    options.content = content;
    windowSession = recording.window;
    // One turn more than the recorded frames leaves room for the recorded stop: 600 frames give
    // 601 turns, and the last one can take the stop from BeforeStep before the loop runs out.
    if (windowSession) {
        // A window session stops where the person, or the window's frame limit, stopped it.
        options.frames = recording.frameCount + 1;
    }
    autopilot = Autopilot(options.autopilot, options.frameSeconds);
    // Without this a campaign set up by the constructor would outlive a recording that has none,
    // and Play would judge the run by it.
    campaign.reset();
    menuPilot = MakeMenuPilot(options, campaign);
    nextPress = options.press;
    player = std::make_unique<ReplayPlayer>(recording);

    const AdNetworkSettings adSettings = AdNetworkSettings::FromJson(recording.adSettings, recording.source);
    // The session's saved keys, in memory: a replay leaves the player's own data alone.
    MemoryPreferenceStore store;
    ReplayStart::FillStore(recording, store);
    // Must be in place before Play, which copies the current store's entries at its start and
    // commits to the current store after each frame.
    ScopedCurrentPreferenceStore currentStore(store);
    std::optional<InputScript> noScript;
    const int result = Play(adSettings, noScript);
    // A result of campaignFailed still counts as held: a recorded campaign that was lost is meant
    // to be lost again.
    if (result != diverged && result != unusable) {
        err << fmt::format("{}: the replay held: {} frames, {} checkpoints alike\n", recording.source,
                           player->FramesPlayed(), player->CheckpointsPassed());
    }
    return result;
}

int HeadlessRunner::Play(const AdNetworkSettings& adSettings, std::optional<InputScript>& script) {
    AppTypes::Register();
    setup.ChooseMatch();
    const std::uint64_t seed = setup.ChooseSeed();
    Random::Seed(seed);
    // A copy taken before the world runs, so that the recording starts from the keys as they were
    // before play changed them.
    auto savedAtStart = PreferenceStore::Current().Entries();

    World world;
    if (windowSession) {
        SoundClips::AddTo(AudioSystem::In(world).Clips(), options.content, err);  // the window's clips
    } else {
        StandInClips::AddTo(AudioSystem::In(world).Clips());
    }
    if (!setup.PrepareWorld(world, adSettings)) {
        return unusable;
    }
    LinkOpener::In(world).SetHandler(
        [this, &world](const std::string& url) { transcript.Say(world, fmt::format("open link {}", url)); });
    Describe(world, seed);
    if (!setup.LoadFirstScenes(world)) {
        return unusable;
    }
    if (!options.record.empty() && !StartRecording(world, adSettings, seed, std::move(savedAtStart))) {
        return unusable;
    }
    // From here the results are ranked: an incomplete recording comes before a divergence, and a
    // divergence before the outcome of the campaign.
    const bool held = RunFrames(world, script);
    if (recorder) {
        const bool written = recorder->Finish();
        // Copied out because the recorder is destroyed before the message that names the path.
        const std::string path = recorder->Path();
        recorder.reset();  // it watches the world, which ends here
        if (!written) {
            err << fmt::format("{}: the recording could not be written completely\n", path);
            return unusable;
        }
    }
    if (!held) {
        return diverged;
    }
    // A refused menu press gives `unusable` only outside a campaign; within one it has already
    // marked the campaign as stuck, which gives `campaignFailed` below.
    if (!campaign) {
        return menuPressFailed ? unusable : finished;
    }
    campaign->PrintSummary(out);
    return campaign->Failed() || !campaign->Done() ? campaignFailed : finished;
}

// A null recorder means "not recording" to the rest of the class, so a failure to open one has to
// be reported here, by the result, or the run would go on unrecorded.
bool HeadlessRunner::StartRecording(
    World& world, const AdNetworkSettings& adSettings, std::uint64_t seed,
    std::vector<std::pair<std::string, PreferenceTable::Entry>> savedAtStart) {
    recorder = ReplayStart::OpenRecorder(world,
                                         {0, seed, options, adSettings.ToJson(), options.checkpointEvery,
                                          std::move(savedAtStart), std::nullopt},
                                         err);
    return recorder != nullptr;
}

// The recorder gets the line too, because a replay does not choose its own presses: it repeats
// such lines as BeforeStep hands them over.
void HeadlessRunner::SayAsDriver(const World& world, std::string_view line) {
    transcript.Say(world, line);
    if (recorder) {
        recorder->Say(line);
    }
}

void HeadlessRunner::SayStop(const World& world, std::string_view line) {
    transcript.Say(world, line);
    if (recorder) {
        recorder->Stop(line);  // so a replay in the window, which has no headless rules, ends alike
    }
}

void HeadlessRunner::Describe(const World& world, std::uint64_t seed) {
    if (windowSession) {
        WindowSettings window;
        window.width = windowSession->width;
        window.height = windowSession->height;
        window.fullscreen = windowSession->fullscreen;
        transcript.Say(world, WindowOptions::PlayLine(window, seed, windowSession->driver));
        return;
    }
    const std::string driver =
        options.script.empty()
            ? fmt::format("autopilot {}", options.autopilot == AutopilotMode::Fight ? "fight" : "idle")
            : fmt::format("script {}", options.script.filename().string());
    const std::string start =
        options.startAtSplash
            ? std::string(options.campaign ? "the campaign, from the splash" : "from the splash")
            : fmt::format("mode {}, level {}, bosses {}", ModeOptionName(options.mode), options.level,
                          options.bosses);
    // Four decimals show a frame of 1/60 s as 0.0167.
    transcript.Say(world, fmt::format("headless play: {}; seed {}; frames of {:.4f} s, at most {}; {}", start,
                                      seed, options.frameSeconds, options.frames, driver));
}

bool HeadlessRunner::RunFrames(World& world, std::optional<InputScript>& script) {
    for (int frame = 0; frame < options.frames; ++frame) {
        float seconds = options.frameSeconds;
        std::optional<std::string> stop;
        if (player) {
            if (campaign) {
                // The campaign keeps its books as it plans the menu; the presses themselves are the
                // recording's.
                menuPilot.NextPress(world);
            }
            // The recording supplies the length of the frame in place of the option, and its lines
            // go to the transcript. End means that it has run out while this run has found no
            // reason to stop, which is a divergence.
            const ReplayPlayer::Next next =
                player->BeforeStep(world, [&](std::string_view line) { transcript.Say(world, line); });
            if (next.what == ReplayPlayer::Next::What::End) {
                err << player->EndedApart("the recording ends, and the replay went on");
                return false;
            }
            seconds = next.seconds;
            if (next.what == ReplayPlayer::Next::What::Stop) {
                stop = next.line;
            }
        } else {
            stop = BeforeFrame(world, script);
        }
        // A stop found before the frame skips the step, so the world stays as the previous frame
        // left it.
        if (!stop) {
            if (recorder) {
                recorder->BeforeStep(seconds);
            }
            world.Step(seconds);
            PreferenceStore::Current().CommitFrame();
            // Has to come after the step and before AfterFrame, which asks the transcript whether
            // a scene was just loaded or an outcome just shown.
            transcript.Observe(world);
            if (!windowSession) {
                menuTranscript.Observe(world, transcript);
            }
            if (recorder) {
                recorder->AfterStep();
            }
            // Checked before AfterFrame, so that a frame that went another way is reported as a
            // divergence and not as an ordinary stop.
            if (player && !ReplayHolds(world)) {
                return false;
            }
            // A window session's stops are in its recording.
            stop = windowSession ? std::nullopt : AfterFrame(world);
        }
        if (stop) {
            SayStop(world, *stop);
            return EndsWithRecording("the replay stopped");
        }
    }
    // Reached only when no turn gave a reason to stop. A campaign with matches left is then marked
    // as stuck, so that its summary can say why it is unfinished.
    SayStop(world, fmt::format("frame limit of {} frames reached; stopping", options.frames));
    if (campaign && !campaign->Done()) {
        campaign->Stuck(fmt::format("the frame limit of {} frames came first", options.frames));
    }
    return EndsWithRecording("the replay reached its frame limit");
}

// Without a player there is nothing to compare, so the answer is true. With one, stopping early is
// a divergence even if every frame so far matched.
bool HeadlessRunner::EndsWithRecording(std::string_view how) {
    if (!player || player->AtEnd()) {
        return true;
    }
    err << player->EndedApart(how);
    return false;
}

bool HeadlessRunner::ReplayHolds(World& world) {
    if (const std::optional<std::string> divergence = player->AfterStep(world)) {
        err << *divergence;
        transcript.Say(world, "the replay diverged from its recording; stopping");
        return false;
    }
    return true;
}

// One source of input acts per frame. A script shuts out the others; otherwise a menu press comes
// first, then a pending end screen press, and the autopilot plays only when neither is due.
std::optional<std::string> HeadlessRunner::BeforeFrame(World& world, std::optional<InputScript>& script) {
    if (script) {
        UiDriver ui(world);
        // Due times are compared with unscaled time, so the script does not depend on the game's
        // time scale.
        script->ApplyDue(world.time.unscaledTime, world.input,
                         [&ui, &world](std::string_view path) -> std::optional<std::string> {
                             // A click on a switch flips it, as a pointer's does in the window.
                             const GameObject* target = world.Find(path);
                             const bool isToggle =
                                 target != nullptr && target->GetComponent<Toggle>() != nullptr;
                             const UiResult result = isToggle ? ui.Tap(path) : ui.Click(path);
                             // The callback answers with a refusal, so success becomes nothing and
                             // a failure its message.
                             return result ? std::nullopt : std::optional<std::string>(result.message);
                         });
        // The script's Pause key pauses as it does in the window.
        pauser.BeforeFrame(world, false);
        return std::nullopt;
    }
    if (const std::optional<std::string> path = menuPilot.NextPress(world)) {
        // Said before the click, so that the transcript and the recording also hold a press that
        // is then refused.
        SayAsDriver(world, fmt::format("press {}", *path));
        if (const UiResult result = UiDriver(world).Click(*path); !result) {
            const std::string refusal = fmt::format("could not press {}: {}", *path, result.message);
            menuPressFailed = true;
            err << refusal << "\n";
            if (campaign) {
                campaign->Stuck(refusal);
            }
            return refusal + "; stopping";
        }
        return std::nullopt;
    }
    if (!pressPending) {
        autopilot.BeforeFrame(world);
        return std::nullopt;
    }
    return PressEndScreen(world);
}

// While an ad is busy this returns with pressPending still set, so later frames come back here
// until the screen is free.
std::optional<std::string> HeadlessRunner::PressEndScreen(World& world) {
    // A person cannot reach the end screen's buttons under a full-screen ad.
    if (AdSimulation* ads = world.FindSystem<AdSimulation>(); ads != nullptr && ads->Screen().IsBusy()) {
        return std::nullopt;
    }
    // Cleared before the press: it is tried once, and a refusal ends the run.
    pressPending = false;
    const std::string_view button = Autopilot::ButtonName(nextPress);
    SayAsDriver(world, fmt::format("press {}", button));
    if (const std::optional<std::string> refusal = Autopilot::Press(world, nextPress)) {
        const std::string reason = fmt::format("could not press {}: {}", button, *refusal);
        if (campaign) {
            campaign->Stuck(reason);
        }
        return reason + "; stopping";
    }
    return std::nullopt;
}

// The checks run from the most final to the most ordinary: quitting, a menu that cannot be played,
// the campaign's own rules, then the count of matches.
std::optional<std::string> HeadlessRunner::AfterFrame(World& world) {
    if (world.IsQuitRequested()) {
        if (campaign) {
            campaign->Stuck("the game quit");
        }
        return "the game quit; stopping";
    }
    // Only the stand-in of a content folder without a menu scene is not played.
    if (transcript.SceneJustLoaded() && !GameManager::instance && !MainMenuManager::instance &&
        world.ActiveSceneName() == menuScene) {
        return "left the match; the menu is not played headless, stopping";
    }
    if (campaign) {
        return AfterCampaignFrame(world);
    }
    if (!transcript.OutcomeJustShown()) {
        return std::nullopt;
    }
    // With two matches to play, the first end screen gives 1 >= 2, which is false, and the run
    // goes on to the press below; the second gives 2 >= 2 and stops it.
    if (transcript.OutcomesShown() >= options.MatchesToPlay()) {
        return fmt::format("end screen of match {}; stopping", transcript.OutcomesShown());
    }
    // Only set without a script, as BeforeFrame returns from its script branch before it looks at
    // pressPending.
    if (options.script.empty() && options.press != EndScreenButton::None) {
        pressPending = true;
    }
    return std::nullopt;
}

std::optional<std::string> HeadlessRunner::AfterCampaignFrame(World& world) {
    // Watch runs on every campaign frame, ahead of the outcome, because it is what notices the
    // start of a match that RecordOutcome later closes.
    if (std::optional<std::string> stuck = campaign->Watch(world)) {
        return stuck;
    }
    if (!transcript.OutcomeJustShown()) {
        return std::nullopt;
    }
    nextPress = campaign->RecordOutcome(world);
    // Asked before the button, since None stands for a lost campaign as well as a complete one.
    if (campaign->Failed()) {
        return "the campaign lost a match; stopping";
    }
    if (nextPress == EndScreenButton::None) {
        return "the campaign is complete; stopping";
    }
    pressPending = true;
    return std::nullopt;
}

}  // namespace horde
