#include "engine/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <condition_variable>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace horde {

namespace fs = std::filesystem;

namespace {

constexpr int schemaVersion = 1;
/// Waiting for another process that holds the write lock (a second horde on the same directory)
/// stalls a frame at most this long; a commit that still finds it busy is retried next frame.
constexpr int busyTimeoutMs = 50;

constexpr const char* createSql =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"  // PreferenceType: 1 int, 2 float, 3 string
    " value"                   // no affinity: the value keeps the form it was bound in
    ") WITHOUT ROWID";
constexpr const char* selectSql = "SELECT key, type, value FROM prefs";
constexpr const char* upsertSql =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* deleteSql = "DELETE FROM prefs WHERE key = ?1";

/// What opening found: a usable database, a damaged one (to salvage and move aside), another
/// program's database (to leave as it is), or a failure that moving would not mend (no permission,
/// disk full, locked).
enum class Verdict { Usable, Damaged, Foreign, Failed };

/// Where the store goes when the usual file is another program's database.
constexpr std::string_view besideForeignFileName = "horde-prefs.sqlite";

struct Finding {
    Verdict verdict = Verdict::Usable;
    std::string reason;
};

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Describe(sqlite3* db, int rc) {
    const char* message = db ? sqlite3_errmsg(db) : nullptr;
    return message && *message ? std::string(message) : std::string(sqlite3_errstr(rc));
}

/// A header that names a schema format SQLite does not know: damage like any other to us.
bool IsUnsupportedFormat(sqlite3* db, int rc) {
    return (rc & 0xff) == SQLITE_ERROR && db != nullptr &&
           std::string_view(sqlite3_errmsg(db)) == "unsupported file format";
}

Finding Judge(sqlite3* db, int rc) {
    const bool damaged = IsDamage(rc) || IsUnsupportedFormat(db, rc);
    return {damaged ? Verdict::Damaged : Verdict::Failed, Describe(db, rc)};
}

/// Runs a statement without parameters and collects the first column of its rows as text.
int Query(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        return rc;
    }
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (rows) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            rows->emplace_back(text ? text : "");
        }
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

/// Whether the database is ours (empty, or only our table in its form) or another program's, which
/// must not be touched: the check only reads.
Finding CheckOwnership(sqlite3* db) {
    std::vector<std::string> tables;
    if (int rc = Query(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
                       &tables);
        rc != SQLITE_OK) {
        return Judge(db, rc);
    }
    for (const std::string& table : tables) {
        if (table != "prefs") {
            return {Verdict::Foreign, fmt::format("it holds the table \"{}\"", table)};
        }
    }
    if (tables.empty()) {
        return {};
    }
    std::vector<std::string> columns;
    if (int rc = Query(db, "SELECT name FROM pragma_table_info('prefs')", &columns); rc != SQLITE_OK) {
        return Judge(db, rc);
    }
    if (columns != std::vector<std::string>{"key", "type", "value"}) {
        return {Verdict::Foreign, "its prefs table has other columns"};
    }
    return {};
}

