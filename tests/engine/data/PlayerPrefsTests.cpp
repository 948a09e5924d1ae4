/*
 * Exercises the preference store through its static interface and then looks at the SQLite file
 * behind it with a separate connection. Values are set in memory, reach the file on Save or Close,
 * and come back on Open. Damaged files and rows are built by hand before Open, and the tests
 * follow where they go: into numbered backups, into a fresh store or into the log. The store is
 * one per process, so the fixture closes it after each test and gives each test a folder of its
 * own.
 */
#include "engine/core/LogCapture.h"
#include "engine/data/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A plain SQLite connection to look at the file the way another program would.
class RawStore {
public:
    // The file is created when it is absent, so tests can also build a store from nothing. SQLite
    // hands back a handle even when opening fails, which is why the error text can be read from it
    // and the destructor still has to close it.
    explicit RawStore(const fs::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
        }
    }
    ~RawStore() { sqlite3_close_v2(db_); }

    // Leaves the write-ahead log in place at close, as a crash would.
    void KeepWalOnClose() { sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

    // Runs a whole list of statements separated by semicolons.
    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error ? error : "?");
        }
        // SQLite allocates the error text and the caller must free it. It stays null on success,
        // and freeing null does nothing.
        sqlite3_free(error);
    }
    // Every row, columns joined by '|', rows by '\n'.
    std::string Query(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return {};
        }
        std::string out;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                // SQLite turns numbers into text here and returns a null pointer for an SQL NULL.
                // The pointer is good only until the next step, so the text is copied at once. A
                // row of Coin and 70 comes out as "Coin|70\n".
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                out += (c ? "|" : "") + std::string(text ? text : "NULL");
            }
            out += "\n";
        }
        // An unfinished statement would keep the connection, and with it the file, open after
        // sqlite3_close_v2.
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Reads in binary so that bytes compare exactly. A file that cannot be opened reads as an empty
// string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Sets up a folder name for each test but not the folder itself: PlayerPrefs::Open has to create
// it. Tests that place a file there before opening create the folder first.
class Preferences : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        // Names of parameterized tests contain slashes, which would otherwise be taken as
        // subfolders.
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        dir_ = fs::path(::testing::TempDir()) / ("data_tests_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(dir_);
    }
    void TearDown() override {
        // Closing comes first, as it writes pending changes and lets go of the file. It also
        // empties the shared store, so no value leaks into the next test.
        PlayerPrefs::Close();
        fs::remove_all(dir_);
    }
    fs::path File() const { return dir_ / "prefs.sqlite3"; }
    // Close saves and then forgets the values in memory, so whatever is read after this came from
    // the file.
    void Reopen() {
        ASSERT_TRUE(PlayerPrefs::Close());
        ASSERT_TRUE(PlayerPrefs::Open(dir_));
    }

    fs::path dir_;
};

