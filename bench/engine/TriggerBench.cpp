#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace horde::bench {
namespace {

/// Counts the enters a pickup hears; its other trigger hooks stay the empty ones, as a pickup's do.
class EnterCounter : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++enters; }
    static inline std::int64_t enters = 0;
};

/// Per fixed step of a skirmish as a match plays it: 8 pickups (a trigger sphere and a solid one on a
/// body, held kinematic so that nothing is simulated) lying on a floor among 12 crates, 10 enemies
/// (kinematic capsules) walking circles across them, and the player standing in the middle.
void TriggerTrackingInASkirmish(benchmark::State& state) {
    World world;
    world.RegisterScene("Bench", [](Scene&) { return true; });
    world.LoadSceneNow("Bench");
    GameObject& floor = world.CreateObject("Floor");
    floor.transform().SetPosition(glm::vec3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>().size = glm::vec3(40.0f, 1.0f, 40.0f);
    for (int i = 0; i < 12; ++i) {
        GameObject& crate = world.CreateObject("Crate");
        const float angle = 0.52f * static_cast<float>(i);
        crate.transform().SetPosition(glm::vec3(12.0f * std::cos(angle), 0.5f, 12.0f * std::sin(angle)));
        crate.AddComponent<BoxCollider>().size = glm::vec3(1.0f);
    }
    for (int i = 0; i < 8; ++i) {
        GameObject& pickup = world.CreateObject("Pickup");
        pickup.transform().SetPosition(glm::vec3(-7.0f + 2.0f * static_cast<float>(i), 0.2f, 2.0f));
        pickup.AddComponent<SphereCollider>().radius = 0.2f;
        auto& reach = pickup.AddComponent<SphereCollider>();
        reach.radius = 0.6f;
        reach.isTrigger = true;
        pickup.AddComponent<Rigidbody>().isKinematic = true;
        pickup.AddComponent<EnterCounter>();
    }
    std::vector<Transform*> enemies;
    for (int i = 0; i < 10; ++i) {
        GameObject& enemy = world.CreateObject("Enemy");
        auto& capsule = enemy.AddComponent<CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        enemy.AddComponent<Rigidbody>().isKinematic = true;
        enemies.push_back(&enemy.transform());
    }
    GameObject& player = world.CreateObject("Player");
    player.transform().SetPosition(glm::vec3(0, 0.92f, 0));
    auto& capsule = player.AddComponent<CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    player.AddComponent<CharacterMover>();
    PhysicsWorld& physics = world.GetSystem<PhysicsWorld>();
    float time = 0.0f;
    for (auto _ : state) {
        state.PauseTiming();
        time += Time::fixedDeltaTime;
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            // 8 m circles at 2 m/s: each crosses the row of pickups now and then.
            const float angle = 0.25f * time + static_cast<float>(i);
            enemies[i]->SetPosition(glm::vec3(8.0f * std::cos(angle), 0.92f, 8.0f * std::sin(angle)));
        }
        state.ResumeTiming();
        physics.FixedStep(Time::fixedDeltaTime);
    }
    state.counters["enters/step"] =
        static_cast<double>(EnterCounter::enters) / static_cast<double>(state.iterations());
}
BENCHMARK(TriggerTrackingInASkirmish)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace horde::bench
