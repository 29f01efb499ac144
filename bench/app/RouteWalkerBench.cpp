#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "app/headless/RouteWalker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/level/HoldPositionTriger.h"
#include "game/level/PickUp.h"
#include "game/level/SimpleTrigger.h"
#include "game/level/TriggerCinematics.h"
#include "platform/player/PlayerController.h"

namespace horde::bench {
namespace {

/// Kept out of line so that a profiler can count a choice's instructions alone
/// (valgrind --toggle-collect='*ChooseAfterAQuietFrame*').
[[gnu::noinline]] std::optional<glm::vec3> ChooseAfterAQuietFrame(RouteWalker& walker, World& world,
                                                                  PlayerController& player) {
    return walker.NextPoint(world, player, false);
}

/// The route's choice in most frames of a match: nothing was made or switched, in a scene whose level
/// scripts hold 60 volumes and 40 pickups, of which one level's 12 volumes are on. Other levels' scripts
/// sit switched off in the same scene.
void RouteWalkerQuietChoice(benchmark::State& state) {
    World world;
    world.RegisterScene("Level", [](Scene&) { return true; });
    world.LoadSceneNow("Level");
    PlayerController& player = world.CreateObject("Player").AddComponent<PlayerController>();
    for (int level = 0; level < 5; ++level) {
        GameObject& root = world.CreateObject("Level" + std::to_string(level));
        for (int i = 0; i < 12; ++i) {
            GameObject& volume = world.CreateObject("Volume" + std::to_string(i), &root);
            volume.transform().SetPosition(glm::vec3(10.0f * level, 0.0f, 3.0f * i + 5.0f));
            switch (i % 3) {
                case 0:
                    volume.AddComponent<SimpleTrigger>();
                    break;
                case 1:
                    volume.AddComponent<HoldPositionTriger>();
                    break;
                default:
                    volume.AddComponent<TriggerCinematics>();
                    break;
            }
        }
        for (int i = 0; i < 8; ++i) {
            world.CreateObject("Pickup" + std::to_string(i), &root).AddComponent<PickUp>();
        }
        root.SetActive(level == 0);
    }
    RouteWalker walker;
    walker.NextPoint(world, player, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChooseAfterAQuietFrame(walker, world, player));
    }
}
BENCHMARK(RouteWalkerQuietChoice);

}  // namespace
}  // namespace horde::bench