TEST_F(Preferences, AbsentKeysGiveTheDefault) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_EQ(PlayerPrefs::GetInt("Data163920210421", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LoginDay", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("LastLogin"), "");
    EXPECT_EQ(PlayerPrefs::GetString("LastLogin", "never"), "never");
    // Asking with a default does not store that default.
    EXPECT_FALSE(PlayerPrefs::HasKey("LastLogin"));
}

TEST_F(Preferences, IntsAndStringsSurviveCloseAndOpenInTheirStoredForm) {
    const std::string record = R"({"ChestKey":0,"Coin":0,"Levels":[1],"DecoItemIDs":[]})";
    // The length is given because a plain literal would end at the NUL and leave just "a".
    const std::string withNul("a\0b", 3);
    // Longer than the largest SQLite page, so the value has to be spread over several.
    const std::string longText(200000, 'x');
    // Neither level exists yet, so Open must create the whole path.
    fs::path nested = dir_ / "user" / "data";
    ASSERT_TRUE(PlayerPrefs::Open(nested));
    PlayerPrefs::SetInt("min", INT_MIN);
    PlayerPrefs::SetInt("max", INT_MAX);
    PlayerPrefs::SetInt("zero", 0);
    PlayerPrefs::SetString("record", record);
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("utf8", "Привет, 世界");
    PlayerPrefs::SetString("nul", withNul);
    PlayerPrefs::SetString("long", longText);
    PlayerPrefs::SetInt("changed", 1);
    PlayerPrefs::SetInt("changed", 2);
    ASSERT_TRUE(PlayerPrefs::Close());
    EXPECT_EQ(PlayerPrefs::GetInt("max", 5), 5) << "a closed store forgets its values";

    ASSERT_TRUE(PlayerPrefs::Open(nested));
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
    // The default 9 tells a stored 0 from an absent key.
    EXPECT_EQ(PlayerPrefs::GetInt("zero", 9), 0);
    EXPECT_EQ(PlayerPrefs::GetString("record"), record);
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString("utf8"), "Привет, 世界");
    EXPECT_EQ(PlayerPrefs::GetString("nul"), withNul);
    // Compared inside EXPECT_TRUE so that a failure does not print 200000 characters.
    EXPECT_TRUE(PlayerPrefs::GetString("long") == longText);
    EXPECT_EQ(PlayerPrefs::GetInt("changed"), 2);
    PlayerPrefs::Close();

    RawStore raw(nested / "prefs.sqlite3");
    // WAL mode is recorded in the file itself, so a new connection sees it.
    EXPECT_EQ(raw.Query("PRAGMA journal_mode"), "wal\n");
    EXPECT_EQ(raw.Query("SELECT sql FROM sqlite_schema WHERE name = 'prefs'"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)\n");
    // typeof shows how SQLite holds the value: the int is a real integer and not its digits as
    // text.
    EXPECT_EQ(raw.Query("SELECT key, type, typeof(value), value FROM prefs WHERE key IN ('max', 'record') "
                        "ORDER BY key"),
              "max|int|integer|2147483647\nrecord|string|text|" + record + "\n");
}

TEST_F(Preferences, ReadingTheOtherTypeGivesTheDefaultAndLogsNothing) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    PlayerPrefs::SetInt("number", 1);
    PlayerPrefs::SetString("text", "1");
    PlayerPrefs::SetInt("retyped", 3);
    // A key has one entry whatever its type, so the text replaces the number 3, and GetInt finds
    // nothing of its own type.
    PlayerPrefs::SetString("retyped", "now text");
    Reopen();
    // The capture starts after the reopening, so only the reads below are checked for silence.
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetString("number", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("text", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("retyped", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("retyped"), "now text");
    EXPECT_TRUE(PlayerPrefs::HasKey("number"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Preferences, DeletionsReachTheFileOnlyWhenSaved) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    for (const char* key : {"a", "b", "c"}) {
        PlayerPrefs::SetInt(key, 1);
    }
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    // Deleting an absent key must not make the next Save fail.
    PlayerPrefs::DeleteKey("never there");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("b");
    PlayerPrefs::Close(); // Close saves, so "b" goes too.
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 1);

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    // Set after DeleteAll and before any save, so the order of the two must hold: the old rows go
    // and this one stays, giving a count of 1.
    PlayerPrefs::SetInt("after", 2);
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 2);
    EXPECT_EQ(RawStore(File()).Query("SELECT count(*) FROM prefs"), "1\n");
}

TEST_F(Preferences, OpeningAnotherFolderSavesTheFirst) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_ / "first"));
    PlayerPrefs::SetInt("kept", 4);
    // Opening closes the current store first, saving "kept" to its own folder and not carrying it
    // into the second.
    ASSERT_TRUE(PlayerPrefs::Open(dir_ / "second"));
    EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
    EXPECT_EQ(PlayerPrefs::FilePath(), dir_ / "second" / "prefs.sqlite3");
    ASSERT_TRUE(PlayerPrefs::Open(dir_ / "first"));
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 4);
}

