#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/GjkReference.h"
#include "engine/physics/VolumeOverlap.h"

namespace horde::bench {
namespace {

using Kind = ColliderShape::Kind;

struct Pair {
    PlacedVolume a;
    PlacedVolume b;
};

/// Shapes from 0.2 to 2 m, turned any way, within 4 m of each other: about a third overlap, the rest
/// are the near misses a broadphase lets through.
PlacedVolume RandomVolume(std::mt19937& random, Kind kind) {
    std::uniform_real_distribution<float> size(0.2f, 2.0f);
    std::uniform_real_distribution<float> place(-2.0f, 2.0f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const glm::vec3 centre(place(random), place(random), place(random));
    const glm::mat3 axes =
        glm::mat3_cast(glm::normalize(glm::quat(unit(random), unit(random), unit(random), unit(random))));
    switch (kind) {
        case Kind::Box:
            return PlacedVolume::Box({size(random), size(random), size(random)}, centre, axes);
        case Kind::Sphere:
            return PlacedVolume::Sphere(size(random), centre);
        case Kind::Capsule:
            return PlacedVolume::Capsule(size(random), size(random), centre, axes);
    }
    return {};
}

std::vector<Pair> RandomPairs(Kind a, Kind b) {
    std::mt19937 random(17);
    std::vector<Pair> pairs;
    for (int i = 0; i < 1024; ++i) {
        pairs.push_back({RandomVolume(random, a), RandomVolume(random, b)});
    }
    return pairs;
}

constexpr Kind kinds[][2] = {{Kind::Sphere, Kind::Sphere},   {Kind::Sphere, Kind::Capsule},
                             {Kind::Capsule, Kind::Capsule}, {Kind::Box, Kind::Sphere},
                             {Kind::Box, Kind::Box},         {Kind::Box, Kind::Capsule}};

/// Per pair test. range(0): sphere-sphere, sphere-capsule, capsule-capsule, box-sphere, box-box,
/// box-capsule; range(1): 0 for the exact tests, 1 for one run of Bullet's GJK, as overlap tests
/// were done before.
void OverlapTestOfAPair(benchmark::State& state) {
    const std::vector<Pair> pairs = RandomPairs(kinds[state.range(0)][0], kinds[state.range(0)][1]);
    const bool gjk = state.range(1) == 1;
    std::vector<GjkReference> references;
    if (gjk) {
        for (const Pair& pair : pairs) {
            references.emplace_back(pair.a, pair.b);
        }
    }
    std::size_t next = 0;
    std::int64_t overlapping = 0;
    for (auto _ : state) {
        const std::size_t i = next++ % pairs.size();
        const bool overlap =
            gjk ? references[i].OverlapsAtFirstTry() : VolumesOverlap(pairs[i].a, pairs[i].b);
        overlapping += overlap ? 1 : 0;
        benchmark::DoNotOptimize(overlap);
    }
    state.counters["overlapping"] =
        static_cast<double>(overlapping) / static_cast<double>(state.iterations());
}
BENCHMARK(OverlapTestOfAPair)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}})
    ->ArgNames({"pair", "gjk"})
    ->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace horde::bench
