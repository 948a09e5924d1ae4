#pragma once

#include "engine/data/PlayerPrefs.h"

#include "PrefsStatement.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

using PrefsValue = std::variant<int, std::string>;
using PrefsMap = std::map<std::string, PrefsValue, std::less<>>;
// One change to write: the key and its new value, or nullptr to delete the key.
using PrefsChange = std::pair<std::string_view, const PrefsValue*>;

// The SQLite file behind PlayerPrefs: one table
//   prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)
// with type 'int' (value an SQLite integer) or 'string' (value text), in WAL mode with full sync
// so that each committed write is on the disk before Write() returns.
class PrefsDatabase {
public:
    // Opens or creates the store and reads every key into `rows`. A file that is not a preference
    // store (empty, not SQLite, damaged, without a prefs table or with one of another shape) is
    // moved aside to <file>.corrupt-N, and a fresh store is created in its place holding every row
    // that could still be read. A row that cannot be used is kept in <file>.row-N.txt and removed. Returns
    // nullptr, after logging, when no file can back the store. `damage` tells whether progress had to be
    // restored or could not be read.
    using Damage = PlayerPrefs::Damage;
    static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& file, PrefsMap& rows,
                                               Damage& damage);
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Applies the changes in one transaction, deleting every row first when `clearAll`. On failure
    // the transaction is rolled back, the error logged and false returned.
    bool Write(bool clearAll, const std::vector<PrefsChange>& changes);

    const std::filesystem::path& file() const { return file_; }
    // The last failed Write() met a damaged file (not a busy or full disk).
    bool LastWriteFoundDamage() const { return lastWriteDamaged_; }

private:
    PrefsDatabase(sqlite3* db, std::filesystem::path file);
    bool Prepared() const;
    int Apply(bool clearAll, const std::vector<PrefsChange>& changes);
    int Upsert(std::string_view key, const PrefsValue& value);
    int Remove(std::string_view key);

    sqlite3* db_;
    bool lastWriteDamaged_ = false;
    std::filesystem::path file_;
    PrefsStatement begin_, commit_, rollback_, clear_, upsert_, remove_;
};

} // namespace engine
