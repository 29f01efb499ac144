#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string>

#include "../engine/AllocationCounter.h"
#include "ShippedGameplay.h"
#include "app/headless/Autopilot.h"
#include "app/headless/Transcript.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/match/GameManager.h"
#include "game/state/CommonInfo.h"
#include "game/state/StoredEnums.h"
#include "platform/ads/AdSimulation.h"
#include "platform/enemy/EnemyAgent.h"
#include "platform/enemy/EnemyRoster.h"

namespace horde::bench {
namespace {

using Clock = std::chrono::steady_clock;

/// Discards the transcript but counts what was written, so frames that printed a line can be told apart.
class CountingBuffer : public std::streambuf {
public:
    std::size_t Written() const { return written; }

protected:
    int_type overflow(int_type c) override {
        ++written;
        return c;
    }
    std::streamsize xsputn(const char*, std::streamsize count) override {
        written += static_cast<std::size_t>(count);
        return count;
    }

private:
    std::size_t written = 0;
};

/// Time spent in the fixed steps of the systems between the two marks: the physics world alone.
struct PhysicsClock {
    Clock::time_point started;
    Clock::duration spent{};
};

class PhysicsClockStart final : public WorldSystem {
public:
    PhysicsClock* clock = nullptr;
    void FixedStep(float) override { clock->started = Clock::now(); }
};

class PhysicsClockStop final : public WorldSystem {
public:
    PhysicsClock* clock = nullptr;
    void FixedStep(float) override { clock->spent += Clock::now() - clock->started; }
};

/// A headless match as `horde play --headless` plays it (autopilot fighting, transcript watching), which
/// presses Restart on each end screen so that enemies stay alive for the whole run.
class Match {
public:
    Match(BattleType mode, PreferenceStore& store) : storeScope(store) {
        ShippedGameplay::PrepareMatch(mode);
        CommonInfo::infiniteLevel = 1;
        world.GetSystem<PhysicsClockStart>().clock = &physics;
        world.GetSystem<PhysicsWorld>();
        world.GetSystem<PhysicsClockStop>().clock = &physics;
        std::string error;
        if (!ShippedGameplay::Load(world, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
    }

    /// One frame; whether it was a quiet one (nothing printed, no press, no load built or in flight: a
    /// scene is read on a worker thread meanwhile).
    bool Frame() {
        const bool loadingBefore = !world.LoadingSceneName().empty();
        bool pressed = false;
        if (!pressPending) {
            autopilot.BeforeFrame(world);
        } else if (!world.GetSystem<AdSimulation>().Screen().IsBusy()) {
            pressPending = false;
            pressed = true;
            Autopilot::Press(world, EndScreenButton::Restart);
        }
        const std::size_t writtenBefore = sink.Written();
        world.Step(frameSeconds);
        PreferenceStore::Current().CommitFrame();
        transcript.Observe(world);
        if (transcript.OutcomeJustShown()) {
            pressPending = true;
        }
        framesSinceLoad = transcript.SceneJustLoaded() ? 0 : framesSinceLoad + 1;
        ++framesPlayed;
        return !pressed && sink.Written() == writtenBefore && !transcript.SceneJustLoaded() &&
               !loadingBefore && world.LoadingSceneName().empty();
    }

    /// Past the first ten seconds of the world, in which its systems grow their lists on first use, and
    /// past the first second of each scene, in which its components start.
    bool WarmedUp() const {
        return framesPlayed >= worldWarmUpFrames && framesSinceLoad >= sceneWarmUpFrames;
    }

    bool EnemiesAlive() {
        for (const EnemyRoster::Entry& entry : EnemyRoster::In(world).Entries()) {
            if (!entry.agent->IsDead()) {
                return true;
            }
        }
        return false;
    }

    static constexpr float frameSeconds = 1.0f / 60.0f;
    static constexpr int worldWarmUpFrames = 600;
    static constexpr int sceneWarmUpFrames = 60;

    ScopedCurrentPreferenceStore storeScope;
    PhysicsClock physics;
    World world;
    CountingBuffer sink;
    std::ostream out{&sink};
    Transcript transcript{out};
    Autopilot autopilot{AutopilotMode::Fight, frameSeconds};
    bool pressPending = false;
    int framesSinceLoad = 0;
    int framesPlayed = 0;
};

/// A whole headless match of 3 600 frames (a minute of play, restarted at each end screen) per iteration.
/// `realTimeFactor` is simulated seconds per wall second; `frameToPhysics` is the whole frame's cost
/// over the physics step's own; `allocsPerQuietFrame` counts heap allocations in frames that printed
/// nothing and loaded nothing while enemies were alive, once warm: after the world's first ten seconds
/// and a second after each scene load (a match restarted is a new scene).
void HeadlessMatch(benchmark::State& state) {
    const auto mode = static_cast<BattleType>(state.range(0));
    constexpr int frames = 3600;
    Clock::duration wall{};
    Clock::duration physics{};
    std::size_t quietFrames = 0;
    std::size_t quietAllocations = 0;
    std::size_t allocatingFrames = 0;
    int matches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<MemoryPreferenceStore>();
        {
            Match match(mode, *store);
            state.ResumeTiming();
            for (int frame = 0; frame < frames; ++frame) {
                const std::size_t before = AllocationCounter::Count();
                const Clock::time_point start = Clock::now();
                const bool quiet = match.Frame();
                wall += Clock::now() - start;
                const std::size_t made = AllocationCounter::Count() - before;
                if (quiet && match.WarmedUp() && match.EnemiesAlive()) {
                    ++quietFrames;
                    quietAllocations += made;
                    allocatingFrames += made > 0 ? 1 : 0;
                }
            }
            physics += match.physics.spent;
            matches += match.transcript.OutcomesShown();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    const double wallSeconds = std::chrono::duration<double>(wall).count();
    const double simulated = static_cast<double>(state.iterations()) * frames * Match::frameSeconds;
    state.counters["realTimeFactor"] = simulated / wallSeconds;
    state.counters["usPerFrame"] = 1e6 * wallSeconds / (static_cast<double>(state.iterations()) * frames);
    state.counters["frameToPhysics"] = wallSeconds / std::chrono::duration<double>(physics).count();
    state.counters["quietFrames"] = static_cast<double>(quietFrames);
    state.counters["allocsPerQuietFrame"] =
        quietFrames > 0 ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
    state.counters["allocatingQuietFrames"] = static_cast<double>(allocatingFrames);
    state.counters["matchesPerRun"] = static_cast<double>(matches) / static_cast<double>(state.iterations());
}
BENCHMARK(HeadlessMatch)
    ->ArgName("mode")
    ->Arg(static_cast<int>(BattleType::Story))
    ->Arg(static_cast<int>(BattleType::Infinite))
    ->Arg(static_cast<int>(BattleType::BossBattles))
    ->Arg(static_cast<int>(BattleType::Sniper))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace horde::bench
