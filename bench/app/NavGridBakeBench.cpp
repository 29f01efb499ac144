#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "ShippedGameplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/state/StoredEnums.h"
#include "platform/enemy/NavGrid.h"
#include "platform/enemy/NavGridArea.h"
#include "platform/enemy/NavGridBakeCache.h"
#include "platform/enemy/NavigationSystem.h"

namespace horde::bench {
namespace {

/// The Gameplay scene loaded in one mode, as a match starts it, with its level's navigation area.
class GameplayLevel {
public:
    explicit GameplayLevel(BattleType mode) : storeScope(store) {
        ShippedGameplay::PrepareMatch(mode);
        std::string error;
        if (!ShippedGameplay::Load(world, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        world.Step(1.0f / 60.0f);  // the level's objects in place, its grid baked once
        for (const auto& root : world.ActiveScene()->GetRoots()) {
            for (NavGridArea* candidate : root->GetComponentsInChildren<NavGridArea>()) {
                area = candidate->Grid() != nullptr ? candidate : area;
            }
        }
        if (area == nullptr) {
            std::fprintf(stderr, "the Gameplay scene has no active NavGridArea in mode %d\n",
                         static_cast<int>(mode));
            std::abort();
        }
    }

    MemoryPreferenceStore store;
    ScopedCurrentPreferenceStore storeScope;
    World world;
    NavGridArea* area = nullptr;
};

/// A bake of the grid of the level each mode plays on, from nothing (no earlier bake to reuse), as at the
/// first load of the level; `blockedCells` shows that the same grid is made every time.
void NavGridBakeOfGameplay(benchmark::State& state) {
    GameplayLevel level(static_cast<BattleType>(state.range(0)));
    NavigationSystem& navigation = level.world.GetSystem<NavigationSystem>();
    GameObject& areaObject = level.area->gameObject();
    int blocked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        areaObject.SetActive(false);
        navigation.BakeCache() = NavGridBakeCache{};
        areaObject.SetActive(true);
        const glm::vec3 centre = level.area->transform().GetPosition();
        state.ResumeTiming();
        const std::shared_ptr<NavGrid> grid = navigation.GridAt(centre);  // bakes it
        state.PauseTiming();
        blocked = 0;
        for (int i = 0; i < grid->CellCount(); ++i) {
            blocked += grid->IsWalkable(i) ? 0 : 1;
        }
        state.ResumeTiming();
    }
    state.counters["blockedCells"] = blocked;
}
BENCHMARK(NavGridBakeOfGameplay)
    ->ArgName("mode")
    ->Arg(static_cast<int>(BattleType::Story))
    ->Arg(static_cast<int>(BattleType::Infinite))
    ->Arg(static_cast<int>(BattleType::BossBattles))
    ->Arg(static_cast<int>(BattleType::Sniper))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace horde::bench
