// The shipped store: persistence, the end-of-frame commit, what is on disk, damaged files.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/TempDirectory.h"

namespace horde {
namespace {

namespace fs = std::filesystem;

/// A plain SQLite connection beside the store, to see what is committed on disk.
class RawDatabase {
public:
    // The default flags leave out SQLITE_OPEN_CREATE, so a missing file fails the check instead of
    // becoming an empty database that hides the mistake.
    explicit RawDatabase(const fs::path& file, int flags = SQLITE_OPEN_READWRITE) {
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, flags, nullptr), SQLITE_OK);
    }
    ~RawDatabase() { sqlite3_close_v2(db); }
    // Two copies would close the same connection twice.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    /// The rows of `sql`, each column as text ("NULL" for null), joined with "|".
    std::vector<std::string> Rows(const std::string& sql) {
        // Only the first statement of `sql` is run, since the rest is not asked for when
        // preparing. If preparing fails, `statement` stays null, stepping gives no row, finalizing
        // null does nothing, and the result is empty.
        std::vector<std::string> rows;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                if (c > 0) {
                    row += "|";
                }
                // SQLite converts the value to text and owns the buffer, which is valid only until
                // the next step or finalize, so it is copied into the row at once. A null pointer
                // stands for an SQL NULL.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                row += text ? text : "NULL";
            }
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
        return rows;
    }
    // Unlike Rows, this runs every statement in the string. SQLite allocates the error text, so it
    // is released with sqlite3_free, which accepts null when there was no error.
    void Exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
    }
    int CountRows() { return std::stoi(Rows("SELECT count(*) FROM prefs").at(0)); }
    /// Leaves the log as it is when this connection closes, as a program that stopped would.
    void DoNotCheckpointOnClose() { sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

private:
    sqlite3* db = nullptr;
};

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    /// The checkpoint sequence number in a log's header (big-endian, at byte 12): it changes each
    /// time the log starts over.
    static std::uint32_t LogSequenceNumber(const fs::path& log) {
        // The buffer starts as zeros, so a log that is missing or too short gives 0. Bytes 00 00
        // 01 02 give 258. Each byte is widened to 32 unsigned bits first, because shifting a
        // promoted int by 24 could reach the sign bit.
        std::ifstream in(log, std::ios::binary);
        unsigned char header[16] = {};
        in.read(reinterpret_cast<char*>(header), sizeof header);
        return std::uint32_t{header[12]} << 24 | std::uint32_t{header[13]} << 16 |
               std::uint32_t{header[14]} << 8 | std::uint32_t{header[15]};
    }

    static fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
        // Appending with += adds to the file name, as in prefs.sqlite-wal; the / operator would
        // name a child of it.
        fs::path result = path;
        result += suffix;
        return result;
    }
    // A failed open is recorded but does not stop the test, and the pointer returned is then null.
    // Tests that expect trouble assert on it before use. The move is needed because `store` is a
    // member of the result, not a local variable.
    std::unique_ptr<SqlitePreferenceStore> Open() {
        auto result = SqlitePreferenceStore::Open(file);
        EXPECT_TRUE(result.store) << result.error;
        return std::move(result.store);
    }
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(directory.Path())) {
            if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteFile(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    // Must stay above `file`, whose initializer uses it: members are set up in the order of
    // declaration.
    test::TempDirectory directory;
    fs::path file = directory / "prefs.sqlite";
};

TEST_F(SqlitePreferenceStoreTest, ValuesPersistAcrossReopen) {
    {
        // The scope ends the first store, so the values below come from the file and not from its
        // memory. 0.25 is exact in binary, which is why the float can be compared for equality.
        auto store = Open();
        store->SetInt("Coins", 1500);
        store->SetFloat("vol", 0.25f);
        store->SetString("currentPlayerName", "Ada");
        store->CommitFrame();
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Coins", 0), 1500);
    EXPECT_EQ(store->GetFloat("vol", 1.0f), 0.25f);
    EXPECT_EQ(store->GetString("currentPlayerName", "no name"), "Ada");
}

TEST_F(SqlitePreferenceStoreTest, ClosingTheStoreCommitsWhatIsPending) {
    {
        auto store = Open();
        store->SetInt("Coins", 7);
    }
    EXPECT_EQ(Open()->GetInt("Coins", 0), 7);
}

TEST_F(SqlitePreferenceStoreTest, WritesAreVisibleAtOnceButReachTheFileOnlyAtTheEndOfTheFrame) {
    auto store = Open();
    // A second connection sees only what has been committed, so it tells the file's state apart
    // from the store's in-memory one.
    RawDatabase disk(file);
    store->SetInt("Coins", 500);
    store->SetString("currentPlayerName", "Ada");
    EXPECT_EQ(store->GetInt("Coins", 0), 500);
    EXPECT_EQ(store->PendingChanges(), 2u);
    EXPECT_EQ(disk.CountRows(), 0);

    store->CommitFrame();
    EXPECT_EQ(store->PendingChanges(), 0u);
    EXPECT_EQ(disk.Rows("SELECT value FROM prefs WHERE key = 'Coins'"), std::vector<std::string>{"500"});

    store->SetInt("Coins", 1000);
    store->DeleteKey("currentPlayerName");
    EXPECT_FALSE(store->HasKey("currentPlayerName"));
    EXPECT_EQ(disk.Rows("SELECT value FROM prefs WHERE key = 'Coins'"), std::vector<std::string>{"500"});
    // The delete is pending like any other write: the store no longer has the key, but its row is
    // still on disk. Save then commits both changes without waiting for the end of the frame.
    EXPECT_EQ(disk.CountRows(), 2);

    store->Save();
    EXPECT_EQ(disk.Rows("SELECT value FROM prefs WHERE key = 'Coins'"), std::vector<std::string>{"1000"});
    EXPECT_EQ(disk.CountRows(), 1);
}

TEST_F(SqlitePreferenceStoreTest, AFrameThatChangedNothingCommitsNothing) {
    auto store = Open();
    store->SetInt("Coins", 500);
    store->CommitFrame();
    store->SetInt("Coins", 500);  // the value it already holds
    // The key is added and deleted within one frame. It stays listed as one change although the
    // file never had it, while deleting a key that was never there lists nothing.
    store->SetFloat("missing then", 1.0f);
    store->DeleteKey("missing then");
    store->DeleteKey("never there");
    EXPECT_EQ(store->PendingChanges(), 1u) << "only the add-then-delete is listed";
    store->CommitFrame();
    store->SetInt("Coins", 500);
    EXPECT_EQ(store->PendingChanges(), 0u);
}

TEST_F(SqlitePreferenceStoreTest, TheFileStoresEachValueWithItsTypeInWal) {
    {
        auto store = Open();
        store->SetInt("i", 3);
        store->SetFloat("f", 3.0f);
        store->SetString("s", "3");
        store->Save();
        RawDatabase disk(file);
        EXPECT_EQ(disk.Rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
        // The type column holds 1 for an integer, 2 for a float and 3 for a string. The three
        // values are all a form of 3, so only the stored type keeps them apart.
        EXPECT_EQ(disk.Rows("SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
                  (std::vector<std::string>{"f|2|real|3.0", "i|1|integer|3", "s|3|text|3"}));
        EXPECT_EQ(disk.Rows("PRAGMA user_version"), std::vector<std::string>{"1"});
    }
}

TEST_F(SqlitePreferenceStoreTest, RowsOfUnknownFormReadAsDefaultsWithOneLogLine) {
    {
        auto store = Open();
        store->SetInt("good", 1);
    }
    {
        RawDatabase disk(file);
        // The rows fail in three ways: an unknown type number, text under the integer type, and an
        // integer too wide for 32 bits. 4294967296 is 2^32, which a plain cast would turn into 0;
        // the default of -1 below would show that.
        disk.Exec(
            "INSERT INTO prefs VALUES ('badType', 9, 1), ('intAsText', 1, 'x'), ('huge', 1, 4294967296)");
    }
    LogCapture log;
    auto store = Open();
    EXPECT_EQ(store->GetInt("good", 0), 1);
    EXPECT_EQ(store->GetInt("badType", -1), -1);
    EXPECT_EQ(store->GetInt("intAsText", -1), -1);
    EXPECT_EQ(store->GetInt("huge", -1), -1);
    EXPECT_EQ(log.Count("ignored 3 row(s)"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SqlitePreferenceStoreTest, AFileThatIsNotADatabaseIsMovedAsideWithOneLogLine) {
    WriteFile(file, "these are not the bytes of a database, but they are long enough to look like a header");
    LogCapture log;
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("anything"));
    store->SetInt("Coins", 1);
    store->Save();

    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains("was damaged (file is not a database)")) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains("started a fresh store"));
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(log.Contains(aside[0].string()));
    // prefs.sqlite.corrupt-YYYY-MM-DDTHHMMSS
    const std::string name = aside[0].filename().string();
    // Compares the length with a sample name. The prefix takes 21 characters, so the year is at 21
    // to 24, the first dash of the date at 25 and the T at 31.
    ASSERT_EQ(name.size(), std::string("prefs.sqlite.corrupt-2026-12-22T231500").size()) << name;
    EXPECT_EQ(name[25], '-');
    EXPECT_EQ(name[31], 'T');
    std::ifstream kept(aside[0], std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(bytes.starts_with("these are not the bytes")) << "the damaged file is kept as it was";

    // The fresh store took over the original name, so closing and opening again must find the 1
    // saved after the damage.
    store.reset();
    EXPECT_EQ(Open()->GetInt("Coins", 0), 1);
}

TEST_F(SqlitePreferenceStoreTest, ADatabaseThatFailsTheIntegrityCheckIsSalvagedAndMovedAside) {
    {
        auto store = Open();
        for (int i = 0; i < 400; ++i) {
            // Each value follows from its key's number, so the check below can work out what a
            // salvaged row must hold: key000 is a hundred 'a', key027 a hundred 'b'.
            store->SetString(fmt::format("key{:03}", i), std::string(100, 'a' + i % 26));
        }
    }
    // Scribble over the middle of the file: B-tree pages of the prefs table.
    const auto size = fs::file_size(file);
    // Above this size the 3000 bytes written from the middle lie wholly inside the file and well
    // clear of its header. It still looks like a database, and the damage shows only when its
    // pages are checked.
    ASSERT_GT(size, 16384u);
    {
        // Opening for both reading and writing keeps the content; writing alone would empty the
        // file first.
        std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
        io.seekp(static_cast<std::streamoff>(size / 2));
        const std::string garbage(3000, '\x5a');
        io.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    LogCapture log;
    auto store = Open();
    ASSERT_TRUE(store);
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& warning = log.Lines()[0].text;
    EXPECT_NE(warning.find("was damaged"), std::string::npos) << warning;
    EXPECT_EQ(AsideFiles().size(), 1u);

    // The rows on either side of the damaged pages are kept, with their values.
    int kept = 0;
    for (int i = 0; i < 400; ++i) {
        const std::string key = fmt::format("key{:03}", i);
        if (store->HasKey(key)) {
            ++kept;
            EXPECT_EQ(store->GetString(key, ""), std::string(100, 'a' + i % 26)) << key;
        }
    }
    EXPECT_TRUE(store->HasKey("key000"));
    EXPECT_TRUE(store->HasKey("key399"));
    // Some rows must be lost, or the scribbling missed the table and the test proved nothing. The
    // first and last keys must survive, which shows that salvage goes on past the damage.
    EXPECT_LT(kept, 400);
    EXPECT_NE(warning.find(fmt::format("kept {} key(s)", kept)), std::string::npos) << warning;
    store.reset();
    // Counted by a separate connection after the close, so rows merely held in the store's memory
    // would not pass.
    EXPECT_EQ(RawDatabase(file).CountRows(), kept) << "the kept keys were saved in the fresh store";
}

TEST_F(SqlitePreferenceStoreTest, AHeaderOfAnUnsupportedFormatIsDamageAndEveryRowIsKept) {
    {
        auto store = Open();
        store->SetInt("Coins", 1234);
        store->SetString("currentPlayerName", "Ana");
    }
    {
        std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
        io.seekp(47);  // the last byte of the schema format number
        // SQLite knows schema formats up to 4, so 7 makes it refuse the file although no row was
        // touched. That is why both keys can be kept.
        io.put('\x07');
    }
    LogCapture log;
    auto store = Open();
    ASSERT_TRUE(store);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("was damaged (unsupported file format); kept 2 key(s)"),
              std::string::npos)
        << log.Lines()[0].text;
    EXPECT_EQ(AsideFiles().size(), 1u);
    EXPECT_EQ(store->GetInt("Coins", 0), 1234);
    store->SetInt("Coins", 1300);
    store.reset();

    LogCapture second;
    // Opening again must be silent as well: the damage is dealt with once, and the new file is an
    // ordinary store.
    EXPECT_EQ(Open()->GetInt("Coins", 0), 1300) << "the fresh store saves";
    EXPECT_TRUE(second.Lines().empty());
}

TEST_F(SqlitePreferenceStoreTest, AnotherProgramsLogIsNeitherRecoveredNorCheckpointed) {
    {
        // The other program stopped with commits still in its log.
        RawDatabase other(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // With automatic checkpoints off, the table and its row stay in the log, and the main file
        // alone does not show them.
        other.Exec("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0");
        other.Exec("CREATE TABLE songs (title TEXT); INSERT INTO songs VALUES ('Intro')");
        other.DoNotCheckpointOnClose();
    }
    const fs::path log = WithSuffix(file, "-wal");
    ASSERT_TRUE(fs::exists(log));
    const std::string before = ReadFile(file);
    const std::string logBefore = ReadFile(log);
    {
        LogCapture quiet;
        // The returned store is destroyed at the end of this statement, so the comparisons below
        // cover closing as well as opening.
        ASSERT_TRUE(Open());
    }
    EXPECT_TRUE(ReadFile(file) == before) << "the other program's file changed";
    EXPECT_TRUE(ReadFile(log) == logBefore) << "the other program's log changed";
}

TEST_F(SqlitePreferenceStoreTest, AnotherProgramsDatabaseIsLeftAsItIsAndTheStoreLivesBesideIt) {
    // The first schema has a table that is also called prefs but with other columns, so the name
    // alone must not pass for a store. The second has no such table at all.
    for (const char* schema : {"CREATE TABLE prefs (name TEXT, setting BLOB)",
                               "CREATE TABLE songs (title TEXT); INSERT INTO songs VALUES ('Intro')"}) {
        SCOPED_TRACE(schema);
        // Starts each schema in an empty folder, or the second would find the horde-prefs.sqlite
        // of the first and read 3 on its first run.
        fs::remove_all(directory.Path());
        fs::create_directories(directory.Path());
        {
            RawDatabase other(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            other.Exec(schema);
        }
        const std::string before = ReadFile(file);
        // The first run finds no Coins and saves 3 when it closes; the second must find that 3 in
        // the same neighbouring file. The log line is expected on both runs.
        for (int run = 0; run < 2; ++run) {
            LogCapture log;
            auto store = Open();
            ASSERT_TRUE(store);
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_NE(log.Lines()[0].text.find("is another program's database"), std::string::npos)
                << log.Lines()[0].text;
            EXPECT_EQ(store->Path(), directory / "horde-prefs.sqlite");
            EXPECT_EQ(store->GetInt("Coins", 0), run == 0 ? 0 : 3) << "the store beside it keeps its data";
            store->SetInt("Coins", 3);
        }
        EXPECT_TRUE(ReadFile(file) == before) << "not a byte of the other file changed";
        EXPECT_TRUE(AsideFiles().empty());
        EXPECT_FALSE(fs::exists(WithSuffix(file, "-wal")));
    }
}

// The two opens follow so closely that their names can carry the same time to the second, and the
// second file must not replace the first. Each round writes garbage over the fresh store that the
// previous open left.
TEST_F(SqlitePreferenceStoreTest, TwoDamagedFilesInOneSecondKeepBothAside) {
    for (int i = 0; i < 2; ++i) {
        WriteFile(file, "garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage");
        LogCapture log;
        ASSERT_TRUE(Open());
        EXPECT_EQ(log.Count("was damaged"), 1);
    }
    EXPECT_EQ(AsideFiles().size(), 2u);
}

// SQLite treats a file of zero length as a new database, so it is neither reported as damage nor
// moved aside.
TEST_F(SqlitePreferenceStoreTest, AnEmptyFileIsAFreshStore) {
    WriteFile(file, "");
    LogCapture log;
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(AsideFiles().empty());
}

// Open does not create folders; OpenPreferenceStore does that before calling it. Here the failure
// comes back as text in `error` with a null store.
TEST_F(SqlitePreferenceStoreTest, AMissingDirectoryIsAnErrorNotACrash) {
    auto result = SqlitePreferenceStore::Open(directory / "no such dir" / "prefs.sqlite");
    EXPECT_FALSE(result.store);
    EXPECT_FALSE(result.error.empty());
}

TEST_F(SqlitePreferenceStoreTest, ACommitThatFailsKeepsTheWritesAndRetriesNextFrame) {
    auto store = Open();
    store->SetInt("Coins", 1);
    store->CommitFrame();

    RawDatabase other(file);
    // IMMEDIATE takes the write lock at once, without any write of its own, so the store's commits
    // fail until the ROLLBACK below.
    other.Exec("BEGIN IMMEDIATE");  // another writer holds the lock
    LogCapture log;
    store->SetInt("Coins", 2);
    store->CommitFrame();
    store->CommitFrame();
    EXPECT_EQ(store->PendingChanges(), 1u);
    EXPECT_EQ(store->GetInt("Coins", 0), 2);
    EXPECT_EQ(log.Count("Preferences could not be saved"), 1)
        << "one line per failing stretch, not per frame";
    EXPECT_EQ(log.Lines().at(0).level, LogLevel::Error);

    other.Exec("ROLLBACK");
    // No value is set again before this commit, so the 2 that reaches the file is the write kept
    // from the failed frames. The recovery is logged once too, which makes two lines in all.
    store->CommitFrame();
    EXPECT_EQ(store->PendingChanges(), 0u);
    EXPECT_EQ(log.Count("Preferences are saved to"), 1);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(other.Rows("SELECT value FROM prefs WHERE key = 'Coins'"), std::vector<std::string>{"2"});
}

TEST_F(SqlitePreferenceStoreTest, TheLogIsCheckpointedInTheBackgroundAndStartsOver) {
    auto store = Open();
    // Every frame sets a new value, so each commit adds at least one page to the log.
    for (int frame = 1; frame <= 1100; ++frame) {  // past the 1000 pages that ask for a checkpoint
        store->SetInt("Coins", frame);
        store->CommitFrame();
    }
    // Once the background checkpoint has caught up, the next commit starts the log over, which
    // renumbers the log's header. A busy machine may hold the checkpoint's thread back for a while:
    // commit again until that happens or a generous deadline passes.
    const fs::path log = WithSuffix(file, "-wal");
    const std::uint32_t firstRun = LogSequenceNumber(log);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int coins = 0;
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        store->SetInt("Coins", ++coins);  // a new value each time, or the commit would write nothing
        store->CommitFrame();
    } while (LogSequenceNumber(log) == firstRun && std::chrono::steady_clock::now() < deadline);
    RawDatabase disk(file);
    const auto answer = disk.Rows("PRAGMA wal_checkpoint(PASSIVE)");  // busy|pages in log|checkpointed
    ASSERT_EQ(answer.size(), 1u);
    // For an answer such as "0|3|3" the text after the first bar is "3|3", and stoi stops at the
    // next bar and gives 3. A log that had never started over would hold more than 1000 pages.
    const int pagesInLog = std::stoi(answer[0].substr(answer[0].find('|') + 1));
    EXPECT_LT(pagesInLog, 10) << answer[0];
}

TEST_F(SqlitePreferenceStoreTest, TheLogStaysBoundedUnderCommitsFasterThanTheDisk) {
    auto store = Open();
    constexpr int frames = 12000;  // back to back: about 48 MB of log if nothing checkpointed
    for (int frame = 1; frame <= frames; ++frame) {
        store->SetInt("Coins", frame * 5);
        store->SetString("currentPlayerName", "name " + std::to_string(frame));
        store->CommitFrame();
    }
    // The limit is 5000 pages of 4096 bytes, 20480000 bytes, well under half of what 12000
    // unchecked commits would leave.
    EXPECT_LT(fs::file_size(WithSuffix(file, "-wal")), 4096u * 5000u);
    {
        // The scope closes this connection before the store is closed. SQLite removes the log only
        // when the last connection goes, so leaving it open would make the check below fail.
        RawDatabase disk(file);
        EXPECT_EQ(disk.Rows("SELECT value FROM prefs WHERE key = 'Coins'"),
                  std::vector<std::string>{"60000"});
        EXPECT_EQ(disk.Rows("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    }
    store.reset();
    EXPECT_FALSE(fs::exists(WithSuffix(file, "-wal"))) << "closing checkpoints the rest and removes the log";
    EXPECT_EQ(Open()->GetInt("Coins", 0), frames * 5);
}

TEST_F(SqlitePreferenceStoreTest, AValueStoredByHandUnderAnotherTypeReadsAsTheDefault) {
    // Creates the file with its table and closes it at once, since the returned pointer is not
    // kept.
    Open();
    {
        RawDatabase disk(file);
        // Both rows are well-formed floats, so neither is dropped when loading. The 10.0 is
        // refused only when it is asked for as an integer; it is not converted to 10.
        disk.Exec("INSERT INTO prefs VALUES ('vol', 2, 0.5), ('Coins', 2, 10.0)");
    }
    auto store = Open();
    EXPECT_EQ(store->GetFloat("vol", 1.0f), 0.5f);
    EXPECT_EQ(store->GetInt("Coins", 0), 0) << "a float under Coins is not an integer";
}

}  // namespace
}  // namespace horde
