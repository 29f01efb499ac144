#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "InstantiateLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sequence/Sequence.h"

namespace horde::bench {
namespace {

class Ticker : public Component {
public:
    static void Reflect(Reflector& r) { r.Field("target", &Ticker::target); }
    void OnUpdate() override { ++ticks; }
    int ticks = 0;
    Ref<GameObject> target;
};

class Sleeper : public Component {
public:
    static void Reflect(Reflector&) {}
    // Sleeps in steps of `period` frames of 1/60 s, forever.
    Sequence Doze(int period) {
        for (;;) {
            co_await Wait(static_cast<float>(period) / 60.0f - 0.001f);
        }
    }
};

void EmptyScene(World& world) {
    world.RegisterScene("Bench", [](Scene&) { return true; });
    world.LoadSceneNow("Bench");
}

/// Per component: one OnUpdate through the world's dispatch list.
void UpdateDispatch(benchmark::State& state) {
    TypeRegistry::Global().Register<Ticker>("BenchTicker");
    World world;
    EmptyScene(world);
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        world.CreateObject("T").AddComponent<Ticker>();
    }
    world.Step(1.0f / 60.0f);  // run the starts
    const std::size_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
    }
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(AllocationCounter::Count() - allocationsBefore) /
                           static_cast<double>(state.iterations()));
    state.counters["ns/component"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(UpdateDispatch)->Arg(100000)->Unit(benchmark::kMicrosecond);

/// 100 000 sleeping sequences, 1 % of which wake each frame; the frame cost should follow the wakers.
void SleepingSequences(benchmark::State& state) {
    TypeRegistry::Global().Register<Sleeper>("BenchSleeper");
    World world;
    EmptyScene(world);
    const auto count = static_cast<int>(state.range(0));
    GameObject& host = world.CreateObject("Host");
    Sleeper& sleeper = host.AddComponent<Sleeper>();
    for (int i = 0; i < count; ++i) {
        sleeper.StartSequence(sleeper.Doze(100));  // each wakes every 100th frame
        if (i % (count / 100) == 0) {
            world.Step(1.0f / 60.0f);  // spread the wake-ups across frames
        }
    }
    // Two turns of the wake-up ring (32 s each), so its buckets have grown to their steady size.
    for (int i = 0; i < 4000; ++i) {
        world.Step(1.0f / 60.0f);
    }
    const std::size_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
    }
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(AllocationCounter::Count() - allocationsBefore) /
                           static_cast<double>(state.iterations()));
    state.counters["ns/resume"] =
        benchmark::Counter(static_cast<double>(count / 100) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SleepingSequences)->Arg(100000)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// A 20-object template with a component on each object and references inside the tree.
void InstantiateTemplate(benchmark::State& state) {
    TypeRegistry::Global().Register<Ticker>("BenchTicker");
    World world;
    EmptyScene(world);
    GameObject& root = world.CreateTemplate("Root");
    GameObject* previous = &root;
    for (int i = 0; i < 19; ++i) {
        GameObject& child = world.CreateObject("Part" + std::to_string(i), i % 2 ? previous : &root);
        child.AddComponent<Ticker>().target = root;
        previous = &child;
    }
    InstantiateLoop(state, world, root, 1 << 16);
}
BENCHMARK(InstantiateTemplate)->Unit(benchmark::kMicrosecond);

/// Resolving a Ref to its object.
void HandleResolution(benchmark::State& state) {
    World world;
    EmptyScene(world);
    std::vector<Ref<GameObject>> refs;
    for (int i = 0; i < 1024; ++i) {
        refs.emplace_back(world.CreateObject("O"));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(refs[i++ & 1023].Get());
    }
}
BENCHMARK(HandleResolution);

}  // namespace
}  // namespace horde::bench