/// Checks the file and readies it: integrity, ownership, writability, WAL, the table.
Finding Ready(sqlite3* db) {
    std::vector<std::string> rows;
    if (int rc = Query(db, "PRAGMA integrity_check", &rows); rc != SQLITE_OK) {
        return Judge(db, rc);
    }
    if (rows.size() != 1 || rows.front() != "ok") {
        std::string reason = "integrity check: " + (rows.empty() ? std::string("no answer") : rows.front());
        if (reason.size() > 200) {
            reason.resize(200);
        }
        return {Verdict::Damaged, reason};
    }
    if (Finding owner = CheckOwnership(db); owner.verdict != Verdict::Usable) {
        return owner;
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        return {Verdict::Failed, "the file is read-only"};
    }

    rows.clear();
    if (int rc = Query(db, "PRAGMA journal_mode = WAL", &rows); rc != SQLITE_OK) {
        return Judge(db, rc);
    }
    if (rows.size() != 1 || rows.front() != "wal") {
        return {Verdict::Failed, "the WAL journal could not be set up"};
    }
    // NORMAL in WAL mode: a commit does not wait for the disk; the log is synced at checkpoints.
    // Durable against a crash of the process (what we need for a game), not against a power cut.
    if (int rc = Query(db, "PRAGMA synchronous = NORMAL", nullptr); rc != SQLITE_OK) {
        return Judge(db, rc);
    }
    if (int rc = Query(db, createSql, nullptr); rc != SQLITE_OK) {
        return Judge(db, rc);
    }
    rows.clear();
    if (int rc = Query(db, "PRAGMA user_version", &rows); rc != SQLITE_OK) {
        return Judge(db, rc);
    }
    if (!rows.empty() && rows.front() == "0") {
        const std::string sql = "PRAGMA user_version = " + std::to_string(schemaVersion);
        if (int rc = Query(db, sql.c_str(), nullptr); rc != SQLITE_OK) {
            return Judge(db, rc);
        }
    }
    return {};
}

/// The moment as it reads in a file name: 2026-12-22T231500 (local time).
std::string FileStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%dT%H%M%S", &local) == 0) {
        return "unknown-time";
    }
    return text;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

/// Moves `file` and its journal files aside; returns the new name of the file, or an empty path
/// (with `error` set) when the file could not be moved.
fs::path MoveAside(const fs::path& file, std::string& error) {
    const fs::path base = WithSuffix(file, fmt::format(".corrupt-{}", FileStamp()));
    fs::path aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) && n < 1000; ++n) {
        aside = WithSuffix(base, fmt::format("-{}", n));
    }
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (std::string_view journal : {"-wal", "-shm", "-journal"}) {
        const fs::path from = WithSuffix(file, journal);
        if (fs::exists(from, ec)) {
            fs::rename(from, WithSuffix(aside, journal), ec);
            if (ec) {
                // A stale log must never be applied to the fresh store.
                fs::remove(from, ec);
            }
        }
    }
    return aside;
}

sqlite3* OpenConnection(const fs::path& file, std::string& error) {
    sqlite3* db = nullptr;
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        error = Describe(db, rc);
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    return db;
}

/// One row of the table as the store holds it.
struct Row {
    std::string key;
    PreferenceTable::Entry entry;
};

/// The row `select` (key, type, value) is on, or nothing when it is of a form the store does not know.
std::optional<Row> DecodeRow(sqlite3_stmt* select) {
    if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
        return std::nullopt;
    }
    Row row;
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    row.key.assign(keyText, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    const sqlite3_int64 type = sqlite3_column_int64(select, 1);
    const int valueType = sqlite3_column_type(select, 2);
    PreferenceTable::Entry& entry = row.entry;
    if (type == static_cast<int>(PreferenceType::Int) && valueType == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(select, 2);
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        entry.type = PreferenceType::Int;
        entry.intValue = static_cast<std::int32_t>(value);
    } else if (type == static_cast<int>(PreferenceType::Float) &&
               (valueType == SQLITE_FLOAT || valueType == SQLITE_NULL)) {
        entry.type = PreferenceType::Float;
        // SQLite stores a bound NaN as NULL.
        entry.floatValue = valueType == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                    : static_cast<float>(sqlite3_column_double(select, 2));
    } else if (type == static_cast<int>(PreferenceType::String) && valueType == SQLITE_TEXT) {
        entry.type = PreferenceType::String;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
        entry.stringValue.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
    } else {
        return std::nullopt;
    }
    return row;
}

/// `path` as the path of an SQLite URI: every byte but letters, digits and "/-._~" percent-encoded.
std::string UriPath(const fs::path& path) {
    std::string encoded;
    for (const char c : path.string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || std::string_view("/-._~").find(c) != std::string_view::npos) {
            encoded += c;
        } else {
            encoded += fmt::format("%{:02X}", byte);
        }
    }
    return encoded;
}

