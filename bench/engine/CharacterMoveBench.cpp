#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace horde::bench {
namespace {

/// A player's capsule on a 40 m floor (top at y = 0), beside a wall whose face is at x = 1.5, with a
/// pillar and a barrel near by, as the level puts them around a player.
class MoverScene {
public:
    MoverScene() {
        world.RegisterScene("Bench", [](Scene&) { return true; });
        world.LoadSceneNow("Bench");
        AddBox(glm::vec3(0, -0.5f, 0), glm::vec3(40.0f, 1.0f, 40.0f));
        AddBox(glm::vec3(2.0f, 1.5f, 0), glm::vec3(1.0f, 3.0f, 40.0f));
        AddBox(glm::vec3(-3.0f, 1.5f, 3.0f), glm::vec3(1.0f, 3.0f, 1.0f));
        GameObject& barrel = world.CreateObject("Barrel");
        barrel.transform().SetPosition(glm::vec3(-2.0f, 0.5f, -3.0f));
        barrel.AddComponent<SphereCollider>().radius = 0.5f;
        GameObject& player = world.CreateObject("Player");
        player.transform().SetPosition(glm::vec3(0, 0.92f, 0));
        auto& capsule = player.AddComponent<CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        mover = &player.AddComponent<CharacterMover>();
        world.Step(Time::fixedDeltaTime);
        for (int frame = 0; frame < 10; ++frame) {
            mover->Move(glm::vec3(0, fall, 0));  // settle on the floor
        }
    }

    static constexpr float fall = -0.005f;  ///< what gravity adds in a frame to a grounded character
    World world;
    CharacterMover* mover = nullptr;

private:
    void AddBox(glm::vec3 position, glm::vec3 size) {
        GameObject& object = world.CreateObject("Box");
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>().size = size;
    }
};

/// Per Move of a character that stands still on flat ground.
void CharacterStandsStill(benchmark::State& state) {
    MoverScene scene;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.mover->Move(glm::vec3(0, MoverScene::fall, 0)));
    }
    state.counters["grounded"] = scene.mover->IsGrounded() ? 1.0 : 0.0;
}
BENCHMARK(CharacterStandsStill)->Unit(benchmark::kNanosecond);

/// Per Move of a character running (5 m/s at 60 frames a second) in a 1 m circle on flat ground.
void CharacterWalksOnFlatGround(benchmark::State& state) {
    MoverScene scene;
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 0.083f;
        const glm::vec3 step(0.083f * std::cos(angle), MoverScene::fall, 0.083f * std::sin(angle));
        benchmark::DoNotOptimize(scene.mover->Move(step));
    }
    state.counters["grounded"] = scene.mover->IsGrounded() ? 1.0 : 0.0;
}
BENCHMARK(CharacterWalksOnFlatGround)->Unit(benchmark::kNanosecond);

/// Per Move of a character running diagonally into the wall, sliding along it, turning back every
/// 120 frames.
void CharacterSlidesAlongAWall(benchmark::State& state) {
    MoverScene scene;
    int frame = 0;
    for (auto _ : state) {
        const float along = (frame++ / 120) % 2 == 0 ? 0.06f : -0.06f;
        benchmark::DoNotOptimize(scene.mover->Move(glm::vec3(0.06f, MoverScene::fall, along)));
    }
    state.counters["grounded"] = scene.mover->IsGrounded() ? 1.0 : 0.0;
}
BENCHMARK(CharacterSlidesAlongAWall)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace horde::bench