// The child saves some values, changes more without saving and dies at once. Every failure before
// the kill shows up as an exit code instead.
[[noreturn]] void SaveThenDie(const fs::path& dir) {
    if (!PlayerPrefs::Open(dir)) {
        // _exit skips the exit handlers and stream buffers copied from the parent, so the child
        // cannot repeat the parent's output or cleanup.
        _exit(2);
    }
    // The last saved round is 20, with a Coin of 20 * 10 = 200; the parent looks for exactly
    // these.
    for (int round = 1; round <= 20; ++round) {
        PlayerPrefs::SetInt("round", round);
        PlayerPrefs::SetString("record", "{\"Coin\":" + std::to_string(round * 10) + "}");
        if (!PlayerPrefs::Save()) {
            _exit(3);
        }
    }
    // One unsaved change of each kind: a new key, a changed value and a deletion.
    PlayerPrefs::SetInt("unsaved", 1);
    PlayerPrefs::SetInt("round", 99);
    PlayerPrefs::DeleteKey("record");
    // SIGKILL cannot be caught, so neither Close nor a destructor gets to save anything. The _exit
    // below is reached only if raising the signal fails.
    std::raise(SIGKILL);
    _exit(4);
}

TEST_F(Preferences, SavedValuesSurviveAKilledProcessAndUnsavedOnesAreGone) {
    // The fork comes before the parent opens the store, because an SQLite connection must not be
    // carried across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SaveThenDie(dir_);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An exit code of 2 means Open failed, 3 that a Save failed and 4 that the signal was not
    // raised.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended otherwise: exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    // No checkpoint ran: the saved rounds live in the write-ahead log alone.
    ASSERT_TRUE(fs::exists(dir_ / "prefs.sqlite3-wal"));

    // This has to follow the check for the log file: when the last connection closes, SQLite
    // normally moves the log into the main file and deletes it.
    EXPECT_EQ(RawStore(File()).Query("PRAGMA integrity_check"), "ok\n");
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_EQ(PlayerPrefs::GetInt("round"), 20);
    EXPECT_EQ(PlayerPrefs::GetString("record"), "{\"Coin\":200}");
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

TEST_F(Preferences, KeysAndValuesAreDataNeverSql) {
    // The keys hold quotes, comment marks, a line break and the parameter forms ?1 and :key, each
    // of which would change a statement if it were pasted into it.
    const std::vector<std::string> keys{"it's",         "\"quoted\"", "'; DROP TABLE prefs; --",
                                        "x' OR '1'='1", "?1",         ":key",
                                        "line\nbreak",  "",           "Robert'); DELETE FROM prefs; --"};
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    for (const auto& key : keys) {
        PlayerPrefs::SetString(key, key + "'); DELETE FROM prefs; --");
    }
    Reopen();
    for (const auto& key : keys) {
        EXPECT_EQ(PlayerPrefs::GetString(key, "absent"), key + "'); DELETE FROM prefs; --") << key;
    }
    // Pasted into a DELETE, this key would make the condition true for every row. Bound as data it
    // removes one row, so 8 of the 9 remain.
    PlayerPrefs::DeleteKey("x' OR '1'='1");
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("x' OR '1'='1"));
    EXPECT_EQ(RawStore(File()).Query("SELECT count(*) FROM prefs"), std::to_string(keys.size() - 1) + "\n");
}

// One way for the store's file to be unusable. `make` gets the full path of the file and writes
// it; the folder already exists by then. When `keptKeys` is null the moved file is not queried.
struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
    // The keys that the moved file still holds, for files SQLite can read.
    const char* keptKeys = nullptr;
};

// GoogleTest finds this by the argument's type and shows the case by name; without it a failure
// would print the bytes of the struct.
void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

class PreferencesBadFile : public Preferences, public ::testing::WithParamInterface<BadFile> {};

