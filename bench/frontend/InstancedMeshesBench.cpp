/*
 * Times frames of a flat grid of small meshes seen by a raised, tilted camera. The window is
 * opened first, so a failure there ends the benchmark before a world is built. The scene is then
 * filled and stepped once, and MeasureFrames runs the timed loop, which keeps the setup out of the
 * measurement.
 */
#include <memory>

#include <benchmark/benchmark.h>

#include "WindowBench.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace horde::bench {
namespace {

/// A field of meshes of every kind, all in view and lit, drawn instanced: one draw call a kind.
void WindowInstancedMeshes(benchmark::State& state) {
    std::unique_ptr<WindowFrontend> frontend = OpenBenchWindow(state);
    if (frontend == nullptr) {
        return;
    }
    EngineTypes::Register();
    World world;
    world.RegisterScene("Field", [](Scene&) { return true; });
    world.LoadSceneNow("Field");
    GameObject& eye = world.CreateObject("Eye");
    eye.transform().SetPosition({0.0f, 30.0f, -20.0f});
    eye.transform().SetEulerAngles({40.0f, 0.0f, 0.0f});
    eye.AddComponent<Camera>();
    world.CreateObject("Sun").AddComponent<Light>();
    const int count = static_cast<int>(state.range(0));
    const int side = 100;
    for (int i = 0; i < count; ++i) {
        GameObject& object = world.CreateObject("Mesh");
        // Rows of 100 run along x and the integer division gives the row along z: mesh 4999 is
        // column 99 of row 49, at x = 39.2, z = 39.2.
        object.transform().SetPosition(
            {static_cast<float>(i % side) * 0.8f - 40.0f, 0.0f, static_cast<float>(i / side) * 0.8f});
        object.transform().SetLocalScale(glm::vec3(0.5f));
        MeshRenderer& mesh = object.AddComponent<MeshRenderer>();
        mesh.mesh = static_cast<MeshKind>(i % 4);  // cubes, spheres, capsules, cylinders
        // Seven reds and four kinds share no factor, so each kind comes in every shade.
        mesh.color = Color{0.3f + 0.1f * static_cast<float>(i % 7), 0.5f, 0.4f, 1.0f};
    }
    world.Step(1.0f / 60.0f);
    MeasureFrames(state, *frontend, world, nullptr);
}
BENCHMARK(WindowInstancedMeshes)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace horde::bench
