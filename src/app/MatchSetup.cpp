/*
 * Prepares a match from the play options: settings and script are read, shared state is set, and
 * the world gets its content and first scenes. PrepareWorld has to succeed before LoadFirstScenes,
 * since it mounts the scenes and checks that the needed ones exist. Failures are written to the
 * error stream and reported as an empty optional or false, leaving the caller to stop.
 */
#include "app/MatchSetup.h"

#include <random>
#include <variant>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/scene/SceneFileLoader.h"
#include "game/state/CommonInfo.h"
#include "game/state/SavedKeys.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdSettingsError.h"
#include "platform/ads/AdSimulation.h"

namespace horde {

// Both arguments are kept as references, so they must outlive this object, and later changes to
// the options are seen by its methods.
MatchSetup::MatchSetup(const PlayOptions& playOptions, std::ostream& errors)
    : options(playOptions), err(errors) {}

std::optional<AdNetworkSettings> MatchSetup::ReadAdSettings(
    const std::vector<std::string>& defaultOverrides) const {
    try {
        AdNetworkSettings settings;
        // A settings file replaces the caller's default overrides altogether; they apply just when
        // no file is named. The command line's overrides follow in either case, so they have the
        // last word.
        if (options.adSettings.empty()) {
            for (const std::string& assignment : defaultOverrides) {
                settings.Override(assignment);
            }
        } else {
            settings = AdNetworkSettings::FromFile(options.adSettings);
        }
        for (const std::string& assignment : options.adOverrides) {
            settings.Override(assignment);
        }
        return settings;
    } catch (const AdSettingsError& error) {
        err << error.what() << "\n";
        return std::nullopt;
    }
}

std::optional<InputScript> MatchSetup::LoadScript() const {
    // An empty result means either that no script was asked for or that loading failed. A caller
    // can tell the two apart by whether options.script is empty.
    if (options.script.empty()) {
        return std::nullopt;
    }
    auto loaded = InputScript::Load(options.script.string());
    if (auto* problems = std::get_if<std::vector<std::string>>(&loaded)) {
        for (const std::string& problem : *problems) {
            err << problem << "\n";
        }
        return std::nullopt;
    }
    return std::get<InputScript>(std::move(loaded));
}

void MatchSetup::ChooseMatch() const {
    // The reset comes first because it would otherwise undo the choices below.
    CommonInfo::ResetToProcessStart();
    if (options.startAtSplash) {
        return;  // the menu sets the rest
    }
    // A run stands for a fresh process that went through the menu once.
    CommonInfo::infiniteZombiesExtra = 0;
    CommonInfo::infiniteLevel = 1;
    CommonInfo::sniperInfiniteZombiesExtra = 0;
    CommonInfo::battleType = options.mode;
    CommonInfo::levelToLoad = options.level;
    CommonInfo::bossesToSpawn = options.bosses;
    // The menu's sniper mode opens on its sniper weapon and saves that weapon's slot for the match.
    if (options.mode == BattleType::Sniper) {
        // This goes through a saved key rather than CommonInfo, so a sniper run changes the stored
        // weapon index.
        SavedKeys::weaponGameplayIndex.Write(sniperWeaponSlot);
    }
}

std::uint64_t MatchSetup::ChooseSeed() const {
    // Tests whether a seed was given, not its value, so a seed of 0 is honoured.
    if (options.seed) {
        return *options.seed;
    }
    std::random_device entropy;
    // Two draws fill the 64 bits: one is shifted into the upper half, the other is combined into
    // the lower half. The cast must precede the shift, as shifting a 32-bit value by 32 is
    // undefined.
    return (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
}

bool MatchSetup::LoadFirstScenes(World& world) const {
    // Without the splash (content of old) the match scene brings no ad service of its own.
    const bool hasSplash = world.HasScene(splashScene);
    // The splash loads before the match so that its ad service is there when the match scene
    // starts.
    if (hasSplash && !world.LoadSceneNow(splashScene)) {
        err << fmt::format("the scene {} could not be loaded; the log above says why\n", splashScene);
        return false;
    }
    if (options.startAtSplash) {
        return true;
    }
    if (!world.LoadSceneNow(matchScene)) {
        err << fmt::format("the scene {} could not be loaded; the log above says why\n", matchScene);
        return false;
    }
    return true;
}

bool MatchSetup::PrepareWorld(World& world, const AdNetworkSettings& adSettings) const {
    const SceneFileLoader& loader = SceneFileLoader::Mount(world, options.content);
    // When the run does not start at the splash, the second entry repeats the match scene, so a
    // missing splash is accepted.
    for (const char* needed : {matchScene, options.startAtSplash ? splashScene : matchScene}) {
        if (!world.HasScene(needed)) {
            err << fmt::format("{} has no scene {}; there are: {}\n", (options.content / "scenes").string(),
                               needed, fmt::join(loader.SceneNames(), ", "));
            return false;
        }
    }
    if (!world.HasScene(menuScene)) {
        // The empty builder reports success, so a switch to the menu has a registered scene to go
        // to.
        world.RegisterScene(menuScene, [](Scene&) { return true; });
    }
    // The networks are configured before the ad service first asks them for ads.
    world.GetSystem<AdSimulation>().Configure(adSettings);
    return true;
}

}  // namespace horde
