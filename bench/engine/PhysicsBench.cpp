#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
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

/// Counts what a volume hears, so delivery is part of the cost.
class EventCounter : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerStay(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
    static inline std::int64_t events = 0;
};

void EmptyScene(World& world) {
    world.RegisterScene("Bench", [](Scene&) { return true; });
    world.LoadSceneNow("Bench");
}

/// 10 000 boxes of 1 m on a 100 × 100 grid, 2 m apart, of heights from 0.5 to 3 m.
void BuildStaticField(World& world) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> height(0.5f, 3.0f);
    for (int x = 0; x < 100; ++x) {
        for (int z = 0; z < 100; ++z) {
            GameObject& object = world.CreateObject("Box");
            const float h = height(random);
            object.transform().SetPosition(glm::vec3(2.0f * x, h / 2.0f, 2.0f * z));
            object.AddComponent<BoxCollider>().size = glm::vec3(1.0f, h, 1.0f);
        }
    }
    world.Step(Time::fixedDeltaTime);
}

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
};

/// Shots from inside the field at chest height, in any direction, with a 50 m weapon range.
std::vector<Ray> Shots(int count) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(0.0f, 198.0f);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    std::uniform_real_distribution<float> pitch(-0.3f, 0.3f);
    std::vector<Ray> rays;
    for (int i = 0; i < count; ++i) {
        const float yaw = angle(random);
        rays.push_back({glm::vec3(across(random) + 1.0f, 1.5f, across(random) + 1.0f),
                        glm::normalize(glm::vec3(std::cos(yaw), pitch(random), std::sin(yaw)))});
    }
    return rays;
}

