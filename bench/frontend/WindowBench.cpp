/*
 * Opens a window and times whole frames drawn in it. A caller opens first and must stop on a null
 * result, as the benchmark is by then marked as skipped. Otherwise it passes the window on with a
 * world ready to draw. MeasureFrames holds the timed loop, so a caller runs none of its own.
 */
#include "WindowBench.h"

#include <cstdlib>

#include "../engine/AllocationCounter.h"
#include "engine/core/World.h"
#include "frontend/render/Gl.h"
#include "frontend/render/SceneRenderer.h"

namespace horde::bench {

namespace {

/// One drawn frame, finished by the renderer (Mesa's software renderer rasterises on glFinish).
void DrawFrame(WindowFrontend& frontend, World& world, WindowContent* content) {
    frontend.BeginFrame(world, 1.0f / 60.0f, content);
    frontend.Draw(world, content);
    // Blocks until the drawing is complete, so its cost falls inside the iteration that issued it.
    glFinish();
    frontend.Show();
}

}  // namespace

std::unique_ptr<WindowFrontend> OpenBenchWindow(benchmark::State& state) {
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

void MeasureFrames(benchmark::State& state, WindowFrontend& frontend, World& world, WindowContent* content) {
    DrawFrame(frontend, world, content);  // warms the buffers up
    // Read after the warm-up frame, so first-use allocations stay out of the average: 600 more
    // over 200 iterations would report 3.
    const std::size_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) {
        DrawFrame(frontend, world, content);
    }
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(AllocationCounter::Count() - allocationsBefore) /
                           static_cast<double>(state.iterations()));
    // Both counts describe the last frame drawn, not an average over the run.
    state.counters["meshes"] = frontend.Renderer().LastStats().meshesDrawn;
    state.counters["drawCalls"] = frontend.Renderer().LastStats().drawCalls;
}

}  // namespace horde::bench
