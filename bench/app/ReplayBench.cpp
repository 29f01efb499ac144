#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>

#include "app/AppTypes.h"
#include "app/headless/HeadlessRunner.h"
#include "app/replay/StateDigest.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/SceneFileLoader.h"
#include "game/state/CommonInfo.h"

namespace horde::bench {
namespace {

/// Swallows what it is given.
class NullBuffer final : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

/// Five minutes of autopilot play of the shipped content (Infinite waves, Next on each end screen),
/// without and with recording: the time of one headless frame, and the recording's size.
void HeadlessFrame(benchmark::State& state) {
    const bool record = state.range(0) != 0;
    // A folder of its own, so that two runs at once don't delete each other's files.
    std::string pattern = (std::filesystem::temp_directory_path() / "horde-replay-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError(("cannot make a folder like " + pattern).c_str());
        return;
    }
    const std::filesystem::path folder = pattern;
    PlayOptions options;
    options.mode = BattleType::Infinite;
    options.seed = 7;
    options.frames = 18000;
    options.press = EndScreenButton::Next;
    options.matches = 1000;
    options.content = std::filesystem::path(HORDE_SOURCE_DIR) / "content";
    options.dataDir = (folder / "data").string();
    if (record) {
        options.record = folder / "bench.replay";
    }
    NullBuffer nothing;
    std::ostream out(&nothing);
    LogCapture log;
    for (auto _ : state) {
        std::filesystem::remove_all(options.dataDir);
        benchmark::DoNotOptimize(HeadlessRunner(options, out, out).Run());
    }
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * options.frames,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (record) {
        state.counters["replayBytes"] = static_cast<double>(std::filesystem::file_size(options.record));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(HeadlessFrame)->ArgName("record")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace horde::bench

namespace horde::bench {
namespace {

/// One walk of the game state, as each checkpoint makes it, over the match scene of the shipped
/// content a second into an Infinite wave.
void StateWalk(benchmark::State& state) {
    AppTypes::Register();
    LogCapture log;
    World world;
    SceneFileLoader::Mount(world, std::filesystem::path(HORDE_SOURCE_DIR) / "content");
    CommonInfo::battleType = BattleType::Infinite;
    world.LoadSceneNow(HeadlessRunner::matchScene);
    for (int frame = 0; frame < 60; ++frame) {
        world.Step(1.0f / 60.0f);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(StateDigest::Walk(world, nullptr));
    }
    state.counters["entries"] = static_cast<double>(StateDigest::Take(world).size());
}
BENCHMARK(StateWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace horde::bench
