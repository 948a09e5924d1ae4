#include "PrefsDatabase.h"

#include "engine/core/Log.h"

#include "StoreBackups.h"

#include <sqlite3.h>

#include <array>
#include <climits>
#include <optional>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Another process holding the write lock (a second copy of the game, a tool) gets this long to
// finish before a save or an open gives up.
constexpr int kBusyTimeoutMs = 500;

constexpr std::string_view kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)";

struct Column {
    std::string_view name;
    std::string_view type;
    int notNull;
    int primaryKey;
};
// What pragma_table_info reports for kCreateTable.
constexpr std::array<Column, 3> kColumns{
    {{"key", "TEXT", 0, 1}, {"type", "TEXT", 1, 0}, {"value", "", 1, 0}}};

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct Outcome {
    Connection db;
    std::string error;
    // The file is there but is no usable preference store: moving it aside is the cure.
    bool damaged = false;
    // What could still be read from a damaged store, carried into the fresh one.
    PrefsMap salvaged;
    // A row could not be used: it was kept in a backup file and removed from the store.
    bool rowsSetAside = false;
};

bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Outcome Failure(sqlite3* db, int rc) {
    Outcome out;
    out.error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    out.damaged = IsDamageCode(rc);
    return out;
}

Outcome Damaged(std::string error) {
    Outcome out;
    out.error = std::move(error);
    out.damaged = true;
    return out;
}

// Runs a statement without parameters to the end; `firstValue` receives the first column of the
// first row. Returns SQLITE_OK or the error code.
int Run(sqlite3* db, std::string_view sql, std::string* firstValue = nullptr) {
    PrefsStatement statement(db, sql);
    if (!statement.IsValid()) {
        return statement.PrepareResult();
    }
    bool first = true;
    for (;;) {
        int rc = statement.Step();
        if (rc == SQLITE_DONE) {
            return SQLITE_OK;
        }
        if (rc != SQLITE_ROW) {
            return rc;
        }
        if (first && firstValue) {
            *firstValue = statement.ColumnText(0);
        }
        first = false;
    }
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && sqlite3_strnicmp(a.data(), b.data(), static_cast<int>(a.size())) == 0;
}

enum class Shape { Absent, Matches, Differs };

bool ColumnsMatch(sqlite3* db, int& rc) {
    PrefsStatement info(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)");
    info.BindText(1, "prefs");
    size_t count = 0;
    bool same = true;
    while ((rc = info.Step()) == SQLITE_ROW) {
        const Column* want = count < kColumns.size() ? &kColumns[count] : nullptr;
        same = same && want && SameName(info.ColumnText(0), want->name) &&
               SameName(info.ColumnText(1), want->type) && info.ColumnInt(2) == want->notNull &&
               info.ColumnInt(3) == want->primaryKey;
        ++count;
    }
    rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    return same && count == kColumns.size();
}

// Compares the prefs table with kCreateTable; `difference` says how they differ. Returns the
// SQLite error code when the schema cannot be read.
int ReadShape(sqlite3* db, Shape& shape, std::string& difference) {
    PrefsStatement kind(db, "SELECT type FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE");
    kind.BindText(1, "prefs");
    int rc = kind.Step();
    if (rc == SQLITE_DONE) {
        shape = Shape::Absent;
        return SQLITE_OK;
    }
    if (rc != SQLITE_ROW) {
        return rc;
    }
    if (kind.ColumnText(0) != "table") {
        shape = Shape::Differs;
        difference = "prefs is a " + kind.ColumnText(0) + ", not a table";
        return SQLITE_OK;
    }
    shape = ColumnsMatch(db, rc) ? Shape::Matches : Shape::Differs;
    if (shape == Shape::Differs) {
        difference = "table prefs has other columns than (key TEXT PRIMARY KEY, type TEXT NOT NULL, "
                     "value NOT NULL)";
    }
    return rc;
}

// Checks that the file is an intact preference store, or one without the table yet. `problem`
// says why it is not; the return is the SQLite error code when the file cannot be read at all.
int Inspect(sqlite3* db, Shape& shape, std::string& problem) {
    std::string check;
    // The full check, not quick_check: an index that disagrees with its table (which quick_check
    // misses) makes saves seem to succeed and then vanish.
    if (int rc = Run(db, "PRAGMA integrity_check(1)", &check); rc != SQLITE_OK) {
        return rc;
    }
    if (check != "ok") {
        problem = "integrity check: " + check;
        return SQLITE_OK;
    }
    return ReadShape(db, shape, problem);
}

