#include "app/PlayCommand.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "app/ContentDirectory.h"
#include "app/headless/HeadlessRunner.h"
#include "engine/core/Time.h"

namespace horde {

namespace {

const std::map<std::string, BattleType> modesByName{{"story", BattleType::Story},
                                                    {"infinite", BattleType::Infinite},
                                                    {"boss", BattleType::BossBattles},
                                                    {"sniper", BattleType::Sniper}};

const std::map<std::string, EndScreenButton> buttonsByName{
    {"next", EndScreenButton::Next}, {"restart", EndScreenButton::Restart}, {"home", EndScreenButton::Home}};

constexpr int mostInt = std::numeric_limits<int>::max();

bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

}  // namespace

PlayCommand::PlayCommand(CLI::App& app, const std::string& contentOptionValue)
    : contentOption(contentOptionValue) {
    app.add_subcommand("play", "Play a match (headless until the window frontend exists)")->fallthrough();
    app.add_flag("--headless", headless, "Play without a window, printing a transcript of the match");

    modeOption = app.add_option("--mode", modeName,
                                "Start a match of this mode at once: story, infinite, boss or sniper "
                                "(default: start at the splash and play the menu)")
                     ->check(CLI::IsMember({"story", "infinite", "boss", "sniper"}));
    campaignOption = app.add_flag("--campaign", options.campaign,
                                  "Play the whole campaign from the splash through the menu: every story "
                                  "level, the boss battles, Infinite waves 1-10 and sniper waves 1-3; "
                                  "prints a row per match and fails when a match is lost or stuck")
                         ->excludes(modeOption);
    app.add_option("--level", options.level, "Story level, counted from 0")
        ->check(CLI::Range(0, mostInt))
        ->needs(modeOption);
    app.add_option("--bosses", options.bosses, "Bosses of a boss battle, 1 to 3")
        ->check(CLI::Range(1, 3))
        ->needs(modeOption);
    app.add_option("--menu-press", options.menuPresses,
                   "Object path of a menu button the autopilot presses on each menu visit, in order "
                   "(repeatable; default: play, continue and the weapon panel's play)");
    seedOption = app.add_option("--seed", seed, "Seed of the random generator (default: drawn and printed)");

    app.add_option("--frame-seconds", options.frameSeconds, "Duration of one frame in seconds (default 1/60)")
        ->check(CLI::Range(0.0001f, Time::maximumDeltaTime));
    framesOption = app.add_option("--frames", options.frames,
                                  "Frames to run at most (default 18000; a campaign: an hour of play)")
                       ->check(CLI::Range(1, mostInt));

    CLI::Option* scriptOption = app.add_option("--script", script, "Drive the match by an input script file")
                                    ->check(CLI::ExistingFile);
    app.add_option("--autopilot", autopilotName, "Drive the match by the autopilot: fight (default) or idle")
        ->expected(0, 1)
        ->default_str("fight")
        ->check(CLI::IsMember({"fight", "idle"}))
        ->excludes(scriptOption);
    app.add_option("--press", pressName,
                   "Button the autopilot presses on each end screen: next, restart, home")
        ->check(CLI::IsMember({"next", "restart", "home"}))
        ->excludes(scriptOption);
    app.add_option("--matches", options.matches,
                   "Matches to play to their end screen (default 1, or 2 with --press)")
        ->check(CLI::Range(1, mostInt));

    app.add_option("--record", options.record, "Record the session into FILE, for horde replay FILE");
    app.add_option("--checkpoint-every", options.checkpointEvery,
                   "Frames between two checkpoints of the game state in a recording (default 600)")
        ->check(CLI::Range(1, mostInt));
    app.add_option("--data-dir", options.dataDir, "Folder of the saved preferences");
    app.add_option("--ad-settings", options.adSettings, "Settings file of the simulated ad networks")
        ->check(CLI::ExistingFile);
    app.add_option("--ad", options.adOverrides, "One ad network setting, KEY=VALUE (repeatable)");
}

bool PlayCommand::Resolve() {
    std::string error;
    const auto content = ContentDirectory::Find(contentOption, error);
    if (!content) {
        std::cerr << error << "\n";
        return false;
    }
    options.content = *content;
    options.mode = modesByName.at(modeName);
    options.startAtSplash = modeOption->count() == 0;
    if (options.campaign && framesOption->count() == 0) {
        options.frames = static_cast<int>(std::lround(campaignSeconds / options.frameSeconds));
    }
    if (seedOption->count() > 0) {
        options.seed = seed;
    }
    options.script = script;
    options.autopilot = autopilotName == "idle" ? AutopilotMode::Idle : AutopilotMode::Fight;
    if (!pressName.empty()) {
        options.press = buttonsByName.at(pressName);
    }
    return true;
}

int PlayCommand::Run() {
    if (!Resolve()) {
        return HeadlessRunner::unusable;
    }
    if (!headless) {
        std::cout << (HasDisplay() ? "the window frontend is not built yet; playing headless\n"
                                   : "no display found; playing headless\n");
    }
    return HeadlessRunner(options, std::cout, std::cerr).Run();
}

}  // namespace horde
