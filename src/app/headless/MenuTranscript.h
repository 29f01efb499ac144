#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace horde {

class DailyRewardKit;
class MainMenuManager;
class Transcript;
class World;

/// The menu's part of a headless transcript: what the menu shows (coins, the player's name and avatar,
/// the settings, the profile panel, the daily reward, the ranking place, the boss battles, the
/// selected level and what its continue button reads, the selected weapon and what it costs), each
/// line when it first shows and again when it changes. Like Transcript it only looks at the world after each
/// frame.
class MenuTranscript {
public:
    void Observe(World& world, Transcript& transcript);

private:
    void WatchLevels(World& world, Transcript& transcript);
    void WatchWeapons(World& world, Transcript& transcript);
    /// Says `line` when the state under `key` differs from the last look (of this menu visit).
    void SayOnChange(World& world, Transcript& transcript, std::string_view key, const std::string& state,
                     const std::string& line);

    Ref<MainMenuManager> visit;
    Ref<DailyRewardKit> dailyRewards;
    std::map<std::string, std::string, std::less<>> seen;
};

}  // namespace horde