int Configure(sqlite3* db, const fs::path& file) {
    std::string mode;
    if (int rc = Run(db, "PRAGMA journal_mode=WAL", &mode); rc != SQLITE_OK) {
        return rc;
    }
    if (!SameName(mode, "wal")) {
        Log::Info("Preference store {0} runs in journal mode {1}: WAL is not available here", file.string(),
                  mode);
    }
    // FULL syncs the WAL at every commit, so a saved value survives power loss, not only a crash.
    return Run(db, "PRAGMA synchronous=FULL");
}

// Why a stored row cannot be used, or nothing when it can.
std::optional<std::string> ReadRow(const PrefsStatement& row, PrefsValue& value) {
    if (row.ColumnType(0) == SQLITE_NULL) {
        return "field key is NULL";
    }
    std::string type = row.ColumnText(1);
    int storage = row.ColumnType(2);
    if (type == "int") {
        if (storage != SQLITE_INTEGER) {
            return "field value is not an integer";
        }
        std::int64_t number = row.ColumnInt(2);
        if (number < INT_MIN || number > INT_MAX) {
            return "field value " + std::to_string(number) + " is outside the int range";
        }
        value = static_cast<int>(number);
        return std::nullopt;
    }
    if (type == "string") {
        if (storage != SQLITE_TEXT) {
            return "field value is not text";
        }
        value = row.ColumnText(2);
        return std::nullopt;
    }
    return "field type is \"" + type + "\", not int or string";
}

// Keeps a row that cannot be used in a numbered backup file beside the store: key, type and value
// as they were, one per line (the value's bytes as stored).
bool BackUpRow(const fs::path& file, const PrefsStatement& row, const std::string& problem) {
    std::string text = "key: " + row.ColumnText(0) + "\ntype: " + row.ColumnText(1) +
                       "\nproblem: " + problem + "\nvalue: " + row.ColumnText(2) + "\n";
    fs::path kept = StoreBackups::Write(file.parent_path(), file.filename().string() + ".row", ".txt", text);
    if (kept.empty()) {
        return false;
    }
    Log::Error("Preference store {0}: key \"{1}\": {2}; the row is kept in {3} and left out", file.string(),
               row.ColumnText(0), problem, kept.string());
    return true;
}