/// What could be read of a store file without writing it.
struct ReadOut {
    std::map<std::string, PreferenceTable::Entry, std::less<>> rows;
    /// Every row was read.
    bool complete = false;
    bool unsupportedFormat = false;
    std::string error;
};

/// Steps `sql` (key, type, value rows) to its end or its first failure, keeping the known rows.
int ReadRows(sqlite3* db, const char* sql, ReadOut& out) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &select, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        if (std::optional<Row> row = DecodeRow(select)) {
            out.rows.insert_or_assign(std::move(row->key), std::move(row->entry));
        }
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE) {
        out.unsupportedFormat = out.unsupportedFormat || IsUnsupportedFormat(db, rc);
        out.error = Describe(db, rc);
    }
    sqlite3_finalize(select);
    return rc;
}

/// Reads the rows of `file` over a connection that never writes it: one that takes the file as
/// immutable (no lock, no journal file made), or, when a log of commits lies beside it (a crash
/// left it), a read-only one first, which reads the log too. Past a damaged page the table is read
/// again from its other end.
ReadOut ReadWithoutWriting(const fs::path& file) {
    ReadOut out;
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    const bool logBeside = fs::exists(WithSuffix(file, "-wal"), ec);
    const std::vector<const char*> modes = logBeside ? std::vector<const char*>{"mode=ro", "immutable=1"}
                                                     : std::vector<const char*>{"immutable=1"};
    for (const char* mode : modes) {
        sqlite3* db = nullptr;
        const std::string uri = fmt::format("file:{}?{}", UriPath(ec ? file : absolute), mode);
        int rc = sqlite3_open_v2(uri.c_str(), &db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE, nullptr);
        if (rc == SQLITE_OK) {
            rc = ReadRows(db, selectSql, out);
            if (rc != SQLITE_DONE && !out.rows.empty()) {
                ReadRows(db, "SELECT key, type, value FROM prefs ORDER BY key DESC", out);
            }
        }
        sqlite3_close_v2(db);
        out.complete = rc == SQLITE_DONE;
        if (out.complete || !out.rows.empty() || IsDamage(rc) || out.unsupportedFormat) {
            break;
        }
    }
    return out;
}

/// Why `file` is another program's database, judged over a connection that cannot change it (one
/// that could write might recover or checkpoint a log the other program left); nothing when it is
/// not, or cannot be read.
std::optional<std::string> ForeignReason(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) == 0) {
        return std::nullopt;
    }
    // A log beside the file may hold the other program's tables: a read-only connection reads it.
    const char* mode = fs::exists(WithSuffix(file, "-wal"), ec) ? "mode=ro" : "immutable=1";
    const fs::path absolute = fs::absolute(file, ec);
    const std::string uri = fmt::format("file:{}?{}", UriPath(ec ? file : absolute), mode);
    sqlite3* db = nullptr;
    std::optional<std::string> reason;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        if (const Finding owner = CheckOwnership(db); owner.verdict == Verdict::Foreign) {
            reason = owner.reason;
        }
    }
    sqlite3_close_v2(db);
    return reason;
}

/// A copy of `file` in the temporary folder with the schema format number of its header (bytes 44
/// to 47) set to 4, the current one, so the rows behind a damaged header can be read; an empty path
/// when no copy could be made.
fs::path CopyWithMendedHeader(const fs::path& file) {
    std::error_code ec;
    const fs::path copy = fs::temp_directory_path(ec) / fmt::format("horde-salvage-{}.sqlite", getpid());
    if (ec || !fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec)) {
        return {};
    }
    std::fstream header(copy, std::ios::in | std::ios::out | std::ios::binary);
    constexpr std::streamoff schemaFormatOffset = 44;
    const char currentFormat[4] = {0, 0, 0, 4};
    header.seekp(schemaFormatOffset);
    header.write(currentFormat, sizeof currentFormat);
    if (!header) {
        fs::remove(copy, ec);
        return {};
    }
    return copy;
}

