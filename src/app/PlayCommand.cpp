/*
 * Defines the options of the play command and turns them into a run in a window or without one.
 * Parsing fills plain members and parts of the two option structs. Run then calls Resolve and
 * ResolveWindow for whatever depends on the content or on whether an option was given, attaches
 * the log and starts a runner. The stored option pointers exist to tie options together or to ask
 * for their count, which tells an explicit value from a default. Parsing must therefore come
 * before Run.
 */
#include "app/PlayCommand.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "app/AppTypes.h"
#include "app/CommandLine.h"
#include "app/ContentDirectory.h"
#include "app/OptionChecks.h"
#include "app/headless/HeadlessRunner.h"
#include "app/window/WindowRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/FileLogSink.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneFileLoader.h"
#include "game/match/GameManager.h"

namespace horde {

namespace {

// The keys must match the names the --mode check accepts and the default of modeName, because
// Resolve looks them up with at(), which throws for an unknown key.
const std::map<std::string, BattleType> modesByName{{"story", BattleType::Story},
                                                    {"infinite", BattleType::Infinite},
                                                    {"boss", BattleType::BossBattles},
                                                    {"sniper", BattleType::Sniper}};

// The same holds for the names accepted by --press; an empty name is not looked up.
const std::map<std::string, EndScreenButton> buttonsByName{
    {"next", EndScreenButton::Next}, {"restart", EndScreenButton::Restart}, {"home", EndScreenButton::Home}};

// The integer check works on 64 bits, so this upper bound is what keeps accepted values within the
// int fields they are stored in.
constexpr int mostInt = std::numeric_limits<int>::max();

bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as absent, and one usable variable is enough.
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

/// The story levels the match scene's controller is configured with, or nothing when the scene does
/// not build or has no controller (playing it then says why).
std::optional<int> StoryLevelCount(const std::filesystem::path& content) {
    AppTypes::Register();
    // A scratch world, separate from the one a runner plays in. The scene is built here just to
    // read the controller's level list, and everything is dropped on return.
    World world;
    SceneFileLoader& loader = SceneFileLoader::Mount(world, content);
    if (!world.HasScene(HeadlessRunner::matchScene)) {
        return std::nullopt;
    }
    Scene staging(world, HeadlessRunner::matchScene, Scene::Kind::Regular);
    std::vector<std::string> problems;
    if (!loader.BuildScene(HeadlessRunner::matchScene, staging, problems)) {
        return std::nullopt;
    }
    for (const auto& root : staging.GetRoots()) {
        // The first controller found supplies the count. With 11 entries the result is 10. The
        // size is cast to int before 1 is subtracted, so an empty list gives -1, which max raises
        // to 0, instead of wrapping around as an unsigned size would.
        if (const GameManager* match = root->GetComponentInChildren<GameManager>(true)) {
            // Not created yet: its list still starts with the placeholder entry.
            return std::max(0, static_cast<int>(match->levels.size()) - 1);
        }
    }
    return std::nullopt;
}

/// Attaches a log sink for as long as it lives.
class ScopedLogSink {
public:
    // Null is allowed and makes the object do nothing, which lets Run create it whether or not a
    // log file was named.
    explicit ScopedLogSink(LogSink* attached) : sink(attached) {
        if (sink != nullptr) {
            Log::Attach(*sink);
        }
    }
    ~ScopedLogSink() {
        if (sink != nullptr) {
            Log::Detach(*sink);
        }
    }
    // Copying is ruled out because two copies would detach the same sink twice.
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    LogSink* sink;
};

}  // namespace

PlayCommand::PlayCommand(CLI::App& parent)
    : command(parent.add_subcommand("play", "Play a match, in a window when there is a display")) {
    // The parser keeps references to this object's members, so the command must stay at its
    // address until parsing is over.
    AddOptions();
}

void PlayCommand::AddOptions() {
    ContentDirectory::AddOption(*command, contentOption);
    command->add_flag("--headless", headless, "Play without a window, printing a transcript of the match");

    // The name has a default, so modeName alone cannot show whether a mode was asked for. Resolve
    // uses the option's count for that.
    modeOption = command
                     ->add_option("--mode", modeName,
                                  "Start a match of this mode at once: story, infinite, boss or sniper "
                                  "(default: start at the splash and play the menu)")
                     ->check(CLI::IsMember({"story", "infinite", "boss", "sniper"}));
    campaignOption = command
                         ->add_flag("--campaign", options.campaign,
                                    "Play the whole campaign from the splash through the menu: every story "
                                    "level, the boss battles, Infinite waves 1-10 and sniper waves 1-3; "
                                    "prints a row per match and fails when a match is lost or stuck")
                         ->excludes(modeOption);
    // The parser can check just the lower bound and the int range here. How many levels there are
    // depends on the content, which CheckLevel reads later.
    levelOption = command->add_option("--level", options.level, "Story level, counted from 0")
                      ->check(OptionChecks::Integer(0, mostInt))
                      ->needs(modeOption);
    command->add_option("--bosses", options.bosses, "Bosses of a boss battle, 1 to 3")
        ->check(OptionChecks::Integer(1, 3))
        ->needs(modeOption);
    command->add_option("--menu-press", options.menuPresses,
                        "Object path of a menu button the autopilot presses on each menu visit, in order "
                        "(repeatable; default: play, continue and the weapon panel's play)");
    // Parsed into a plain member rather than into options.seed, which stays empty unless the
    // option was given. That is how a drawn seed is told from an explicit 0.
    seedOption =
        command->add_option("--seed", seed, "Seed of the random generator (default: drawn and printed)")
            ->check(OptionChecks::Unsigned64());

    // The lower bound is above zero, which also keeps the division in Resolve well defined.
    frameSecondsOption = command
                             ->add_option("--frame-seconds", options.frameSeconds,
                                          "Duration of one frame in seconds (default 1/60)")
                             ->check(OptionChecks::Finite(0.0001, Time::maximumDeltaTime));
    framesOption = command
                       ->add_option("--frames", options.frames,
                                    "Frames to run at most (default 18000; a campaign: an hour of play)")
                       ->check(OptionChecks::Integer(1, mostInt));

    // A local pointer is enough: it serves to exclude the autopilot's options below and is not
    // needed after parsing.
    CLI::Option* scriptOption =
        command->add_option("--script", script, "Drive the match by an input script file")
            ->check(OptionChecks::InputFile());
    // The value may be left out, so a bare --autopilot is accepted. That the option appeared at
    // all is what turns the autopilot on for a window run.
    autopilotOption = command
                          ->add_option("--autopilot", autopilotName,
                                       "Drive the match by the autopilot: fight (default) or idle")
                          ->expected(0, 1)
                          ->default_str("fight")
                          ->check(CLI::IsMember({"fight", "idle"}))
                          ->excludes(scriptOption);
    command
        ->add_option("--press", pressName,
                     "Button the autopilot presses on each end screen: next, restart, home")
        ->check(CLI::IsMember({"next", "restart", "home"}))
        ->excludes(scriptOption);
    command
        ->add_option("--matches", options.matches,
                     "Matches to play to their end screen (default 1, or 2 with --press)")
        ->check(OptionChecks::Integer(1, mostInt));

    command->add_option("--record", options.record, "Record the session into FILE, for horde replay FILE");
    command
        ->add_option("--checkpoint-every", options.checkpointEvery,
                     "Frames between two checkpoints of the game state in a recording (default 600)")
        ->check(OptionChecks::Integer(1, mostInt));
    command->add_option("--data-dir", options.dataDir, "Folder of the saved preferences");
    command->add_option("--ad-settings", options.adSettings, "Settings file of the simulated ad networks")
        ->check(OptionChecks::InputFile());
    command->add_option("--ad", options.adOverrides, "One ad network setting, KEY=VALUE (repeatable)")
        ->check(OptionChecks::AdSetting());
    command->add_option("--log", logFile, "Write the engine log to this file instead of stderr");

    // Size and screenshots are kept as raw text here; ResolveWindow parses them and supplies the
    // error message.
    command->add_option("--window", windowSize, "Size of the window, WIDTHxHEIGHT (default 1280x720)");
    command->add_flag("--fullscreen", windowOptions.window.fullscreen,
                      "Play full screen at the desktop's resolution");
    command->add_option("--screenshot", screenshots,
                        "Write frame FRAME (from 1) as a PNG, FRAME:FILE (repeatable)");
}

std::optional<std::string> PlayCommand::ResolveWindow() {
    std::string error;
    // Without --window the size already in windowOptions stays as it is.
    if (!windowSize.empty() && !WindowOptions::ParseSize(windowSize, windowOptions.window, error)) {
        return error;
    }
    for (const std::string& text : screenshots) {
        // The first request that cannot be parsed ends the whole command. Good ones are appended,
        // so calling this method twice would list them twice.
        const std::optional<ScreenshotRequest> request = ScreenshotRequest::Parse(text, error);
        if (!request) {
            return error;
        }
        windowOptions.screenshots.push_back(*request);
    }
    // Frame time and frame limit are copied just when given explicitly. The headless defaults in
    // options must not leak into a window run, which has its own settings for both.
    if (frameSecondsOption->count() > 0) {
        windowOptions.fixedFrameSeconds = options.frameSeconds;
    }
    if (framesOption->count() > 0) {
        windowOptions.frameLimit = options.frames;
    }
    windowOptions.autopilot = autopilotOption->count() > 0;
    return std::nullopt;
}

std::optional<std::string> PlayCommand::Resolve() {
    std::string error;
    // The content comes first because the level check below builds a scene from it.
    const auto content = ContentDirectory::Find(contentOption, error);
    if (!content) {
        return error;
    }
    options.content = *content;
    options.mode = modesByName.at(modeName);
    // Naming a mode, even the default "story", skips the splash and the menu; leaving it out
    // starts at the splash.
    options.startAtSplash = modeOption->count() == 0;
    // An explicit --frames wins. Otherwise the limit follows from the frame time: at 1/60 second,
    // 3600 / (1/60) gives 216000 frames, and at 0.02 it is 180000. Even the shortest accepted
    // frame, 0.0001, gives 36000000, which fits an int.
    if (options.campaign && framesOption->count() == 0) {
        options.frames = static_cast<int>(std::lround(campaignSeconds / options.frameSeconds));
    }
    // The check builds the whole match scene, so it is skipped when no level was given.
    if (levelOption->count() > 0) {
        if (std::optional<std::string> problem = CheckLevel()) {
            return problem;
        }
    }
    if (seedOption->count() > 0) {
        options.seed = seed;
    }
    options.script = script;
    options.autopilot = autopilotName == "idle" ? AutopilotMode::Idle : AutopilotMode::Fight;
    if (!pressName.empty()) {
        options.press = buttonsByName.at(pressName);
    }
    return std::nullopt;
}

std::optional<std::string> PlayCommand::CheckLevel() const {
    const std::optional<int> count = StoryLevelCount(options.content);
    // An unknown count lets the level pass, leaving the run itself to report why the scene cannot
    // be played. With 10 levels, 9 passes and 10 is refused.
    if (!count || options.level < *count) {
        return std::nullopt;
    }
    // Handled apart because the general message would give the range as "0 to -1".
    if (*count == 0) {
        return fmt::format("--level {}: the scene {} has no story level", options.level,
                           HeadlessRunner::matchScene);
    }
    return fmt::format("--level {}: the scene {} has {} story levels, 0 to {}", options.level,
                       HeadlessRunner::matchScene, *count, *count - 1);
}

int PlayCommand::Run() {
    // ResolveWindow runs just when Resolve found no problem, so the first problem is the one
    // reported, and nothing has been opened or started by then.
    if (std::optional<std::string> problem = Resolve(); problem || (problem = ResolveWindow())) {
        return CommandLine::ReportUsageError("play", *problem);
    }
    // Declared before the scoped attachment on purpose: locals are destroyed in reverse order, so
    // the sink is detached from the log before it is destroyed. Swapping the two would leave the
    // log with a dangling sink for a moment.
    std::optional<FileLogSink> logSink;
    if (!logFile.empty()) {
        logSink.emplace(logFile);
        // A log file that cannot be opened ends the command before any match starts.
        if (!logSink->IsOpen()) {
            return CommandLine::ReportUsageError(
                "play", fmt::format("--log {}: cannot open it for writing", logFile));
        }
    }
    ScopedLogSink attached(logSink ? &*logSink : nullptr);
    // The campaign is a report of the whole game, played by its pilot: always headless.
    const bool wantsWindow = !headless && !options.campaign;
    if (wantsWindow && !HasDisplay()) {
        std::cerr << "no display found; playing headless\n";
    } else if (wantsWindow) {
        // The noWindow result is the one that falls through to the headless run below. Other
        // results, failures included, are returned as they are, so a match that ended in a window
        // is not played again.
        const int result = WindowRunner(options, windowOptions, std::cout, std::cerr).Run();
        if (result != WindowRunner::noWindow) {
            return result;
        }
        std::cerr << "playing headless instead\n";
    }
    // Reached by request, for a campaign, without a display, or after the window runner reported
    // noWindow. It uses the same options but not windowOptions, so window size and screenshots
    // have no effect here.
    return HeadlessRunner(options, std::cout, std::cerr).Run();
}

}  // namespace horde
