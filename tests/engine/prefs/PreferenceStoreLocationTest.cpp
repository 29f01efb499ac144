// Where the shipped store lives, and what happens when it cannot be written.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/log/LogCapture.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStoreLocation.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/TempDirectory.h"

namespace horde {
namespace {

namespace fs = std::filesystem;

// Resolve takes the data directory, the XDG data home and the home directory, in that order of
// preference. All three are given here and only the first shows in the result. It is used as it
// stands, while the two fallbacks get a "horde" folder of their own.
TEST(PreferenceStoreLocation, DataDirComesFirst) {
    const auto location = PreferenceStoreLocation::Resolve("/games/horde-data", "/xdg", "/home/ada");
    EXPECT_EQ(location.directory, fs::path("/games/horde-data"));
    EXPECT_EQ(location.File(), fs::path("/games/horde-data/prefs.sqlite"));
}

// The result is already absolute, so a later change of working directory does not move the store.
// A relative XDG path is treated differently: it is skipped, as the home directory test shows.
TEST(PreferenceStoreLocation, ARelativeDataDirIsTakenFromTheWorkingDirectory) {
    const auto location = PreferenceStoreLocation::Resolve("saves", "/xdg", "/home/ada");
    EXPECT_EQ(location.directory, fs::current_path() / "saves");
}

TEST(PreferenceStoreLocation, ThenXdgDataHome) {
    const auto location = PreferenceStoreLocation::Resolve("", "/xdg", "/home/ada");
    EXPECT_EQ(location.File(), fs::path("/xdg/horde/prefs.sqlite"));
}

TEST(PreferenceStoreLocation, ThenTheHomeDirectory) {
    EXPECT_EQ(PreferenceStoreLocation::Resolve("", nullptr, "/home/ada").File(),
              fs::path("/home/ada/.local/share/horde/prefs.sqlite"));
    EXPECT_EQ(PreferenceStoreLocation::Resolve("", "", "/home/ada").File(),
              fs::path("/home/ada/.local/share/horde/prefs.sqlite"))
        << "an empty XDG_DATA_HOME counts as unset";
    EXPECT_EQ(PreferenceStoreLocation::Resolve("", "relative/xdg", "/home/ada").File(),
              fs::path("/home/ada/.local/share/horde/prefs.sqlite"))
        << "the XDG rules ignore a relative path";
}

// Resolve reports the failure in `problem` and leaves `directory` empty. OpenPreferenceStore
// accepts such a location and still hands back a store, one that lives in memory, with the reason
// in `message`.
TEST(PreferenceStoreLocation, NoDirectoryAtAllIsAProblemNotACrash) {
    const auto location = PreferenceStoreLocation::Resolve("", nullptr, nullptr);
    EXPECT_TRUE(location.directory.empty());
    EXPECT_FALSE(location.problem.empty());
    const auto opened = OpenPreferenceStore(location);
    ASSERT_TRUE(opened.store);
    EXPECT_FALSE(opened.IsPersistent());
    EXPECT_NE(opened.message.find("no data directory"), std::string::npos) << opened.message;
}

TEST(PreferenceStoreLocation, TheEnvironmentVersionFindsSomeDirectory) {
    // HOME or the password database always gives one in a test run.
    EXPECT_FALSE(PreferenceStoreLocation::Resolve("").directory.empty());
}

TEST(OpenPreferenceStore, CreatesTheDirectoryAndOpensTheSqliteStore) {
    test::TempDirectory temp;
    const auto location = PreferenceStoreLocation::Resolve("", (temp / "xdg").c_str(), nullptr);
    // Capturing starts before the first open, so the check at the end covers both opens and the
    // close between them.
    LogCapture log;
    auto opened = OpenPreferenceStore(location);
    ASSERT_TRUE(opened.store);
    EXPECT_TRUE(opened.IsPersistent());
    EXPECT_TRUE(opened.message.empty());
    EXPECT_EQ(opened.file, temp / "xdg" / "horde" / "prefs.sqlite");
    EXPECT_NE(dynamic_cast<SqlitePreferenceStore*>(opened.store.get()), nullptr);
    opened.store->SetInt("Coins", 12);
    // Neither CommitFrame nor Save was called, so closing the store is what writes Coins. It has
    // to happen before the second open below, which reads the 12 back from disk.
    opened.store.reset();
    EXPECT_TRUE(fs::exists(temp / "xdg" / "horde" / "prefs.sqlite"));
    EXPECT_EQ(OpenPreferenceStore(location).store->GetInt("Coins", 0), 12);
    EXPECT_TRUE(log.Lines().empty());
}

// A regular file stands where a parent folder is needed, so creating the directory fails for every
// user, root included. That makes this test the one that covers the fallback when the next one is
// skipped.
TEST(OpenPreferenceStore, ADirectoryThatCannotBeCreatedGivesAMemoryStoreAndAMessage) {
    test::TempDirectory temp;
    { std::ofstream(temp / "a file") << "in the way"; }
    LogCapture log;
    auto opened = OpenPreferenceStore(PreferenceStoreLocation::Resolve((temp / "a file" / "horde").string()));
    ASSERT_TRUE(opened.store);
    EXPECT_FALSE(opened.IsPersistent());
    EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(opened.store.get()), nullptr);
    EXPECT_NE(opened.message.find("Preferences cannot be saved"), std::string::npos) << opened.message;
    EXPECT_NE(opened.message.find((temp / "a file" / "horde").string()), std::string::npos) << opened.message;
    EXPECT_NE(opened.message.find("--data-dir"), std::string::npos) << "says how to mend it";
    // The game keeps playing on it.
    opened.store->SetInt("Coins", 3);
    // A memory store has no file to commit to, but the game calls this every frame whatever store
    // it got, so the call must leave the values alone.
    opened.store->CommitFrame();
    EXPECT_EQ(opened.store->GetInt("Coins", 0), 3);
    EXPECT_TRUE(log.Lines().empty()) << "the application prints the message, the store does not log it";
}

TEST(OpenPreferenceStore, ADirectoryThatCannotBeWrittenGivesAMemoryStoreAndAMessage) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root; the test above covers the path for root";
    }
    test::TempDirectory temp;
    fs::create_directories(temp / "locked");
    // Read and execute without write: the folder can be entered and listed, but no prefs.sqlite
    // can be created in it.
    fs::permissions(temp / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    auto opened = OpenPreferenceStore(PreferenceStoreLocation::Resolve((temp / "locked").string()));
    // Restored before the assertions, because a failing ASSERT_TRUE returns at once and would
    // leave the folder locked.
    fs::permissions(temp / "locked", fs::perms::owner_all);
    ASSERT_TRUE(opened.store);
    EXPECT_FALSE(opened.IsPersistent());
    EXPECT_NE(opened.message.find("cannot write"), std::string::npos) << opened.message;
}