// Reads every usable row into `rows`. Unusable rows go to backup files and their rowids to
// `setAside` (when given; otherwise, for a damaged store, they are only skipped).
int LoadRows(sqlite3* db, const fs::path& file, PrefsMap& rows, std::vector<std::int64_t>* setAside) {
    PrefsStatement select(db, "SELECT key, type, value, rowid FROM prefs");
    if (!select.IsValid()) {
        return select.PrepareResult();
    }
    int rc;
    while ((rc = select.Step()) == SQLITE_ROW) {
        PrefsValue value;
        std::string key = select.ColumnText(0);
        if (auto problem = ReadRow(select, value)) {
            // A bad row does not spoil the others: keep it aside and load the rest.
            if (setAside && BackUpRow(file, select, *problem)) {
                setAside->push_back(select.ColumnInt(3));
            } else if (setAside) {
                Log::Error("Preference store {0}: key \"{1}\": {2}; the key is ignored", file.string(), key,
                           *problem);
            }
            continue;
        }
        rows.insert_or_assign(std::move(key), std::move(value));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Removes rows already kept in backup files, so they are reported once, not at every start.
int RemoveRows(sqlite3* db, const std::vector<std::int64_t>& rowids) {
    if (rowids.empty()) {
        return SQLITE_OK;
    }
    int rc = Run(db, "BEGIN IMMEDIATE");
    PrefsStatement remove(db, "DELETE FROM prefs WHERE rowid = ?1");
    for (size_t i = 0; rc == SQLITE_OK && i < rowids.size(); ++i) {
        remove.BindInt(1, rowids[i]);
        rc = remove.Step() == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
        remove.Reset();
    }
    return Run(db, rc == SQLITE_OK ? "COMMIT" : "ROLLBACK") == SQLITE_OK ? rc : SQLITE_ERROR;
}

// Reads what it can from a store that failed its check; errors only end the reading early.
PrefsMap Salvage(sqlite3* db, const fs::path& file) {
    PrefsMap rows;
    Shape shape = Shape::Absent;
    std::string difference;
    if (ReadShape(db, shape, difference) == SQLITE_OK && shape == Shape::Matches) {
        LoadRows(db, file, rows, nullptr);
    }
    return rows;
}

// A zero-byte file (and no WAL with content) holds nothing SQLite can read: the game never leaves
// one, since a fresh store is made beside it and renamed into place.
bool IsEmptyFile(const fs::path& file) {
    std::error_code ec;
    if (fs::file_size(file, ec) != 0 || ec) {
        return false;
    }
    auto wal = fs::file_size(fs::path(file.string() + "-wal"), ec);
    return ec || wal == 0;
}

Outcome Connect(const fs::path& file, PrefsMap& rows) {
    if (IsEmptyFile(file)) {
        return Damaged("the file is empty");
    }
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) {
        return Failure(raw, rc);
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Until the file is known to be a preference store, closing must not checkpoint its WAL into
    // it: a file that is moved aside keeps the form it was found in.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The first read of the file is here: a file that is not SQLite fails with SQLITE_NOTADB. The
    // checks come before any setting, for the same reason.
    Shape shape = Shape::Absent;
    std::string problem;
    if ((rc = Inspect(raw, shape, problem)) != SQLITE_OK) {
        Outcome out = Failure(raw, rc);
        if (out.damaged) {
            out.salvaged = Salvage(raw, file);
        }
        return out;
    }
    if (!problem.empty() || shape == Shape::Absent) {
        Outcome out = Damaged(problem.empty() ? "the file holds no prefs table" : problem);
        out.salvaged = Salvage(raw, file);
        return out;
    }
    if ((rc = Configure(raw, file)) != SQLITE_OK) {
        return Failure(raw, rc);
    }
    std::vector<std::int64_t> setAside;
    if ((rc = LoadRows(raw, file, rows, &setAside)) != SQLITE_OK ||
        (rc = RemoveRows(raw, setAside)) != SQLITE_OK) {
        return Failure(raw, rc);
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    Outcome out;
    out.db = std::move(db);
    out.rowsSetAside = !setAside.empty();
    return out;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    return fs::path(file.string() + std::string(suffix));
}

// Makes an empty store beside `file` and renames it into place, so that a store is never seen
// half made (a process killed while creating it leaves only the side file).
std::string CreateStore(const fs::path& file) {
    fs::path building = WithSuffix(file, ".new");
    std::error_code ec;
    for (std::string_view suffix : {"", "-wal", "-journal", "-shm"}) {
        fs::remove(WithSuffix(building, suffix), ec);
    }
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(building.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(raw);
    if (rc == SQLITE_OK) {
        rc = Configure(raw, building);
    }
    if (rc == SQLITE_OK) {
        rc = Run(raw, kCreateTable);
    }
    std::string error = rc == SQLITE_OK ? "" : (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    db.reset(); // closing checkpoints the WAL into the file and removes it
    if (error.empty()) {
        fs::rename(building, file, ec);
        error = ec ? ec.message() : "";
    }
    return error;
}

// Moves the file and its WAL to `aside`: the WAL may hold the newest part of the file's content,
// and SQLite would delete it when the fresh store is created. Returns the error message, empty on
// success.
std::string MoveAside(const fs::path& file, const fs::path& aside) {
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        return ec.message();
    }
    for (std::string_view suffix : {"-wal", "-journal"}) {
        if (fs::exists(WithSuffix(file, suffix), ec)) {
            fs::rename(WithSuffix(file, suffix), WithSuffix(aside, suffix), ec);
            if (ec) {
                return ec.message();
            }
        }
    }
    // The shared-memory index is rebuilt from the WAL; it is never worth keeping.
    fs::remove(WithSuffix(file, "-shm"), ec);
    return {};
}

} // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const fs::path& file, PrefsMap& rows, Damage& damage) {
    damage = Damage::None;
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        if (std::string error = CreateStore(file); !error.empty()) {
            Log::Error("Preference store could not open {0}: {1}", file.string(), error);
            return nullptr;
        }
    }
    Outcome outcome = Connect(file, rows);
    if (!outcome.db && outcome.damaged) {
        fs::path aside =
            StoreBackups::NextPath(file.parent_path(), file.filename().string() + ".corrupt", "");
        if (std::string moveError = MoveAside(file, aside); !moveError.empty()) {
            Log::Error("Preference store could not open {0}: {1}; moving it aside failed: {2}", file.string(),
                       outcome.error, moveError);
            return nullptr;
        }
        PrefsMap salvaged = std::move(outcome.salvaged);
        Log::Error(
            "Preference store {0} is not usable ({1}); moved it to {2} and started a fresh store with the "
            "{3} keys that could still be read",
            file.string(), outcome.error, aside.string(), salvaged.size());
        damage = salvaged.empty() ? Damage::Unreadable : Damage::Restored;
        rows.clear();
        if (std::string error = CreateStore(file); !error.empty()) {
            Log::Error("Preference store could not open {0}: {1}", file.string(), error);
            return nullptr;
        }
        outcome = Connect(file, rows);
        rows = std::move(salvaged);
    }
    if (!outcome.db) {
        Log::Error("Preference store could not open {0}: {1}", file.string(), outcome.error);
        rows.clear();
        return nullptr;
    }
    if (outcome.rowsSetAside) {
        damage = Damage::Unreadable;
    }
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(outcome.db.release(), file));
    if (!database->Prepared()) {
        Log::Error("Preference store could not open {0}: {1}", file.string(), sqlite3_errmsg(database->db_));
        return nullptr;
    }
    if (damage == Damage::Restored) {
        std::vector<PrefsChange> changes;
        for (const auto& [key, value] : rows) {
            changes.emplace_back(key, &value);
        }
        if (!database->Write(false, changes)) {
            damage = Damage::Unreadable;
        }
    }
    return database;
}

