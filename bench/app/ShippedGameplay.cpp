/*
 * Sets the process-wide match state and random seed, then fills a caller's world from the content;
 * PrepareMatch goes before Load, which doesn't choose a mode.
 */
#include "ShippedGameplay.h"

#include "app/AppTypes.h"
#include "app/ContentDirectory.h"
#include "app/headless/StandInClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneFileLoader.h"
#include "game/state/CommonInfo.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdSimulation.h"

namespace horde::bench {

void ShippedGameplay::PrepareMatch(BattleType mode) {
    AppTypes::Register();
    // Reset before the assignments below, so that it cannot overwrite them.
    CommonInfo::ResetToProcessStart();
    CommonInfo::battleType = mode;
    CommonInfo::levelToLoad = 0;
    CommonInfo::bossesToSpawn = 1;
    Random::Seed(7);
}

bool ShippedGameplay::Load(World& world, std::string& error) {
    const auto content = ContentDirectory::Find("", error);
    if (!content) {
        return false;
    }
    StandInClips::AddTo(AudioSystem::In(world).Clips());
    SceneFileLoader::Mount(world, *content);
    // The empty scene is only a fallback; a MainMenu from the mounted content is kept.
    if (!world.HasScene("MainMenu")) {
        world.RegisterScene("MainMenu", [](Scene&) { return true; });
    }
    world.GetSystem<AdSimulation>().Configure(AdNetworkSettings{});
    // Content without a Splash goes straight to Gameplay, but a Splash that fails to load ends the
    // attempt.
    if ((world.HasScene("Splash") && !world.LoadSceneNow("Splash")) || !world.LoadSceneNow("Gameplay")) {
        error = "the Gameplay scene did not load";
        return false;
    }
    return true;
}

}  // namespace horde::bench
