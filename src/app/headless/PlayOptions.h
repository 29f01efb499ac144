#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/StoredEnums.h"

namespace horde {

/// What the autopilot does while a match is being played.
enum class AutopilotMode {
    Fight,  ///< turns towards the nearest living enemy, fires and reloads
    Idle,   ///< stands still and does nothing
};

/// A button of the end screens that the autopilot may press.
enum class EndScreenButton { None, Next, Restart, Home };

/// A mode as `--mode` names it (story, infinite, boss, sniper), also in transcripts and reports.
constexpr std::string_view ModeOptionName(BattleType mode) {
    switch (mode) {
        case BattleType::Story:
            return "story";
        case BattleType::Infinite:
            return "infinite";
        case BattleType::BossBattles:
            return "boss";
        case BattleType::Sniper:
            return "sniper";
    }
    return "?";
}

/// Everything a headless match is run with, as the command line gives it.
struct PlayOptions {
    static constexpr float defaultFrameSeconds = 1.0f / 60.0f;
    /// Five minutes of simulated time at the default frame duration.
    static constexpr int defaultFrames = 18000;

    /// Starts where the application starts, at the splash scene, and plays the menu, whose buttons the
    /// autopilot (`menuPresses`) or the script press; otherwise the match of `mode` starts at once.
    bool startAtSplash = false;
    /// Plays the whole campaign from the splash through the menu (Campaign); implies startAtSplash.
    bool campaign = false;
    /// Object paths the autopilot presses, in order, on each visit of the menu: by default the way
    /// into the next story level with the saved weapon (play, continue, the weapon panel's play).
    std::vector<std::string> menuPresses{"/Canvas/PlayButton", "/Canvas/MissionsPanel/ContinueButton",
                                         "/Canvas/WeaponPanel/PlayButton"};

    // The menu's choice, written into CommonInfo as the menu would leave it.
    BattleType mode = BattleType::Story;
    /// Story level, counted from 0 (CommonInfo::levelToLoad).
    int level = 0;
    /// Bosses of a boss battle (CommonInfo::bossesToSpawn).
    int bosses = 1;

    /// Seed of the shared random generator; nothing means one is drawn and printed, so the run can be
    /// repeated.
    std::optional<std::uint64_t> seed;
    float frameSeconds = defaultFrameSeconds;
    int frames = defaultFrames;

    /// An input script drives the run when set; otherwise the autopilot does.
    std::filesystem::path script;
    AutopilotMode autopilot = AutopilotMode::Fight;
    /// Pressed by the autopilot on each end screen, when another match is to follow.
    EndScreenButton press = EndScreenButton::None;
    /// Matches played to their end screen before the run stops; 0 means one, or two with `press`.
    int matches = 0;

    /// Folder of the scene and template files.
    std::filesystem::path content;
    /// The --data-dir option: where the preference store lives ("" for the usual place).
    std::string dataDir;
    /// Ad network settings file ("" for the defaults) and "key=value" overrides applied after it.
    std::filesystem::path adSettings;
    std::vector<std::string> adOverrides;
    /// Where the session is recorded for replays ("" for nowhere).
    std::filesystem::path record;
    /// Frames between two checkpoints of the game state in a recording: ten seconds at 60 frames a
    /// second. A checkpoint walks the whole state and writes what changed (about 0.4 ms and some 9
    /// million instructions for the match scene, a few frames' worth), so this keeps its share of a
    /// frame to a few per cent; a replay that drifts is caught at the first checkpoint after the drift.
    static constexpr int defaultCheckpointEvery = 600;
    int checkpointEvery = defaultCheckpointEvery;

    /// Matches to play, with the default filled in.
    int MatchesToPlay() const {
        if (matches > 0) {
            return matches;
        }
        return press == EndScreenButton::None ? 1 : 2;
    }
};

}  // namespace horde