/// What can still be read of a damaged store, before it is moved aside.
std::vector<Row> Salvage(const fs::path& file) {
    ReadOut read = ReadWithoutWriting(file);
    if (read.rows.empty() && read.unsupportedFormat) {
        if (const fs::path mended = CopyWithMendedHeader(file); !mended.empty()) {
            read = ReadWithoutWriting(mended);
            std::error_code ec;
            fs::remove(mended, ec);
        }
    }
    std::vector<Row> rows;
    for (auto& [key, entry] : read.rows) {
        rows.push_back({key, std::move(entry)});
    }
    return rows;
}

/// Writes `row` into `store` as a change, so that it is committed.
void Put(PreferenceStore& store, const Row& row) {
    switch (row.entry.type) {
        case PreferenceType::Int:
            store.SetInt(row.key, row.entry.intValue);
            break;
        case PreferenceType::Float:
            store.SetFloat(row.key, row.entry.floatValue);
            break;
        case PreferenceType::String:
            store.SetString(row.key, row.entry.stringValue);
            break;
    }
}

}  // namespace

/// Runs PASSIVE checkpoints over its own connection when asked; a checkpoint never blocks the
/// main connection's commits, and its disk syncs happen here instead of in a frame.
class WalCheckpointer {
public:
    /// Once the log holds this many pages, a checkpoint is asked for (SQLite's own default).
    static constexpr int pagesBeforeCheckpoint = 1000;

    static std::unique_ptr<WalCheckpointer> Start(const fs::path& file) {
        if (sqlite3_threadsafe() == 0) {
            return nullptr;  // a library built without threads: SQLite checkpoints in commits
        }
        std::string error;
        sqlite3* db = OpenConnection(file, error);
        if (!db) {
            return nullptr;
        }
        // A connection learns that the file is in WAL mode when it first reads it; until then a
        // checkpoint does nothing.
        std::vector<std::string> mode;
        if (Query(db, "PRAGMA journal_mode", &mode) != SQLITE_OK || mode.size() != 1 ||
            mode.front() != "wal") {
            sqlite3_close_v2(db);
            return nullptr;
        }
        return std::unique_ptr<WalCheckpointer>(new WalCheckpointer(db));
    }

    ~WalCheckpointer() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        thread.join();
        sqlite3_close_v2(db);
    }
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    void Request() {
        {
            std::lock_guard lock(mutex);
            requested = true;
        }
        wake.notify_one();
    }

    /// The log can only start over once a checkpoint has caught up with every commit. Commits that
    /// come faster than the disk syncs (a loop far above 60 frames a second on a slow disk) keep
    /// the background one behind; past this size the committing connection checkpoints itself,
    /// as SQLite would by default.
    static constexpr int pagesBeforeForegroundCheckpoint = 4 * pagesBeforeCheckpoint;

    /// The main connection's WAL hook: called after each commit with the pages in the log.
    static int AfterCommit(void* self, sqlite3* db, const char* schema, int pagesInLog) {
        if (pagesInLog >= pagesBeforeForegroundCheckpoint) {
            // Wait for a background checkpoint in progress, then copy every frame here and make the
            // next commit start the log over. Without the wait this checkpoint would find the lock
            // taken whenever the background one runs, which under a stream of commits is nearly
            // always, and the log would grow without bound.
            std::lock_guard exclusive(static_cast<WalCheckpointer*>(self)->checkpointing);
            sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
        } else if (pagesInLog >= pagesBeforeCheckpoint) {
            static_cast<WalCheckpointer*>(self)->Request();
        }
        return SQLITE_OK;
    }

