#include <filesystem>
#include <iostream>
#include <memory>

#include <benchmark/benchmark.h>

#include "../frontend/WindowBench.h"
#include "app/AppTypes.h"
#include "app/MatchSetup.h"
#include "app/headless/StandInClips.h"
#include "app/window/KitContent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/ScopedCurrentPreferenceStore.h"
#include "engine/random/Random.h"
#include "platform/ads/AdNetworkSettings.h"

namespace horde::bench {
namespace {

/// The shipped match scene, story level 0, seen from the player's eyes a second into play: the level,
/// its enemies, the weapon and the HUD.
void WindowGameplayFrame(benchmark::State& state) {
    std::unique_ptr<WindowFrontend> frontend = OpenBenchWindow(state);
    if (frontend == nullptr) {
        return;
    }
    MemoryPreferenceStore store;
    ScopedCurrentPreferenceStore current(store);
    PlayOptions options;
    options.content = std::filesystem::path(HORDE_SOURCE_DIR) / "content";
    MatchSetup setup(options, std::cerr);
    AppTypes::Register();
    setup.ChooseMatch();
    Random::Seed(1);
    World world;
    StandInClips::AddTo(AudioSystem::In(world).Clips());
    KitContent content;
    if (!setup.PrepareWorld(world, AdNetworkSettings{}) || !world.LoadSceneNow(MatchSetup::matchScene)) {
        state.SkipWithError("the match scene does not load");
        return;
    }
    for (int frame = 0; frame < 180; ++frame) {  // the opening cinematic, then a second of play
        world.Step(1.0f / 60.0f);
    }
    MeasureFrames(state, *frontend, world, &content);
}
BENCHMARK(WindowGameplayFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace horde::bench