TEST_P(PreferencesBadFile, IsMovedAsideAndAFreshStoreStarts) {
    fs::create_directories(dir_);
    GetParam().make(File());
    // Read before Open, which moves the file away. The comparison below then shows that the move
    // changed nothing.
    const std::string original = ReadBytes(File());
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    // The test's folder is new, so the first backup gets the number 1. The count of 1 also rules
    // out a repeated report.
    EXPECT_EQ(log.Count(LogLevel::Error, "moved it to " + (dir_ / "prefs.sqlite3.corrupt-1").string()), 1)
        << (log.Errors().empty() ? "no error" : log.Errors().front());
    EXPECT_TRUE(ReadBytes(dir_ / "prefs.sqlite3.corrupt-1") == original) << "the bad file is kept as it was";
    // Some of these files do hold an 'old' row, but in a table of another shape or name, and such
    // a row is not carried over.
    EXPECT_FALSE(PlayerPrefs::HasKey("old"));
    EXPECT_NE(PlayerPrefs::LastOpenDamage(), PlayerPrefs::Damage::None);

    PlayerPrefs::SetInt("fresh", 1);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    // Still the single error from the first Open: the fresh store reopens without complaint.
    EXPECT_EQ(log.Errors().size(), 1u);
    // Done last, since opening the moved file may fold its log into it and change its bytes.
    // SQLite looks for a log named after the file, so for the case with a log the row is found
    // only if the log was moved and renamed along with it.
    if (GetParam().keptKeys) {
        EXPECT_EQ(RawStore(dir_ / "prefs.sqlite3.corrupt-1").Query("SELECT key FROM prefs"),
                  GetParam().keptKeys);
    }
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

void MakeTable(const fs::path& file, const std::string& sql) {
    RawStore raw(file);
    raw.Exec(sql);
}

// The table of another shape lives only in the write-ahead log, which must go with the file.
void MakeOtherShapeInWal(const fs::path& file) {
    RawStore raw(file);
    raw.Exec("PRAGMA journal_mode=WAL");
    // Must be set before the connection closes. Otherwise closing would copy the log into the main
    // file, and the table would no longer live in the log alone.
    raw.KeepWalOnClose();
    raw.Exec("CREATE TABLE prefs(key TEXT, value TEXT); INSERT INTO prefs VALUES('old', '1')");
}

// A store whose table pages are overwritten with noise.
void MakeDamaged(const fs::path& file) {
    {
        // The inner scope closes the connection, so all pages are on disk before they are
        // overwritten.
        RawStore raw(file);
        // Without a write-ahead log the rows go to the main file, where the noise can hit them.
        raw.Exec("PRAGMA journal_mode=DELETE");
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)");
        // 500 values of 80 digits take about 40000 bytes, so the table fills many pages.
        raw.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                 "INSERT INTO prefs SELECT 'old' || i, 'string', printf('%080d', i) FROM n");
    }
    // Opened for both reading and writing, because writing alone would empty the file.
    std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
    // With pages of 4096 bytes the noise starts 100 bytes into page 2 and ends at 4196 + 6000 =
    // 10196, inside page 3. Page 1 with the schema stays whole, so the file still looks like a
    // store until its rows are read.
    io.seekp(4096 + 100);
    io << std::string(6000, '\x5a');
}

