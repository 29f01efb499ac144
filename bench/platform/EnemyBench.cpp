#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "platform/PlatformTypes.h"
#include "platform/enemy/EnemyAgent.h"
#include "platform/enemy/NavGrid.h"
#include "platform/enemy/NavGridArea.h"
#include "platform/enemy/NavigationSystem.h"

namespace horde::bench {
namespace {

constexpr float frame = 1.0f / 60.0f;

/// A 100 × 100 m level with 60 crates and walls, a player walking a circle in the middle, and
/// `count` agents spread over the level, every one of which hears the player and chases it.
class ChaseLevel {
public:
    explicit ChaseLevel(int count) {
        PlatformTypes::Register();
        world.RegisterScene("Level", [](Scene&) { return true; });
        world.LoadSceneNow("Level");
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-48.0f, 48.0f);
        std::uniform_real_distribution<float> extent(1.0f, 8.0f);
        for (int i = 0; i < 60; ++i) {
            GameObject& obstacle = world.CreateObject("Obstacle");
            obstacle.SetActive(false);
            glm::vec3 centre(across(random), 1.0f, across(random));
            if (std::abs(centre.x) < 15.0f && std::abs(centre.z) < 15.0f) {
                centre.x += 30.0f;  // keep the player's walk clear
            }
            obstacle.transform().SetPosition(centre);
            const bool wall = i % 3 == 0;
            obstacle.AddComponent<BoxCollider>().size = {wall ? 1.0f : extent(random), 2.0f,
                                                         wall ? 12.0f : extent(random)};
            obstacle.SetActive(true);
        }
        world.CreateObject("Ground").AddComponent<NavGridArea>().size = {100.0f, 100.0f};
        player = &world.CreateObject("Player");
        player->SetTag("Player");
        const auto grid = world.GetSystem<NavigationSystem>().GridAt({0, 0, 0});
        for (int placed = 0; placed < count;) {
            const glm::vec3 spot(across(random), 0.0f, across(random));
            if (!grid->IsWalkable(spot) || glm::length(spot) < 20.0f) {
                continue;
            }
            GameObject& zombie = world.CreateObject("Zombie");
            zombie.transform().SetPosition(spot);
            EnemyAgent& agent = zombie.AddComponent<EnemyAgent>();
            agent.hearingRange = 200.0f;
            agent.chaseRange = 200.0f;
            agent.attackDamage = 0.0f;
            ++placed;
        }
    }

    void Step() {
        elapsed += frame;
        const float angle = elapsed * 0.3f;  // 3 m/s on a circle of 10 m
        player->transform().SetPosition({10.0f * std::cos(angle), 0.0f, 10.0f * std::sin(angle)});
        world.Step(frame);
    }

    World world;
    GameObject* player = nullptr;
    float elapsed = 0.0f;
};

/// One frame of the whole horde chasing: perception, planning within the budget, moving, crowding.
/// The frames timed are seconds 1 to 16 of the chase, while the horde runs in from all over the level;
/// `slowestFrameMs` is the longest of those frames; `stillChasing` is the share of agents not in reach of the
/// player at the end (most of them: only a ring of them fits around it), `meanDistance` how far from the
/// player they are then, on average; `usPerAgent` is the mean frame's cost per agent.
void HordeChase(benchmark::State& state) {
    ChaseLevel level(static_cast<int>(state.range(0)));
    for (int i = 0; i < 60; ++i) {
        level.Step();
    }
    double slowest = 0.0;
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        level.Step();
        const double spent =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, spent);
        total += spent;
    }
    state.counters["slowestFrameMs"] = slowest;
    int chasing = 0;
    double distances = 0.0;
    const glm::vec3 playerPosition = level.player->transform().GetPosition();
    for (const auto& root : level.world.ActiveScene()->GetRoots()) {
        if (const EnemyAgent* agent = root->GetComponent<EnemyAgent>()) {
            chasing += agent->State() == EnemyState::Chase ? 1 : 0;
            distances += glm::length(root->transform().GetPosition() - playerPosition);
        }
    }
    const auto count = static_cast<double>(state.range(0));
    state.counters["stillChasing"] = static_cast<double>(chasing) / count;
    state.counters["meanDistance"] = distances / count;
    state.counters["pendingPlans"] =
        static_cast<double>(level.world.GetSystem<NavigationSystem>().PendingRequests());
    // Linear scaling shows as the same cost per agent at every horde size.
    state.counters["usPerAgent"] = 1000.0 * total / (static_cast<double>(state.iterations()) * count);
}
BENCHMARK(HordeChase)->Arg(50)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(900);

/// One search across the level, around the obstacles, with the budget out of the way.
void PathAcrossTheLevel(benchmark::State& state) {
    ChaseLevel level(0);
    NavigationSystem& navigation = level.world.GetSystem<NavigationSystem>();
    navigation.SetExpansionBudget(1'000'000);
    const auto grid = navigation.GridAt({0, 0, 0});
    GameObject& asker = level.world.CreateObject("Asker");
    EnemyAgent& agent = asker.AddComponent<EnemyAgent>();
    const glm::vec3 from(-47.0f, 0, -47.0f);
    const glm::vec3 to(47.0f, 0, 47.0f);
    for (auto _ : state) {
        bool found = false;
        navigation.RequestPath(Ref<Component>(agent), grid, from, to,
                               [&found](bool ok, std::vector<glm::vec3>&) { found = ok; });
        navigation.Update();
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(PathAcrossTheLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace horde::bench