/// Per ray: the nearest hit among 10 000 static colliders.
void RaycastAgainstStaticColliders(benchmark::State& state) {
    World world;
    EmptyScene(world);
    BuildStaticField(world);
    PhysicsWorld& physics = world.GetSystem<PhysicsWorld>();
    const std::vector<Ray> rays = Shots(4096);
    std::size_t next = 0;
    std::int64_t hits = 0;
    for (auto _ : state) {
        const Ray& ray = rays[next++ % rays.size()];
        const auto hit = physics.Raycast(ray.origin, ray.direction, 50.0f);
        hits += hit.has_value() ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(RaycastAgainstStaticColliders)->Unit(benchmark::kNanosecond);

/// Per fixed step with 10 000 static colliders and nothing moving: the cost of reading their poses.
void FixedStepWithStaticColliders(benchmark::State& state) {
    World world;
    EmptyScene(world);
    BuildStaticField(world);
    PhysicsWorld& physics = world.GetSystem<PhysicsWorld>();
    for (auto _ : state) {
        physics.FixedStep(Time::fixedDeltaTime);
    }
}
BENCHMARK(FixedStepWithStaticColliders)->Unit(benchmark::kMicrosecond);

/// Per fall: `range(0)` enemy-shaped capsule bodies (origin at the feet, 70 kg) thrown over a floor box,
/// stepped for the 3 s a corpse lies before it is hidden. range(1): 1 with the drag and short sleep
/// delay a dead enemy gets, 0 with a body's defaults (as before they had them); 2 as a dead enemy is
/// now, also turning about the capsule's middle, and with the pickup it drops (a ball of 0.3 m and
/// 1 kg) falling from 1 m onto it; 3 the same with the pickup kept from turning, as the pickup
/// templates have it.
void RagdollsFallingAndSettling(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool settling = state.range(1) != 0;
    const bool dropping = state.range(1) >= 2;
    const bool pickupsTurn = state.range(1) == 2;
    World world;
    EmptyScene(world);
    GameObject& floor = world.CreateObject("Floor");
    floor.transform().SetPosition(glm::vec3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>().size = glm::vec3(200.0f, 1.0f, 200.0f);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < count; ++i) {
        GameObject& fallen = world.CreateObject("Fallen");
        fallen.SetActive(false);
        auto& capsule = fallen.AddComponent<CapsuleCollider>();
        capsule.center = glm::vec3(0, 0.9f, 0);
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        Rigidbody& body = fallen.AddComponent<Rigidbody>();
        body.mass = 70.0f;
        if (settling) {
            body.drag = 0.3f;
            body.angularDrag = 0.8f;
            body.sleepDelay = 0.5f;
        }
        if (dropping) {
            body.centerOfMass = capsule.center;
        }
        bodies.push_back(&body);
    }
    std::vector<GameObject*> pickups;
    for (int i = 0; dropping && i < count; ++i) {
        GameObject& pickup = world.CreateObject("Pickup");
        pickup.SetActive(false);
        pickup.AddComponent<SphereCollider>().radius = 0.3f;
        Rigidbody& body = pickup.AddComponent<Rigidbody>();
        body.sleepDelay = 0.5f;
        body.angularDrag = pickupsTurn ? 0.0f : 1.0f;
        pickups.push_back(&pickup);
    }
    std::int64_t asleep = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            GameObject& fallen = bodies[static_cast<std::size_t>(i)]->gameObject();
            fallen.SetActive(false);
            fallen.transform().SetPosition(
                glm::vec3(4.0f * static_cast<float>(i % 20), 0.0f, 4.0f * (i / 20)));
            fallen.transform().SetRotation(glm::quat(1, 0, 0, 0));
            fallen.SetActive(true);
        }
        world.Step(Time::fixedDeltaTime);
        for (int i = 0; i < count; ++i) {
            const float angle = 0.7f * static_cast<float>(i);
            bodies[static_cast<std::size_t>(i)]->AddImpulse(
                glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * 210.0f);
        }
        for (std::size_t i = 0; i < pickups.size(); ++i) {
            // Where the game drops it: at the enemy's position, a metre up, inside the falling body.
            const glm::vec3 feet = bodies[i]->transform().GetPosition();
            pickups[i]->SetActive(false);
            pickups[i]->transform().SetPosition(glm::vec3(feet.x, 1.0f, feet.z));
            pickups[i]->SetActive(true);
        }
        for (int step = 0; step < 150; ++step) {
            world.Step(Time::fixedDeltaTime);
        }
        for (const Rigidbody* body : bodies) {
            asleep += body->IsSleeping() ? 1 : 0;
        }
    }
    state.counters["asleep at 3 s"] =
        static_cast<double>(asleep) /
        static_cast<double>(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(RagdollsFallingAndSettling)
    ->Args({8, 0})
    ->Args({8, 1})
    ->Args({64, 0})
    ->Args({64, 1})
    ->Args({64, 2})
    ->Args({64, 3})
    ->Unit(benchmark::kMillisecond);

/// Per drift of 50 fixed steps: `range(0)` free bodies drifting through the air without gravity, in rows
/// 3 m apart. Half are a dropped pickup (a 0.3 m ball in a 1 m trigger), half a corpse (a capsule
/// off its origin). Every other row drifts slowly (5 mm a step, inside the room the query tree leaves
/// around a leaf), the others fast (8 cm a step). What it costs is mostly keeping the colliders that
/// ride on awake bodies in step with them.
void RidersOfDriftingBodies(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    constexpr int perRow = 16;
    World world;
    EmptyScene(world);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < count; ++i) {
        GameObject& object = world.CreateObject(i % 2 == 0 ? "Pickup" : "Corpse");
        if (i % 2 == 0) {
            object.AddComponent<SphereCollider>().radius = 0.3f;
            auto& reach = object.AddComponent<SphereCollider>();
            reach.radius = 1.0f;
            reach.isTrigger = true;
        } else {
            auto& capsule = object.AddComponent<CapsuleCollider>();
            capsule.center = glm::vec3(0, 0.9f, 0);
            capsule.radius = 0.4f;
            capsule.height = 1.8f;
        }
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.useGravity = false;
        bodies.push_back(&body);
    }
    const auto launch = [&bodies, count] {
        for (int i = 0; i < count; ++i) {
            Rigidbody& body = *bodies[static_cast<std::size_t>(i)];
            const int row = i / perRow;
            body.transform().SetPosition(glm::vec3(3.0f * static_cast<float>(i % perRow), 2.0f, 3.0f * row));
            body.SetVelocity(glm::vec3(row % 2 == 0 ? 0.25f : 4.0f, 0.0f, 0.0f));
        }
    };
    launch();
    world.Step(Time::fixedDeltaTime);  // the colliders enter physics before the clock runs
    for (auto _ : state) {
        launch();
        for (int step = 0; step < 50; ++step) {
            world.Step(Time::fixedDeltaTime);
        }
    }
}
BENCHMARK(RidersOfDriftingBodies)->Arg(64)->Unit(benchmark::kMillisecond);

/// Per fixed step: 1 000 bodies circling through a field of 100 trigger volumes, enter, stay and exit
/// included. range(0): 0 for kinematic rigid bodies with a sphere, 1 for character capsules, 2 for
/// the kinematic bodies with 20 dynamic pickups resting on a floor, so that bodies are simulated too.
void TriggerTrackingOfMovingBodies(benchmark::State& state) {
    World world;
    EmptyScene(world);
    for (int x = 0; x < 10; ++x) {
        for (int z = 0; z < 10; ++z) {
            GameObject& volume = world.CreateObject("Volume");
            volume.transform().SetPosition(glm::vec3(10.0f * x, 0, 10.0f * z));
            auto& box = volume.AddComponent<BoxCollider>();
            box.size = glm::vec3(4.0f);
            box.isTrigger = true;
            volume.AddComponent<EventCounter>();
        }
    }
    const bool characters = state.range(0) == 1;
    if (state.range(0) == 2) {
        GameObject& floor = world.CreateObject("Floor");
        floor.transform().SetPosition(glm::vec3(50.0f, -10.5f, 50.0f));
        floor.AddComponent<BoxCollider>().size = glm::vec3(100.0f, 1.0f, 100.0f);
        for (int i = 0; i < 20; ++i) {
            GameObject& pickup = world.CreateObject("Pickup");
            pickup.transform().SetPosition(glm::vec3(5.0f * static_cast<float>(i), -9.85f, 5.0f));
            pickup.AddComponent<BoxCollider>().size = glm::vec3(0.3f);
            pickup.AddComponent<Rigidbody>();
        }
    }
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(0.0f, 90.0f);
    struct Mover {
        Transform* transform;
        glm::vec3 centre;
        float phase;
    };
    std::vector<Mover> movers;
    for (int i = 0; i < 1000; ++i) {
        GameObject& body = world.CreateObject("Body");
        const glm::vec3 centre(place(random), 0, place(random));
        body.transform().SetPosition(centre);
        if (characters) {
            auto& capsule = body.AddComponent<CapsuleCollider>();
            capsule.radius = 0.4f;
            capsule.height = 1.8f;
            body.AddComponent<CharacterMover>();
        } else {
            body.AddComponent<SphereCollider>().radius = 0.5f;
            body.AddComponent<Rigidbody>().isKinematic = true;
        }
        movers.push_back({&body.transform(), centre, static_cast<float>(i)});
    }
    PhysicsWorld& physics = world.GetSystem<PhysicsWorld>();
    physics.FixedStep(Time::fixedDeltaTime);
    EventCounter::events = 0;
    float time = 0.0f;
    for (auto _ : state) {
        state.PauseTiming();
        time += Time::fixedDeltaTime;
        for (const Mover& mover : movers) {
            // 5 m circles at 2.5 m/s: each body crosses volume edges every few seconds.
            const float angle = 0.5f * time + mover.phase;
            mover.transform->SetPosition(mover.centre +
                                         5.0f * glm::vec3(std::cos(angle), 0, std::sin(angle)));
        }
        state.ResumeTiming();
        physics.FixedStep(Time::fixedDeltaTime);
    }
    state.counters["events/step"] =
        static_cast<double>(EventCounter::events) / static_cast<double>(state.iterations());
}
BENCHMARK(TriggerTrackingOfMovingBodies)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace horde::bench
