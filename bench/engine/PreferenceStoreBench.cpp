// Preference store figures: a read (aim <= 20 ns), a write (aim <= 100 ns), and the end-of-frame
// commit of 10 changed keys (aim <= 200 us). The SQLite file lives in a fresh directory under
// $HORDE_BENCH_DIR, else the system's temporary directory (use a real disk, not tmpfs).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace horde {
namespace {

namespace fs = std::filesystem;

/// A store in a fresh directory, filled like a played game (about 40 keys), removed afterwards.
class BenchStore {
public:
    BenchStore() {
        const char* base = std::getenv("HORDE_BENCH_DIR");
        std::string pattern =
            ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "horde-bench-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            return;
        }
        directory = pattern;
        auto result = SqlitePreferenceStore::Open(directory / "prefs.sqlite");
        store = std::move(result.store);
        if (!store) {
            return;
        }
        const char* names[] = {
            "currentPlayerName", "Coins", "wins",      "fristTime",    "imageIndex",
            "changeTimes",       "vol",   "autoShoot", "currentLevel", "weaponGameplayIndex",
            "selectedWeapon"};
        for (const char* name : names) {
            store->SetInt(name, 1);
        }
        store->SetFloat("vol", 0.8f);
        store->SetString("currentPlayerName", "Player One");
        for (int i = 0; i < 20; ++i) {
            store->SetInt("Gameplay" + std::to_string(i), 1);
        }
        for (int i = 0; i < 10; ++i) {
            store->SetInt("Weapon_" + std::to_string(i), 1);
        }
        store->Save();
    }
    ~BenchStore() {
        store.reset();
        std::error_code ec;
        if (!directory.empty()) {
            fs::remove_all(directory, ec);
        }
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    std::unique_ptr<SqlitePreferenceStore> store;
    /// The 10 keys a busy frame changes.
    const std::string keys[10] = {
        "Coins",          "wins",       "autoShoot",   "currentLevel", "Gameplay3",
        "selectedWeapon", "imageIndex", "changeTimes", "fristTime",    "weaponGameplayIndex"};

private:
    fs::path directory;
};

/// Whether the store opened; a benchmark without one is reported as skipped.
bool Opened(benchmark::State& state, const BenchStore& bench) {
    if (!bench.store) {
        state.SkipWithError("cannot open the store");
        return false;
    }
    return true;
}

// Reads go through the abstract interface, as game code's do.
template <typename Read>
void ReadFromStore(benchmark::State& state, Read read) {
    BenchStore bench;
    if (!Opened(state, bench)) {
        return;
    }
    PreferenceStore& store = *bench.store;
    for (auto _ : state) {
        benchmark::DoNotOptimize(read(store));
    }
}

void BM_SqliteGetInt(benchmark::State& state) {
    ReadFromStore(state, [](PreferenceStore& store) { return store.GetInt("weaponGameplayIndex", 20); });
}
BENCHMARK(BM_SqliteGetInt);

void BM_SqliteGetIntMissing(benchmark::State& state) {
    ReadFromStore(state, [](PreferenceStore& store) { return store.GetInt("Gameplay99", 0); });
}
BENCHMARK(BM_SqliteGetIntMissing);

void BM_SqliteGetFloat(benchmark::State& state) {
    ReadFromStore(state, [](PreferenceStore& store) { return store.GetFloat("vol", 1.0f); });
}
BENCHMARK(BM_SqliteGetFloat);

void BM_SqliteGetString(benchmark::State& state) {
    ReadFromStore(state,
                  [](PreferenceStore& store) { return store.GetString("currentPlayerName", "no name"); });
}
BENCHMARK(BM_SqliteGetString);

/// A write of a new value each time (the Q key's +500 per frame, without the commit).
void BM_SqliteSetInt(benchmark::State& state) {
    BenchStore bench;
    if (!Opened(state, bench)) {
        return;
    }
    PreferenceStore& store = *bench.store;
    std::int32_t value = 0;
    for (auto _ : state) {
        store.SetInt("Coins", value += 500);
    }
    benchmark::ClobberMemory();
}
BENCHMARK(BM_SqliteSetInt);

void BM_SqliteSetString(benchmark::State& state) {
    BenchStore bench;
    if (!Opened(state, bench)) {
        return;
    }
    PreferenceStore& store = *bench.store;
    const std::string names[2] = {"Player One", "Player Two"};
    int i = 0;
    for (auto _ : state) {
        store.SetString("currentPlayerName", names[++i & 1]);
    }
}
BENCHMARK(BM_SqliteSetString);

/// One frame: 10 keys change, then the end-of-frame commit (one transaction, WAL, synchronous=NORMAL).
void BM_SqliteCommitFrame10Keys(benchmark::State& state) {
    BenchStore bench;
    if (!Opened(state, bench)) {
        return;
    }
    PreferenceStore& store = *bench.store;
    std::int32_t frame = 0;
    double worst = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ++frame;
        for (const std::string& key : bench.keys) {
            store.SetInt(key, frame);
        }
        store.CommitFrame();
        worst = std::max(
            worst,
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * 10);
    // The worst single frame: now and then a commit also checkpoints the WAL into the database.
    state.counters["worst_us"] = worst;
}
BENCHMARK(BM_SqliteCommitFrame10Keys)->Unit(benchmark::kMicrosecond);

/// The same at a game's pace: one commit every 16 ms, the thread asleep in between (as it is while
/// waiting for the next frame), so caches and the CPU are cold at each commit. Only the commits are
/// timed.
void BM_SqliteCommitFrame10KeysAt60Fps(benchmark::State& state) {
    BenchStore bench;
    if (!Opened(state, bench)) {
        return;
    }
    PreferenceStore& store = *bench.store;
    std::int32_t frame = 0;
    double worst = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ++frame;
        for (int k = 0; k < 10; ++k) {
            store.SetInt(bench.keys[k], frame);
        }
        store.CommitFrame();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds * 1e6);
        std::this_thread::sleep_for(std::chrono::microseconds(16667) -
                                    std::chrono::duration<double>(seconds));
    }
    state.counters["worst_us"] = worst;
}
BENCHMARK(BM_SqliteCommitFrame10KeysAt60Fps)->UseManualTime()->Iterations(240)->Unit(benchmark::kMicrosecond);

