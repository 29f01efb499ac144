#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "../engine/AllocationCounter.h"

#include "app/AppTypes.h"
#include "app/MatchSetup.h"
#include "app/headless/StandInClips.h"
#include "app/window/KitContent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/ScopedCurrentPreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/WindowFrontend.h"
#include "frontend/render/Gl.h"
#include "frontend/render/SceneRenderer.h"
#include "platform/ads/AdNetworkSettings.h"

// Frame times of the window at 1280 x 720. They need an X display: run them under Xvfb for Mesa's
// software renderer, e.g. xvfb-run -a ./build/bench/horde_bench --benchmark_filter=Window
namespace horde {
namespace {

std::unique_ptr<WindowFrontend> OpenWindow(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no DISPLAY: run under xvfb-run -a");
        return nullptr;
    }
    WindowSettings settings;
    settings.vsync = false;  // measure the drawing, not the display's refresh
    std::string error;
    std::unique_ptr<WindowFrontend> frontend = WindowFrontend::Open(settings, error);
    if (frontend == nullptr) {
        state.SkipWithError(error.c_str());
    }
    return frontend;
}

/// One drawn frame, finished by the renderer (Mesa's software renderer rasterises on glFinish).
void DrawFrame(WindowFrontend& frontend, World& world, WindowContent* content) {
    frontend.BeginFrame(world, 1.0f / 60.0f, content);
    frontend.Draw(world, content);
    glFinish();
    frontend.Show();
}

/// Draws frames for the benchmark and reports the renderer's counts and the heap allocations of a frame
/// (ours and the drivers' made through operator new).
void MeasureFrames(benchmark::State& state, WindowFrontend& frontend, World& world, WindowContent* content) {
    DrawFrame(frontend, world, content);  // warms the buffers up
    const std::size_t allocationsBefore = bench::AllocationCounter::Count();
    for (auto _ : state) {
        DrawFrame(frontend, world, content);
    }
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCounter::Count() - allocationsBefore) /
                           static_cast<double>(state.iterations()));
    state.counters["meshes"] = frontend.Renderer().LastStats().meshesDrawn;
    state.counters["drawCalls"] = frontend.Renderer().LastStats().drawCalls;
}

/// The shipped match scene, story level 0, seen from the player's eyes a second into play: the level,
/// its enemies, the weapon and the HUD.
void WindowGameplayFrame(benchmark::State& state) {
    std::unique_ptr<WindowFrontend> frontend = OpenWindow(state);
    if (frontend == nullptr) {
        return;
    }
    MemoryPreferenceStore store;
    ScopedCurrentPreferenceStore current(store);
    PlayOptions options;
    options.content = std::filesystem::path(HORDE_SOURCE_DIR) / "content";
    MatchSetup setup(options, std::cerr);
    AppTypes::Register();
    setup.ChooseMatch();
    Random::Seed(1);
    World world;
    StandInClips::AddTo(AudioSystem::In(world).Clips());
    KitContent content;
    if (!setup.PrepareWorld(world, AdNetworkSettings{}) || !world.LoadSceneNow(MatchSetup::matchScene)) {
        state.SkipWithError("the match scene does not load");
        return;
    }
    for (int frame = 0; frame < 180; ++frame) {  // the opening cinematic, then a second of play
        world.Step(1.0f / 60.0f);
    }
    MeasureFrames(state, *frontend, world, &content);
}
BENCHMARK(WindowGameplayFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

/// A field of meshes of every kind, all in view and lit, drawn instanced: one draw call a kind.
void WindowInstancedMeshes(benchmark::State& state) {
    std::unique_ptr<WindowFrontend> frontend = OpenWindow(state);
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
        object.transform().SetPosition(
            {static_cast<float>(i % side) * 0.8f - 40.0f, 0.0f, static_cast<float>(i / side) * 0.8f});
        object.transform().SetLocalScale(glm::vec3(0.5f));
        MeshRenderer& mesh = object.AddComponent<MeshRenderer>();
        mesh.mesh = static_cast<MeshKind>(i % 4);  // cubes, spheres, capsules, cylinders
        mesh.color = Color{0.3f + 0.1f * static_cast<float>(i % 7), 0.5f, 0.4f, 1.0f};
    }
    world.Step(1.0f / 60.0f);
    MeasureFrames(state, *frontend, world, nullptr);
}
BENCHMARK(WindowInstancedMeshes)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace horde
