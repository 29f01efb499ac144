#pragma once

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "frontend/WindowContent.h"
#include "frontend/WindowFrontend.h"

namespace horde {

class World;

namespace bench {

// Frame times of the window at 1280 x 720. They need an X display: run them under Xvfb for Mesa's
// software renderer, e.g. xvfb-run -a ./build/bench/horde_bench --benchmark_filter=Window

/// A window without vsync, or nothing with the benchmark skipped and told why.
std::unique_ptr<WindowFrontend> OpenBenchWindow(benchmark::State& state);
/// Draws frames for the benchmark and reports the renderer's counts and the heap allocations of a frame
/// (ours and the drivers' made through operator new).
void MeasureFrames(benchmark::State& state, WindowFrontend& frontend, World& world, WindowContent* content);

}  // namespace bench
}  // namespace horde
