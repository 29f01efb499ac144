#include <benchmark/benchmark.h>

#include <string>

#include "../engine/AllocationCounter.h"
#include "ShippedGameplay.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneFileLoader.h"
#include "game/state/StoredEnums.h"

namespace horde::bench {
namespace {

/// What pressing Restart on the end screen costs: the Gameplay scene of the content directory built
/// again from its kept parse, the running one torn down, and the new one activated. Each iteration
/// also plays one frame (untimed), so the scene torn down next has started as a played one has.
/// `allocsPerRestart` counts heap allocations of the timed part.
void GameplayRestart(benchmark::State& state) {
    MemoryPreferenceStore store;
    ScopedCurrentPreferenceStore storeScope(store);
    ShippedGameplay::PrepareMatch(static_cast<BattleType>(state.range(0)));
    World world;
    world.GetSystem<PhysicsWorld>();
    std::string error;
    if (!ShippedGameplay::Load(world, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const SceneFileLoader& loader = world.GetSystem<SceneFileLoader>();
    const int framesPlayed = static_cast<int>(state.range(1));
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCounter::Count();
        if (!world.LoadSceneNow("Gameplay")) {
            state.SkipWithError("the Gameplay scene did not load again");
            break;
        }
        allocations += AllocationCounter::Count() - before;
        state.PauseTiming();
        for (int frame = 0; frame < framesPlayed; ++frame) {
            world.Step(1.0f / 60.0f);
        }
        state.ResumeTiming();
    }
    state.counters["allocsPerRestart"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.counters["filesParsed"] = static_cast<double>(loader.FilesParsed());
}
BENCHMARK(GameplayRestart)
    ->ArgNames({"mode", "frames"})
    ->ArgsProduct({{static_cast<int>(BattleType::Story), static_cast<int>(BattleType::BossBattles),
                    static_cast<int>(BattleType::Sniper)},
                   {1, 300}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace horde::bench
