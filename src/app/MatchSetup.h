#pragma once

#include <cstdint>
#include <optional>
#include <ostream>

#include "app/headless/PlayOptions.h"

namespace horde {

class InputScript;
class World;
struct AdNetworkSettings;

/// What every way of playing a match does before its first frame, headless or in the window: reads the
/// ad settings and the input script, leaves the shared state as the menu would for the chosen match,
/// seeds the random generator and mounts the content. Problems go to `err`.
class MatchSetup {
public:
    /// The scene that is played.
    static constexpr const char* matchScene = "Gameplay";
    /// The scene the application opens with; it holds the ad service.
    static constexpr const char* splashScene = "Splash";
    /// Where the home button leads; a stand-in when the content has no such scene.
    static constexpr const char* menuScene = "MainMenu";
    /// The weapon slot of the match's sniper weapon, which the menu's sniper mode arms.
    static constexpr int sniperWeaponSlot = 21;

    MatchSetup(const PlayOptions& options, std::ostream& err);

    /// The ad network settings: the file, or the defaults with `defaultOverrides` applied first, then
    /// the command line's overrides.
    std::optional<AdNetworkSettings> ReadAdSettings(
        const std::vector<std::string>& defaultOverrides = {}) const;
    std::optional<InputScript> LoadScript() const;
    /// CommonInfo as the menu leaves it: its creation resets the endless counters, its buttons set the
    /// mode, the level and the boss count. A run that starts at the splash leaves that to the menu.
    void ChooseMatch() const;
    /// The first scenes: the splash, then at once the match unless the run starts at the splash.
    bool LoadFirstScenes(World& world) const;
    std::uint64_t ChooseSeed() const;
    /// Everything the game needs of the world before its first scene loads (but its sound clips); false
    /// when the content cannot serve.
    bool PrepareWorld(World& world, const AdNetworkSettings& adSettings) const;

private:
    const PlayOptions& options;
    std::ostream& err;
};

}  // namespace horde
