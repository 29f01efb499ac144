#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/TablePreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace horde {

/// The shipped store: one SQLite database file (table `prefs`: key, type, value).
///
/// Every value is read into memory when the store opens, and reads are served from there. Writes go
/// to memory at once and are listed; CommitFrame() (end of every frame) and Save() write the listed
/// changes in one transaction. The journal is WAL with synchronous=NORMAL: a commit appends to the
/// log without waiting for the disk, a crash of the process loses at most the frame being written
/// and never what was committed (a power cut may also lose the last few commits, never the file).
/// The checkpoints (copying the log into the database, the one step that waits for the disk) run
/// on a thread of the store's own, over a second connection, once the log holds 1000 pages (only
/// when commits outpace the disk and the log reaches 4000 pages does a commit checkpoint itself).
/// Keys and values always travel as bound parameters.
///
/// A file that is not a database, fails `PRAGMA integrity_check`, or has a header SQLite cannot read
/// is damaged: what rows can still be read from it are salvaged, it is moved aside
/// (prefs.sqlite.corrupt-2026-12-22T231500, beside it), and a fresh store starts with the salvaged
/// rows; one warning line in the log says so and how many keys were kept. Another program's SQLite
/// database (other tables, or a `prefs` table of another form) is never written: it is left as it is,
/// and the store lives beside it in horde-prefs.sqlite, with one warning line each time.
class SqlitePreferenceStore final : public TablePreferenceStore {
public:
    struct OpenResult {
        /// Null when the file could not be opened or written; `error` says why.
        std::unique_ptr<SqlitePreferenceStore> store;
        std::string error;
    };

    /// Opens (or creates) the store at `file`; the directory must exist.
    static OpenResult Open(const std::filesystem::path& file);

    /// Copies every row of the store at `file` that can be read into `into`, without writing the
    /// file or its folder (a store we may not write); the number of keys copied, or nothing with
    /// `error` set when the file cannot be read as a store.
    static std::optional<std::size_t> ReadSaved(const std::filesystem::path& file, PreferenceStore& into,
                                                std::string& error);

    /// Commits what is pending, then closes the database.
    ~SqlitePreferenceStore() override;

    void Save() override { Commit(); }
    void CommitFrame() override { Commit(); }

    /// Writes the pending changes in one transaction. True when nothing is left pending. A failed
    /// commit (disk full, file taken away) keeps the changes pending for the next frame and logs
    /// one error line, and one line again when saving works once more.
    bool Commit();

    /// Number of keys changed since the last commit.
    std::size_t PendingChanges() const { return table.ChangeCount(); }
    const std::filesystem::path& Path() const { return path; }

private:
    SqlitePreferenceStore(std::filesystem::path file, sqlite3* db);

    /// Open at exactly `file`. When `foreign` is given, another program's database is reported there
    /// (and nothing is opened) instead of failing.
    static OpenResult OpenOwn(const std::filesystem::path& file, std::string* foreign);

    /// Prepare the statements and read every row; SQLITE_OK, or the SQLite result code with
    /// `error` set.
    int Prepare(std::string& error);
    int Load(std::string& error);
    bool WriteChange(std::string_view key, const PreferenceTable::Entry& entry);

    std::filesystem::path path;
    sqlite3* db = nullptr;
    sqlite3_stmt* beginStatement = nullptr;
    sqlite3_stmt* commitStatement = nullptr;
    sqlite3_stmt* rollbackStatement = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    bool failing = false;
    /// Copies the WAL back into the database on a thread of its own, so that no frame waits for
    /// the disk; null when it could not start (SQLite then checkpoints during commits).
    std::unique_ptr<class WalCheckpointer> checkpointer;
};

}  // namespace horde