/// While it lives, a process running as root acts as an unprivileged user, so that permissions bind.
class Unprivileged {
public:
    Unprivileged() : wasRoot(geteuid() == 0) {
        if (wasRoot) {
            // Only the effective user changes. The real user stays root, which is what lets the
            // destructor switch back.
            EXPECT_EQ(seteuid(nobody), 0);
        }
    }
    ~Unprivileged() {
        if (wasRoot) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }
    // A copy's destructor would make the process root again while the original still promises an
    // unprivileged user.
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

private:
    static constexpr uid_t nobody = 65534;
    // Kept from construction, since by the time the destructor runs geteuid() no longer answers 0
    // and cannot tell.
    bool wasRoot;
};

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each case saves two values, takes write permission away from the file or its folder, and opens
// the store again. The saved values must be readable, the store must say it is not persistent, and
// later writes must leave the file byte for byte the same.
TEST(OpenPreferenceStore, AStoreThatCannotBeWrittenIsPlayedWithItsSavedDataAndLeftAsItIs) {
    struct Case {
        const char* name;
        fs::perms folder;
        fs::perms file;
    };
    const fs::perms all = fs::perms::all;
    const fs::perms readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // On a folder, execute is the right to pass through it; without that bit not even reading the
    // file inside would work. Group and others are included because the reading user may not be
    // the owner.
    const fs::perms enterable =
        readable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // The second case leaves the file itself writable. SQLite in WAL mode also needs to create its
    // log beside the database, and a read-only folder forbids that.
    for (const Case& c :
         {Case{"a read-only file", all, readable}, Case{"a read-only folder", enterable, all}}) {
        SCOPED_TRACE(c.name);
        test::TempDirectory temp;
        const fs::path data = temp / "data";
        {
            // The inner scope closes this store before the bytes are read below, so both values
            // are in the main file and not in a log.
            auto opened = OpenPreferenceStore(PreferenceStoreLocation::Resolve(data.string()));
            ASSERT_TRUE(opened.IsPersistent()) << opened.message;
            opened.store->SetInt("Coins", 4321);
            opened.store->SetString("currentPlayerName", "Ana");
        }
        const fs::path file = data / "prefs.sqlite";
        const std::string before = Bytes(file);
        // The unprivileged user must also get through the temporary folder above `data`.
        fs::permissions(temp.Path(), enterable);
        fs::permissions(file, c.file);
        fs::permissions(data, c.folder);
        {
            // Declared first and so destroyed last: the store below is opened, used and closed
            // without root's rights.
            Unprivileged user;
            LogCapture log;
            auto opened = OpenPreferenceStore(PreferenceStoreLocation::Resolve(data.string()));
            ASSERT_TRUE(opened.store);
            EXPECT_FALSE(opened.IsPersistent());
            EXPECT_EQ(opened.store->GetInt("Coins", 0), 4321);
            EXPECT_EQ(opened.store->GetString("currentPlayerName", ""), "Ana");
            EXPECT_NE(opened.message.find("cannot be written"), std::string::npos) << opened.message;
            EXPECT_NE(opened.message.find("will not be saved"), std::string::npos) << opened.message;
            EXPECT_TRUE(log.Lines().empty())
                << "the application prints the message once, the store logs nothing";
            // This change may live in memory only; neither Save nor the close after it may carry
            // the 0 to the file.
            opened.store->SetInt("Coins", 0);
            opened.store->Save();
        }
        // Back outside the scope the process is the owner or root again, and only those may change
        // permissions.
        fs::permissions(data, all);
        fs::permissions(file, all);
        EXPECT_EQ(Bytes(file), before) << "nothing of the saved data is lost";
    }
}

// The folder is writable here, so the failure comes from opening the file itself and not from
// creating its directory.
TEST(OpenPreferenceStore, AStoreFileThatIsADirectoryGivesAMemoryStoreAndAMessage) {
    test::TempDirectory temp;
    fs::create_directories(temp / "prefs.sqlite");
    auto opened = OpenPreferenceStore(PreferenceStoreLocation::Resolve(temp.Path().string()));
    ASSERT_TRUE(opened.store);
    EXPECT_FALSE(opened.IsPersistent());
    EXPECT_NE(opened.message.find("cannot write"), std::string::npos) << opened.message;
    EXPECT_TRUE(fs::is_directory(temp / "prefs.sqlite")) << "nothing is moved or removed";
}

}  // namespace
}  // namespace horde
