// The crash test: a child process writes and changes keys in a loop, committing each frame, and is
// killed with SIGKILL at random moments, many times. After each kill the store must open, pass the
// integrity check, and hold exactly one committed frame: every key written in a frame carries that
// frame's number, so a torn commit would show as keys of two frames.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "engine/log/LogCapture.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/TempDirectory.h"

namespace horde {
namespace {

namespace fs = std::filesystem;

constexpr int intKeys = 10;
constexpr int floatKeys = 5;
constexpr int stringKeys = 5;
const std::string metaKey = "it's \"frame\"; DROP TABLE prefs; --";

std::string Padded(std::int32_t frame, int k) {
    // Lengths vary from frame to frame so rows grow, shrink and move between pages.
    const auto length = static_cast<std::size_t>((frame * 37 + k * 101) % 1500);
    return std::to_string(frame) + ":" + std::string(length, static_cast<char>('a' + k));
}

/// Everything frame `frame` writes. Keys that come and go, and a key that changes type, make
/// deletes and type changes part of each commit.
void WriteFrame(PreferenceStore& store, std::int32_t frame) {
    store.SetInt("frame", frame);
    for (int k = 0; k < intKeys; ++k) {
        store.SetInt(fmt::format("i{}", k), frame);
    }
    for (int k = 0; k < floatKeys; ++k) {
        store.SetFloat(fmt::format("f{}", k), static_cast<float>(frame) + 0.5f);
    }
    for (int k = 0; k < stringKeys; ++k) {
        store.SetString(fmt::format("s{}", k), Padded(frame, k));
    }
    if (frame % 2 == 1) {
        store.SetInt("odd", frame);
        store.SetString("morph", std::to_string(frame));
    } else {
        store.DeleteKey("odd");
        store.SetInt("morph", frame);
    }
    store.SetString(metaKey, std::to_string(frame));
}

/// Checks that every key holds frame `frame`'s value (frame 0: nothing was ever committed).
void ExpectFrame(const PreferenceStore& store, std::int32_t frame) {
    if (frame == 0) {
        EXPECT_FALSE(store.HasKey("i0"));
        EXPECT_FALSE(store.HasKey(metaKey));
        return;
    }
    for (int k = 0; k < intKeys; ++k) {
        EXPECT_EQ(store.GetInt(fmt::format("i{}", k), -1), frame) << "i" << k;
    }
    for (int k = 0; k < floatKeys; ++k) {
        EXPECT_EQ(store.GetFloat(fmt::format("f{}", k), -1.0f), static_cast<float>(frame) + 0.5f) << "f" << k;
    }
    for (int k = 0; k < stringKeys; ++k) {
        const std::string value = store.GetString(fmt::format("s{}", k), "");
        EXPECT_TRUE(value == Padded(frame, k))
            << "s" << k << " holds frame " << value.substr(0, value.find(':')) << " instead of " << frame;
    }
    if (frame % 2 == 1) {
        EXPECT_EQ(store.GetInt("odd", -1), frame);
        EXPECT_EQ(store.GetString("morph", ""), std::to_string(frame));
        EXPECT_EQ(store.GetInt("morph", -1), -1);
    } else {
        EXPECT_FALSE(store.HasKey("odd"));
        EXPECT_EQ(store.GetInt("morph", -1), frame);
    }
    EXPECT_EQ(store.GetString(metaKey, ""), std::to_string(frame));
}

struct SharedState {
    /// The last frame whose Commit() returned, as the child reports it.
    std::atomic<std::int32_t> lastCommitted;
};

[[noreturn]] void RunChild(const fs::path& file, SharedState* shared) {
    alarm(20);  // never outlive a parent that failed to kill us
    auto result = SqlitePreferenceStore::Open(file);
    if (!result.store) {
        _exit(3);
    }
    SqlitePreferenceStore& store = *result.store;
    std::int32_t frame = store.GetInt("frame", 0);
    for (;;) {
        ++frame;
        WriteFrame(store, frame);
        if (!store.Commit()) {
            _exit(4);
        }
        shared->lastCommitted.store(frame, std::memory_order_release);
    }
}

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string answer;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                answer += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            }
        }
        sqlite3_finalize(statement);
    }
    if (answer.empty()) {
        answer = sqlite3_errmsg(db);
    }
    sqlite3_close_v2(db);
    return answer;
}

TEST(SqliteCrashTest, KilledAtRandomMomentsTheStoreHoldsOneCommittedFrame) {
    test::TempDirectory directory;
    const fs::path file = directory / "prefs.sqlite";
    void* memory =
        mmap(nullptr, sizeof(SharedState), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    auto* shared = new (memory) SharedState{};

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    constexpr int wantedKills = 200;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    std::int32_t committed = 0;  // the frame the store held after the last kill
    int kills = 0, midRun = 0;
    while (kills < wantedKills && std::chrono::steady_clock::now() < deadline) {
        shared->lastCommitted.store(committed);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RunChild(file, shared);
        }
        // Some kills land while the child opens (recovery, integrity check), most while it commits,
        // and the longest runs reach the log's checkpoints (background and foreground).
        const int pick = static_cast<int>(random() % 10);
        const auto delay = pick == 0  ? std::chrono::microseconds(random() % 300)
                           : pick < 4 ? std::chrono::microseconds(random() % 3000)
                           : pick < 8 ? std::chrono::microseconds(1000 + random() % 12000)
                                      : std::chrono::microseconds(15000 + random() % 45000);
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended on its own, status " << status;
        ++kills;

        const std::int32_t reported = shared->lastCommitted.load();
        if (!fs::exists(file)) {
            // Killed before its first open got as far as creating the file.
            ASSERT_EQ(committed, 0);
            ASSERT_EQ(reported, 0);
            continue;
        }
        ASSERT_EQ(IntegrityCheck(file), "ok") << "after kill " << kills;
        LogCapture log;
        auto result = SqlitePreferenceStore::Open(file);
        ASSERT_TRUE(result.store) << result.error;
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        const std::int32_t frame = result.store->GetInt("frame", 0);
        ExpectFrame(*result.store, frame);
        EXPECT_GE(frame, reported) << "a commit that returned was lost";
        EXPECT_LE(frame, reported + 1) << "only the commit in flight may land unreported";
        EXPECT_GE(frame, committed);
        if (frame > committed) {
            ++midRun;
        }
        committed = frame;
        result.store.reset();  // closed before the next fork
        if (::testing::Test::HasFailure()) {
            break;
        }
    }
    munmap(memory, sizeof(SharedState));
    EXPECT_GE(kills, 50);
    EXPECT_GT(committed, 0);
    std::printf("[          ] %d kills, %d of them after new commits, %d frames committed\n", kills, midRun,
                committed);
}

}  // namespace
}  // namespace horde