/// A frame that changed nothing: what every idle frame pays.
void BM_SqliteCommitFrameNothingChanged(benchmark::State& state) {
    BenchStore bench;
    if (!Opened(state, bench)) {
        return;
    }
    PreferenceStore& store = *bench.store;
    for (auto _ : state) {
        store.CommitFrame();
    }
}
BENCHMARK(BM_SqliteCommitFrameNothingChanged);

/// Opening a played store: integrity check, WAL set-up, reading every row.
void BM_SqliteOpen(benchmark::State& state) {
    BenchStore bench;
    if (!Opened(state, bench)) {
        return;
    }
    const fs::path file = bench.store->Path();
    bench.store.reset();
    for (auto _ : state) {
        auto result = SqlitePreferenceStore::Open(file);
        benchmark::DoNotOptimize(result.store.get());
    }
}
BENCHMARK(BM_SqliteOpen)->Unit(benchmark::kMicrosecond);

void BM_MemoryGetInt(benchmark::State& state) {
    MemoryPreferenceStore memory;
    memory.SetInt("weaponGameplayIndex", 3);
    PreferenceStore& store = memory;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt("weaponGameplayIndex", 20));
    }
}
BENCHMARK(BM_MemoryGetInt);

void BM_MemorySetInt(benchmark::State& state) {
    MemoryPreferenceStore memory;
    PreferenceStore& store = memory;
    std::int32_t value = 0;
    for (auto _ : state) {
        store.SetInt("Coins", value += 500);
    }
}
BENCHMARK(BM_MemorySetInt);

}  // namespace
}  // namespace horde
