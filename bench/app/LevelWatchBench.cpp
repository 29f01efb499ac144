#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/headless/LevelWatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/level/HoldPositionTriger.h"
#include "game/level/PickUp.h"
#include "game/level/SimpleTrigger.h"

namespace horde::bench {
namespace {

/// The transcript's look at a level's script after a frame in which something was made (a shot's
/// effect, a spawn): a level of `range(0)` plain objects and 50 pickups. Its cost stays that of the
/// pickups, whatever the size of the scene.
void LevelWatchLook(benchmark::State& state) {
    World world;
    world.RegisterScene("Level", [](Scene&) { return true; });
    world.LoadSceneNow("Level");
    const auto objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        world.CreateObject("Prop" + std::to_string(i), nullptr);
    }
    for (int i = 0; i < 50; ++i) {
        world.CreateObject("Pickup" + std::to_string(i)).AddComponent<PickUp>();
    }
    LevelWatch watch;
    std::vector<std::string> lines;
    watch.Observe(*world.ActiveScene(), lines);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Component::Make<PickUp>());  // something new was made
        watch.Observe(*world.ActiveScene(), lines);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(LevelWatchLook)->Arg(500)->Arg(5000);

/// Kept out of line so that a profiler can count a look's instructions alone
/// (valgrind --toggle-collect='*LookAfterAQuietFrame*').
[[gnu::noinline]] void LookAfterAQuietFrame(LevelWatch& watch, const Scene& scene,
                                            std::vector<std::string>& lines) {
    watch.Observe(scene, lines);
}

/// The look after most frames of a match: nothing was made, nothing changed, in a level whose script
/// holds 40 pickups, 10 triggers and 4 hold points.
void LevelWatchQuietLook(benchmark::State& state) {
    World world;
    world.RegisterScene("Level", [](Scene&) { return true; });
    world.LoadSceneNow("Level");
    for (int i = 0; i < 40; ++i) {
        world.CreateObject("Pickup" + std::to_string(i)).AddComponent<PickUp>();
    }
    for (int i = 0; i < 10; ++i) {
        world.CreateObject("Trigger" + std::to_string(i)).AddComponent<SimpleTrigger>();
    }
    for (int i = 0; i < 4; ++i) {
        world.CreateObject("Hold" + std::to_string(i)).AddComponent<HoldPositionTriger>();
    }
    LevelWatch watch;
    std::vector<std::string> lines;
    watch.Observe(*world.ActiveScene(), lines);
    for (auto _ : state) {
        LookAfterAQuietFrame(watch, *world.ActiveScene(), lines);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(LevelWatchQuietLook);

}  // namespace
}  // namespace horde::bench