private:
    explicit WalCheckpointer(sqlite3* connection) : db(connection), thread([this] { Run(); }) {}

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return requested || stopping; });
            if (stopping) {
                return;
            }
            requested = false;
            lock.unlock();
            {
                // A failure (busy, disk) leaves the log as it is; the next request tries again.
                std::lock_guard exclusive(checkpointing);
                sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            }
            lock.lock();
        }
    }

    sqlite3* db;
    std::mutex checkpointing;  ///< held by whichever connection is checkpointing
    std::mutex mutex;
    std::condition_variable wake;
    bool requested = false;
    bool stopping = false;
    std::thread thread;  // last: starts once the members above exist
};

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open(const fs::path& file) {
    std::string foreign;
    OpenResult result = OpenOwn(file, &foreign);
    if (foreign.empty()) {
        return result;
    }
    const fs::path beside = file.parent_path() / besideForeignFileName;
    result = OpenOwn(beside, nullptr);
    if (result.store) {
        Log::Warning(
            "Preference store {} is another program's database ({}); left it as it is and keeping "
            "the preferences in {}",
            file.string(), foreign, beside.string());
    }
    return result;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::OpenOwn(const fs::path& file, std::string* foreign) {
    if (foreign != nullptr) {
        if (std::optional<std::string> reason = ForeignReason(file)) {
            *foreign = *reason;
            return {};
        }
    }
    std::vector<Row> salvaged;
    std::string damage;
    fs::path aside;
    for (int attempt = 0;; ++attempt) {
        std::string error;
        sqlite3* db = OpenConnection(file, error);
        if (!db) {
            return {nullptr, error};
        }
        Finding finding = Ready(db);
        std::unique_ptr<SqlitePreferenceStore> store;
        if (finding.verdict == Verdict::Usable) {
            store.reset(new SqlitePreferenceStore(file, db));
            int rc = store->Prepare(error);
            if (rc == SQLITE_OK) {
                rc = store->Load(error);
            }
            if (rc != SQLITE_OK) {
                finding = {IsDamage(rc) ? Verdict::Damaged : Verdict::Failed, error};
                store->db = nullptr;  // closed below, with nothing to commit
            }
        }
        if (finding.verdict == Verdict::Usable) {
            store->checkpointer = WalCheckpointer::Start(file);
            if (store->checkpointer) {
                // Replaces SQLite's automatic checkpoints (which would run inside a commit).
                sqlite3_wal_hook(db, &WalCheckpointer::AfterCommit, store->checkpointer.get());
            }
            if (!aside.empty()) {
                for (const Row& row : salvaged) {
                    Put(*store, row);
                }
                store->Commit();
                Log::Warning(
                    "Preference store {} was damaged ({}); kept {} key(s) of it, moved it aside to {} "
                    "and started a fresh store with them",
                    file.string(), damage, salvaged.size(), aside.string());
            }
            return {std::move(store), {}};
        }
        store.reset();
        sqlite3_close_v2(db);

        if (finding.verdict == Verdict::Foreign && foreign != nullptr) {
            *foreign = finding.reason;
            return {};
        }
        if (finding.verdict != Verdict::Damaged || attempt > 0) {
            return {nullptr, finding.reason};
        }
        salvaged = Salvage(file);
        damage = finding.reason;
        aside = MoveAside(file, error);
        if (aside.empty()) {
            return {nullptr, fmt::format("the store is damaged ({}) and could not be moved aside: {}",
                                         finding.reason, error)};
        }
    }
}

std::optional<std::size_t> SqlitePreferenceStore::ReadSaved(const fs::path& file, PreferenceStore& into,
                                                            std::string& error) {
    ReadOut read = ReadWithoutWriting(file);
    if (!read.complete && read.rows.empty()) {
        error = read.error;
        return std::nullopt;
    }
    for (auto& [key, entry] : read.rows) {
        Put(into, {key, std::move(entry)});
    }
    return read.rows.size();
}

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file, sqlite3* database)
    : TablePreferenceStore(true), path(std::move(file)), db(database) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (db) {
        Commit();
        sqlite3_wal_hook(db, nullptr, nullptr);
    }
    checkpointer.reset();  // waits for a checkpoint in progress; closing then checkpoints the rest
    for (sqlite3_stmt* statement :
         {beginStatement, commitStatement, rollbackStatement, upsertStatement, deleteStatement}) {
        sqlite3_finalize(statement);
    }
    if (db) {
        sqlite3_close_v2(db);
    }
}

