#pragma once

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace horde::bench {

/// Times instantiating `original` once per iteration. Copies are destroyed, untimed, in batches of
/// `batch`, so memory stays bounded without a destroy in every timed step.
inline void InstantiateLoop(benchmark::State& state, World& world, const GameObject& original,
                            std::size_t batch) {
    std::vector<GameObject*> copies;
    copies.reserve(batch);
    for (auto _ : state) {
        copies.push_back(world.Instantiate(original, glm::vec3(0.0f), glm::quat(1, 0, 0, 0)));
        if (copies.size() == batch) {
            state.PauseTiming();
            for (GameObject* copy : copies) {
                world.Destroy(*copy);
            }
            world.Step(0.0f);
            copies.clear();
            state.ResumeTiming();
        }
    }
}

}  // namespace horde::bench
