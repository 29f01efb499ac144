/*
 * Measures what one TweenSystem::Update costs when every object in the world carries one endless
 * tween. Setup fills the world and runs a first update outside the timed loop; the loop then
 * repeats the update, and the counters turn the totals into figures per frame and per tween.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "../engine/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "platform/tween/TweenSystem.h"

namespace horde::bench {
namespace {

/// One frame of 10 000 running tweens, a third each of position, rotation and scale, endless and of
/// every loop kind: the tween kit's own update, the frame's other work left out.
void RunningTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    TweenSystem& tweens = TweenSystem::In(world);
    tweens.Reserve(static_cast<std::size_t>(count));
    const TweenLoop kinds[] = {TweenLoop::Restart, TweenLoop::Yoyo, TweenLoop::Incremental};
    for (int i = 0; i < count; ++i) {
        Transform& target = world.CreateObject("Prop").transform();
        // Durations run from 0.5 s at i = 0 to 1.499 s at i = 999 and then repeat, which spreads
        // the loop ends over many frames.
        const float duration = 0.5f + 0.001f * static_cast<float>(i % 1000);
        // Dividing by 3 first keeps the loop kind apart from i % 3: objects 0 to 2 restart, 3 to 5
        // yoyo and 6 to 8 are incremental, so each tween type meets each kind.
        const TweenLoop kind = kinds[(i / 3) % 3];
        switch (i % 3) {
            case 0:
                tweens.LocalMove(target, {0.0f, 2.0f, 0.0f}, duration).SetLoops(-1, kind);
                break;
            case 1:
                tweens.LocalRotate(target, {0.0f, 0.0f, 90.0f}, duration).SetLoops(-1, kind);
                break;
            default:
                tweens.Scale(target, {2.0f, 2.0f, 2.0f}, duration).SetLoops(-1, kind);
                break;
        }
    }
    world.time.deltaTime = 1.0f / 60.0f;
    // Runs before the count is read, so what the first update allocates stays out of
    // allocations/frame.
    tweens.Update();
    const std::size_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) {
        tweens.Update();
    }
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(AllocationCounter::Count() - allocationsBefore) /
                           static_cast<double>(state.iterations()));
    // The rate is tweens updated per second and the inversion makes it seconds per tween: 10000
    // tweens at 100 microseconds a frame give 10 ns.
    state.counters["ns/tween"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["playing"] = tweens.PlayingCount();
}
BENCHMARK(RunningTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace horde::bench
