#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayMemo.h"
#include "engine/physics/SphereCollider.h"

namespace horde::bench {
namespace {

constexpr int enemyLayer = 8;
constexpr LayerMask sightMask = LayerBit(0) | LayerBit(enemyLayer);

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
    float length;
};

/// A level as a match has it, 60 × 60 m: 300 walls and crates of all sizes at all angles, 40 round
/// props, 80 standing enemies (capsules), and 30 trigger volumes (pickups, level scripting, a zone
/// round the middle) that rays pass through. Returns the middles of the enemies.
std::vector<glm::vec3> BuildLevel(World& world) {
    world.RegisterScene("Bench", [](Scene&) { return true; });
    world.LoadSceneNow("Bench");
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(-30.0f, 30.0f);
    std::uniform_real_distribution<float> size(0.3f, 6.0f);
    std::uniform_real_distribution<float> turn(0.0f, 360.0f);
    for (int i = 0; i < 300; ++i) {
        GameObject& wall = world.CreateObject("Wall");
        const glm::vec3 extent(size(random), size(random) * 0.5f, size(random));
        wall.transform().SetPosition(glm::vec3(across(random), extent.y / 2.0f, across(random)));
        wall.transform().SetRotation(glm::quat(glm::radians(glm::vec3(0.0f, turn(random), 0.0f))));
        wall.AddComponent<BoxCollider>().size = extent;
    }
    for (int i = 0; i < 40; ++i) {
        GameObject& prop = world.CreateObject("Barrel");
        prop.transform().SetPosition(glm::vec3(across(random), 0.5f, across(random)));
        prop.AddComponent<SphereCollider>().radius = 0.5f;
    }
    std::vector<glm::vec3> enemies;
    for (int i = 0; i < 80; ++i) {
        GameObject& enemy = world.CreateObject("Enemy");
        enemy.SetLayer(enemyLayer);
        const glm::vec3 feet(across(random), 0.0f, across(random));
        enemy.transform().SetPosition(feet);
        enemies.push_back(feet + glm::vec3(0.0f, 0.9f, 0.0f));
        auto& body = enemy.AddComponent<CapsuleCollider>();
        body.center = glm::vec3(0.0f, 0.9f, 0.0f);
        body.radius = 0.35f;
        body.height = 1.8f;
    }
    for (int i = 0; i < 30; ++i) {
        GameObject& volume = world.CreateObject("Volume");
        volume.transform().SetPosition(glm::vec3(across(random), 1.0f, across(random)));
        auto& box = volume.AddComponent<BoxCollider>();
        box.size = i == 0 ? glm::vec3(40.0f, 10.0f, 40.0f) : glm::vec3(2.0f);
        box.isTrigger = true;
    }
    world.Step(Time::fixedDeltaTime);
    return enemies;
}

/// What a player at eye height casts in a frame: a line of sight to each enemy (as long as the way to
/// it and a metre more), and views across the level as far as a gun reaches.
std::vector<Ray> FrameRays(const std::vector<glm::vec3>& enemies) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> across(-25.0f, 25.0f);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    std::vector<Ray> rays;
    for (int i = 0; i < 16; ++i) {
        const glm::vec3 eye(across(random), 1.6f, across(random));
        for (const glm::vec3 enemy : enemies) {
            const glm::vec3 way = enemy - eye;
            rays.push_back({eye, glm::normalize(way), glm::length(way) + 1.0f});
        }
        for (int j = 0; j < 8; ++j) {
            const float yaw = angle(random);
            rays.push_back({eye, glm::vec3(std::cos(yaw), -0.05f, std::sin(yaw)), 100.0f});
        }
    }
    return rays;
}

/// Kept out of line so that a profiler can count the rays' instructions alone
/// (valgrind --toggle-collect='*CastRays*').
[[gnu::noinline]] std::int64_t CastRays(const PhysicsWorld& physics, const std::vector<Ray>& rays) {
    std::int64_t hits = 0;
    for (const Ray& ray : rays) {
        const auto hit = physics.Raycast(ray.origin, ray.direction, ray.length, sightMask);
        hits += hit.has_value() ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    return hits;
}

/// Per ray of a batch of sight and view rays in a level with enemies and trigger volumes.
void RaycastsOfAPlayerInALevel(benchmark::State& state) {
    World world;
    const std::vector<Ray> rays = FrameRays(BuildLevel(world));
    const PhysicsWorld& physics = world.GetSystem<PhysicsWorld>();
    std::int64_t hits = 0;
    for (auto _ : state) {
        hits += CastRays(physics, rays);
    }
    const auto cast = static_cast<double>(state.iterations()) * static_cast<double>(rays.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(cast));
    state.counters["hit rate"] = static_cast<double>(hits) / cast;
}
BENCHMARK(RaycastsOfAPlayerInALevel)->Unit(benchmark::kMicrosecond);

/// Kept out of line for the profiler (valgrind --toggle-collect='*CastHeldViews*'): each view's ray,
/// with its memo when `memos` is not empty.
[[gnu::noinline]] std::int64_t CastHeldViews(const PhysicsWorld& physics, const std::vector<Ray>& views,
                                             std::vector<RayMemo>& memos) {
    std::int64_t hits = 0;
    for (std::size_t i = 0; i < views.size(); ++i) {
        const Ray& ray = views[i];
        const auto hit = memos.empty() ? physics.Raycast(ray.origin, ray.direction, ray.length, sightMask)
                                       : physics.Raycast(ray.origin, ray.direction, ray.length, sightMask,
                                                         QueryTriggers::Ignore, memos[i]);
        hits += hit.has_value() ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    return hits;
}

/// Per ray of 16 players' crosshairs, 8 views each held still, in the level while 8 more enemies walk
/// (moved and synced each frame, outside the count); with a memo per view (1) or without (0).
void CrosshairRaysWhileEnemiesWalk(benchmark::State& state) {
    World world;
    BuildLevel(world);
    const std::vector<Ray> views = FrameRays({});
    std::vector<GameObject*> walkers;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-30.0f, 30.0f);
    for (int i = 0; i < 8; ++i) {
        GameObject& walker = world.CreateObject("Walker");
        walker.SetLayer(enemyLayer);
        walker.transform().SetPosition(glm::vec3(across(random), 0.0f, across(random)));
        auto& body = walker.AddComponent<CapsuleCollider>();
        body.center = glm::vec3(0.0f, 0.9f, 0.0f);
        body.radius = 0.35f;
        body.height = 1.8f;
        walkers.push_back(&walker);
    }
    std::vector<RayMemo> memos(state.range(0) != 0 ? views.size() : 0);
    PhysicsWorld& physics = world.GetSystem<PhysicsWorld>();
    std::int64_t hits = 0;
    float stride = 0.05f;
    for (auto _ : state) {
        stride = -stride;
        for (GameObject* walker : walkers) {
            walker->transform().Translate(glm::vec3(stride, 0.0f, 0.0f), Space::World);
        }
        physics.SyncTransforms();
        hits += CastHeldViews(physics, views, memos);
    }
    const auto cast = static_cast<double>(state.iterations()) * static_cast<double>(views.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(cast));
    state.counters["hit rate"] = static_cast<double>(hits) / cast;
}
BENCHMARK(CrosshairRaysWhileEnemiesWalk)->ArgName("memo")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace horde::bench