// Runs the test above once for each file. The last lambda turns the case's name into the test's
// name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, PreferencesBadFile,
    ::testing::Values(
        BadFile{"NotSqlite", [](const fs::path& f) { WriteText(f, std::string(3000, 'p')); }},
        BadFile{"OtherColumns",
                [](const fs::path& f) {
                    // The expected keys end in a line break because RawStore::Query puts one after
                    // each row.
                    MakeTable(f, "CREATE TABLE prefs(key TEXT, value TEXT);"
                                 "INSERT INTO prefs VALUES('old', '1')");
                },
                "old\n"},
        BadFile{"TypeMayBeNull",
                [](const fs::path& f) {
                    // The columns have the right names, and only the NOT NULL on `type` is absent:
                    // the table's shape has to match in its constraints too.
                    MakeTable(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value NOT NULL)");
                }},
        BadFile{"OtherColumnsInWal", MakeOtherShapeInWal, "old\n"},
        BadFile{"View", [](const fs::path& f) { MakeTable(f, "CREATE VIEW prefs AS SELECT 1"); }},
        BadFile{"DamagedPages", MakeDamaged}, BadFile{"Empty", [](const fs::path& f) { WriteText(f, ""); }},
        // The key index holds another table's keys (the two index roots swapped): every page is
        // sound, so quick_check says "ok", while lookups by key miss the stored rows.
        BadFile{"IndexDisagreesWithItsTable",
                [](const fs::path& f) {
                    // The prefs table takes page 2 and its index page 3, the other table page 4
                    // and its index page 5. So 3 + 5 - rootpage turns 3 into 5 and 5 into 3. The
                    // schema table can be updated only while writable_schema is on.
                    MakeTable(f,
                              "PRAGMA journal_mode=DELETE;"
                              "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL);"
                              "INSERT INTO prefs VALUES('kept', 'int', 4);"
                              "CREATE TABLE other(k TEXT PRIMARY KEY); INSERT INTO other VALUES('zzz');"
                              "PRAGMA writable_schema=ON;"
                              "UPDATE sqlite_schema SET rootpage = 3 + 5 - rootpage "
                              "WHERE name IN ('sqlite_autoindex_prefs_1', 'sqlite_autoindex_other_1');");
                }},
        BadFile{"RenamedTable",
                [](const fs::path& f) {
                    // The file is sound and has no table called prefs, yet it is not a new store:
                    // another table is in it. It has no kept keys to check because the query reads
                    // from prefs.
                    MakeTable(
                        f,
                        "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL);"
                        "INSERT INTO prefs VALUES('old', 'int', 1); ALTER TABLE prefs RENAME TO prefs_old");
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Preferences, BadRowsAreReportedByKeyAndFieldAndTheRestLoads) {
    fs::create_directories(dir_);
    {
        RawStore raw(File());
        // The value column has no type, so SQLite keeps each value as written: 'seven' stays text
        // and 5 stays a number. 5000000000 is a good SQLite integer but larger than the int limit
        // of 2147483647.
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL);"
                 "INSERT INTO prefs VALUES('float', 'real', 1.5), ('word', 'int', 'seven'),"
                 "('huge', 'int', 5000000000), ('number', 'string', 5), ('good', 'int', 3)");
    }
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 3);
    for (const char* key : {"float", "word", "huge", "number"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    }
    const std::string file = File().string();
    EXPECT_TRUE(log.HasError(file + ": key \"float\": field type is \"real\", not int or string"));
    EXPECT_TRUE(log.HasError(file + ": key \"word\": field value is not an integer"));
    EXPECT_TRUE(log.HasError(file + ": key \"huge\": field value 5000000000 is outside the int range"));
    EXPECT_TRUE(log.HasError(file + ": key \"number\": field value is not text"));
    // Four bad rows and four errors: the file as a whole is not reported or moved aside.
    EXPECT_EQ(log.Errors().size(), 4u);
    EXPECT_EQ(PlayerPrefs::LastOpenDamage(), PlayerPrefs::Damage::Unreadable);
    // Each row is kept in a backup file of its own and leaves the store, so it is reported once.
    std::set<std::string> kept;
    for (int n = 1; n <= 4; ++n) {
        std::string text = ReadBytes(dir_ / ("prefs.sqlite3.row-" + std::to_string(n) + ".txt"));
        // Only the first line, which names the key, is compared. Collecting the lines in a set
        // leaves open which row got which number.
        kept.insert(text.substr(0, text.find('\n')));
    }
    EXPECT_EQ(kept, (std::set<std::string>{"key: float", "key: word", "key: huge", "key: number"}));
    EXPECT_EQ(RawStore(File()).Query("SELECT key FROM prefs"), "good\n");
    // A second capture, so that the four errors from the first opening do not count here.
    LogCapture again;
    Reopen();
    EXPECT_TRUE(again.Errors().empty());
    // The damage describes the latest Open only, so it is back to None.
    EXPECT_EQ(PlayerPrefs::LastOpenDamage(), PlayerPrefs::Damage::None);
}

TEST_F(Preferences, EveryDamagedStoreGetsABackupOfItsOwnAndTheOldestGoPastTheCap) {
    fs::create_directories(dir_);
    for (int round = 1; round <= 10; ++round) {
        // Lets go of the file before it is overwritten. In later rounds this is the fresh store
        // that the previous Open started.
        PlayerPrefs::Close();
        // The round in the text shows afterwards which damaged file each backup came from.
        WriteText(File(), "not a store " + std::to_string(round));
        ASSERT_TRUE(PlayerPrefs::Open(dir_));
    }
    PlayerPrefs::Close();
    // Eight kept: rounds 3 to 10, each under its own number.
    EXPECT_FALSE(fs::exists(dir_ / "prefs.sqlite3.corrupt-2"));
    for (int round = 3; round <= 10; ++round) {
        EXPECT_EQ(ReadBytes(dir_ / ("prefs.sqlite3.corrupt-" + std::to_string(round))),
                  "not a store " + std::to_string(round));
    }
}