int SqlitePreferenceStore::Prepare(std::string& error) {
    struct Wanted {
        const char* sql;
        sqlite3_stmt** statement;
    };
    const Wanted wanted[] = {
        {"BEGIN IMMEDIATE", &beginStatement}, {"COMMIT", &commitStatement},  {"ROLLBACK", &rollbackStatement},
        {upsertSql, &upsertStatement},        {deleteSql, &deleteStatement},
    };
    for (const Wanted& w : wanted) {
        const int rc = sqlite3_prepare_v3(db, w.sql, -1, SQLITE_PREPARE_PERSISTENT, w.statement, nullptr);
        if (rc != SQLITE_OK) {
            error = "no usable prefs table: " + Describe(db, rc);
            return rc;
        }
    }
    return SQLITE_OK;
}

int SqlitePreferenceStore::Load(std::string& error) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, selectSql, -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        error = "no usable prefs table: " + Describe(db, rc);
        sqlite3_finalize(select);
        return rc;
    }
    int ignored = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        if (std::optional<Row> row = DecodeRow(select)) {
            table.Load(std::move(row->key), std::move(row->entry));
        } else {
            ++ignored;
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        error = Describe(db, rc);
        return (rc & 0xff) == SQLITE_ERROR ? SQLITE_IOERR : rc;  // a failed read is no sign of a foreign file
    }
    if (ignored > 0) {
        Log::Warning(
            "Preference store {}: ignored {} row(s) of unknown form; those keys read as their defaults",
            path.string(), ignored);
    }
    return SQLITE_OK;
}

bool SqlitePreferenceStore::WriteChange(std::string_view key, const PreferenceTable::Entry& entry) {
    sqlite3_stmt* statement = entry.present ? upsertStatement : deleteStatement;
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (entry.present) {
        sqlite3_bind_int(statement, 2, static_cast<int>(entry.type));
        switch (entry.type) {
            case PreferenceType::Int:
                sqlite3_bind_int(statement, 3, entry.intValue);
                break;
            case PreferenceType::Float:
                sqlite3_bind_double(statement, 3, static_cast<double>(entry.floatValue));
                break;
            case PreferenceType::String:
                sqlite3_bind_text64(statement, 3, entry.stringValue.data(), entry.stringValue.size(),
                                    SQLITE_STATIC, SQLITE_UTF8);
                break;
        }
    }
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool SqlitePreferenceStore::Commit() {
    if (!table.HasChanges()) {
        return true;
    }
    auto run = [](sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        return rc == SQLITE_DONE;
    };
    bool ok = run(beginStatement);
    ok = ok && table.ForEachChange([this](std::string_view key, const PreferenceTable::Entry& entry) {
        return WriteChange(key, entry);
    });
    std::string error = ok ? std::string() : Describe(db, sqlite3_errcode(db));
    if (ok && !run(commitStatement)) {
        ok = false;
        error = Describe(db, sqlite3_errcode(db));
    }
    if (!ok) {
        if (!sqlite3_get_autocommit(db)) {
            run(rollbackStatement);
        }
        if (!failing) {
            Log::Error(
                "Preferences could not be saved to {}: {}. They are kept in memory and saving is retried "
                "every frame",
                path.string(), error);
            failing = true;
        }
        return false;
    }
    if (failing) {
        Log::Info("Preferences are saved to {} again", path.string());
        failing = false;
    }
    table.ClearChanges();
    return true;
}

}  // namespace horde
