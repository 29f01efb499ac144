// Where the shipped store lives, and what happens when it cannot be written.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/log/LogCapture.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStoreLocation.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/TempDirectory.h"

namespace horde {
namespace {

namespace fs = std::filesystem;

TEST(PreferenceStoreLocation, DataDirComesFirst) {
    const auto location = PreferenceStoreLocation::Resolve("/games/horde-data", "/xdg", "/home/ada");
    EXPECT_EQ(location.directory, fs::path("/games/horde-data"));
    EXPECT_EQ(location.File(), fs::path("/games/horde-data/prefs.sqlite"));
}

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
    LogCapture log;
    auto opened = OpenPreferenceStore(location);
    ASSERT_TRUE(opened.store);
    EXPECT_TRUE(opened.IsPersistent());
    EXPECT_TRUE(opened.message.empty());
    EXPECT_EQ(opened.file, temp / "xdg" / "horde" / "prefs.sqlite");
    EXPECT_NE(dynamic_cast<SqlitePreferenceStore*>(opened.store.get()), nullptr);
    opened.store->SetInt("Coins", 12);
    opened.store.reset();
    EXPECT_TRUE(fs::exists(temp / "xdg" / "horde" / "prefs.sqlite"));
    EXPECT_EQ(OpenPreferenceStore(location).store->GetInt("Coins", 0), 12);
    EXPECT_TRUE(log.Lines().empty());
}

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
    fs::permissions(temp / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    auto opened = OpenPreferenceStore(PreferenceStoreLocation::Resolve((temp / "locked").string()));
    fs::permissions(temp / "locked", fs::perms::owner_all);
    ASSERT_TRUE(opened.store);
    EXPECT_FALSE(opened.IsPersistent());
    EXPECT_NE(opened.message.find("cannot write"), std::string::npos) << opened.message;
}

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