TEST_F(Preferences, WhatADamagedStoreStillHoldsIsCarriedIntoTheFreshOne) {
    fs::create_directories(dir_);
    {
        RawStore raw(File());
        // Keeps all pages in the main file, so the offset below hits what it is meant to hit.
        raw.Exec("PRAGMA journal_mode=DELETE");
        raw.Exec(
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL);"
            "INSERT INTO prefs VALUES('Coin', 'int', 70), ('name', 'string', 'Ann');"
            "CREATE TABLE filler(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
            "i < 400) INSERT INTO filler SELECT printf('%0100d', i) FROM n");
    }
    // Noise over the filler's pages: the prefs table (page 2) still reads.
    std::fstream io(File(), std::ios::binary | std::ios::in | std::ios::out);
    // Page 5 starts at 4096 * 4 = 16384, and 8000 bytes reach into page 6. The pages before it
    // hold the schema, the prefs table, its index and the filler's root.
    io.seekp(4096 * 4);
    io << std::string(8000, '\x5a');
    // The noise has to be flushed to disk before the store opens the file.
    io.close();
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    // Restored, unlike the Unreadable of the bad rows test: the file was damaged, but its
    // preferences were recovered.
    EXPECT_EQ(PlayerPrefs::LastOpenDamage(), PlayerPrefs::Damage::Restored);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 70);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
    EXPECT_TRUE(log.HasError("with the 2 keys that could still be read"));
    PlayerPrefs::Close();
    // The carried keys are in the new file as well, not just in memory.
    EXPECT_EQ(RawStore(File()).Query("SELECT key, value FROM prefs ORDER BY key"), "Coin|70\nname|Ann\n");
}

TEST_F(Preferences, WithoutAFileTheStoreWorksInMemoryAndSaveReportsFalse) {
    LogCapture log;
    // Nothing has been opened. Working without a file is an allowed state, so Save returns false
    // but logs nothing.
    PlayerPrefs::SetInt("IsSoundOn", 0);
    EXPECT_EQ(PlayerPrefs::GetInt("IsSoundOn", 1), 0);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_TRUE(PlayerPrefs::FilePath().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Preferences, OpenFailuresAreLoggedWithThePathAndTheStoreWorksInMemory) {
    fs::create_directories(dir_);
    // Two ways for Open to fail: a file stands where the data folder should be, and a folder
    // stands where the store's file should be.
    WriteText(dir_ / "file", "not a folder");
    fs::create_directories(dir_ / "blocked" / "prefs.sqlite3");
    for (const fs::path& dataDir : {dir_ / "file", dir_ / "blocked"}) {
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Open(dataDir));
        EXPECT_TRUE(
            log.HasError("Preference store could not open " + (dataDir / "prefs.sqlite3").string() + ": "))
            << dataDir;
        // A failed Open still leaves a working store in memory, which Save cannot write anywhere.
        PlayerPrefs::SetString("LastLogin", "today");
        EXPECT_EQ(PlayerPrefs::GetString("LastLogin"), "today");
        EXPECT_FALSE(PlayerPrefs::Save());
    }
    EXPECT_TRUE(fs::is_directory(dir_ / "blocked" / "prefs.sqlite3")) << "an unopenable path is left alone";
    // Failing to open a path is not taken as damage, so nothing is renamed.
    EXPECT_FALSE(fs::exists(dir_ / "blocked" / "prefs.sqlite3.corrupt"));
}

TEST_F(Preferences, AFailedSaveKeepsTheChangesForTheNextSave) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    PlayerPrefs::SetInt("Coin", 50);
    RawStore other(File());
    // Takes SQLite's write lock while the store is open, so each try of Save finds the database
    // locked.
    other.Exec("BEGIN IMMEDIATE");
    {
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Save());
        // One line for each try; the summary checked next comes on top of these three.
        EXPECT_EQ(log.Count(LogLevel::Error, "Preference store could not save " + File().string() + ": "), 3)
            << "tried three times";
        EXPECT_TRUE(log.HasError("1 changes could not be saved after 3 tries; they stay pending"));
    }
    // Gives the lock back without having changed anything.
    other.Exec("COMMIT");
    // Coin is not set again: the change was still pending from the failed Save.
    EXPECT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 50);
}

} // namespace
} // namespace engine
