#include <benchmark/benchmark.h>

#include "../engine/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "platform/PlatformTypes.h"
#include "platform/camrig/CameraBrain.h"
#include "platform/camrig/DollyCart.h"
#include "platform/camrig/SmoothTrack.h"
#include "platform/camrig/VirtualCamera.h"

namespace horde::bench {
namespace {

constexpr float frame = 1.0f / 60.0f;

/// A kill-cam shot as the rig sees it: a five-point track carried by a flying object, a cart riding
/// it with a camera that looks at the carrier, and the brain driving the output camera.
class RiddenShot {
public:
    RiddenShot() {
        PlatformTypes::Register();
        world.RegisterScene("Shot", [](Scene&) { return true; });
        world.LoadSceneNow("Shot");
        carrier = &world.CreateObject("Bullet");
        SmoothTrack& track = world.CreateObject("Track", carrier).AddComponent<SmoothTrack>();
        track.waypoints = {
            {0, 0.4f, -3.5f}, {1.5f, 1, -2}, {2.2f, 0.8f, 0.5f}, {1.2f, 0.4f, 3}, {0, 0.3f, 4}};
        GameObject& cartObject = world.CreateObject("Dolly");
        DollyCart& cart = cartObject.AddComponent<DollyCart>();
        cart.track = track;
        cart.speed = 0.5f;
        cartObject.AddComponent<VirtualCamera>().SetLookAt(&carrier->transform());
        Camera& view = world.CreateObject("View").AddComponent<Camera>();
        world.CreateObject("Brain").AddComponent<CameraBrain>().outputCamera = &view;
        world.Step(frame);
    }

    void Step() {
        carrier->transform().Translate({0, 0, 120.0f * frame}, Space::World);
        world.Step(frame);
    }

    World world;
    GameObject* carrier = nullptr;
};

/// One frame of the ridden shot: the cart advances along the moving track, the brain places it and
/// points the output camera. `allocationsPerFrame` should be 0 in steady state.
void BM_CameraRigFrame(benchmark::State& state) {
    RiddenShot shot;
    const std::size_t before = AllocationCounter::Count();
    std::size_t frames = 0;
    for (auto _ : state) {
        shot.Step();
        ++frames;
    }
    state.counters["allocationsPerFrame"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_CameraRigFrame);

}  // namespace
}  // namespace horde::bench