PrefsDatabase::PrefsDatabase(sqlite3* db, fs::path file)
    : db_(db), file_(std::move(file)), begin_(db, "BEGIN IMMEDIATE"), commit_(db, "COMMIT"),
      rollback_(db, "ROLLBACK"), clear_(db, "DELETE FROM prefs"),
      upsert_(db, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                  "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"),
      remove_(db, "DELETE FROM prefs WHERE key = ?1") {}

PrefsDatabase::~PrefsDatabase() {
    // Statements first: a connection with live statements does not close.
    begin_ = {};
    commit_ = {};
    rollback_ = {};
    clear_ = {};
    upsert_ = {};
    remove_ = {};
    sqlite3_close_v2(db_);
}

bool PrefsDatabase::Prepared() const {
    return begin_.IsValid() && commit_.IsValid() && rollback_.IsValid() && clear_.IsValid() &&
           upsert_.IsValid() && remove_.IsValid();
}

bool PrefsDatabase::Write(bool clearAll, const std::vector<PrefsChange>& changes) {
    int rc = Apply(clearAll, changes);
    lastWriteDamaged_ = IsDamageCode(rc);
    if (rc == SQLITE_OK) {
        return true;
    }
    std::string message = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) {
        rollback_.Step();
        rollback_.Reset();
    }
    Log::Error("Preference store could not save {0}: {1}", file_.string(), message);
    return false;
}

namespace {
int Finish(PrefsStatement& statement) {
    int rc = statement.Step();
    statement.Reset();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}
} // namespace

int PrefsDatabase::Apply(bool clearAll, const std::vector<PrefsChange>& changes) {
    int rc = Finish(begin_);
    if (rc == SQLITE_OK && clearAll) {
        rc = Finish(clear_);
    }
    for (size_t i = 0; rc == SQLITE_OK && i < changes.size(); ++i) {
        const auto& [key, value] = changes[i];
        rc = value ? Upsert(key, *value) : Remove(key);
    }
    return rc == SQLITE_OK ? Finish(commit_) : rc;
}

int PrefsDatabase::Upsert(std::string_view key, const PrefsValue& value) {
    int rc = upsert_.BindText(1, key);
    if (const int* number = std::get_if<int>(&value)) {
        rc = rc != SQLITE_OK ? rc : upsert_.BindText(2, "int");
        rc = rc != SQLITE_OK ? rc : upsert_.BindInt(3, *number);
    } else {
        rc = rc != SQLITE_OK ? rc : upsert_.BindText(2, "string");
        rc = rc != SQLITE_OK ? rc : upsert_.BindText(3, std::get<std::string>(value));
    }
    if (rc != SQLITE_OK) {
        upsert_.Reset();
        return rc;
    }
    return Finish(upsert_);
}

int PrefsDatabase::Remove(std::string_view key) {
    int rc = remove_.BindText(1, key);
    if (rc != SQLITE_OK) {
        remove_.Reset();
        return rc;
    }
    return Finish(remove_);
}

} // namespace engine
