/*
 * Keeps preferences in memory and brings the SQLite file up to date only in Save, which Close also
 * runs. Setters and deletes change one process-wide map and note the keys as dirty; Save turns
 * those keys into a single database write. Open fills the map and has to succeed before anything
 * can be saved. There is no lock, so calls from different threads must not overlap.
 */
#include "engine/data/PlayerPrefs.h"

#include "engine/core/Log.h"

#include "PrefsDatabase.h"
#include "StoreBackups.h"

#include <set>
#include <system_error>

namespace engine {

namespace {

constexpr std::string_view kFileName = "prefs.sqlite3";

struct Store {
    PrefsMap values;
    // Keys whose value in memory differs from the file: written, or deleted when absent from
    // `values`, by the next Save().
    std::set<std::string, std::less<>> dirty;
    // DeleteAll() since the last Save(): the file's rows go first, even those not loaded.
    bool clearAll = false;
    // Null while no store is open; getters and setters still work on memory then, but Save returns
    // false.
    std::unique_ptr<PrefsDatabase> database;
    PlayerPrefs::Damage damage = PlayerPrefs::Damage::None;
};

// A save that fails is tried this many times in all before it is reported.
constexpr int kSaveTries = 3;

Store& State() {
    static Store store;
    return store;
}

// Leaves the database open, which DeleteAll relies on.
void Forget(Store& store) {
    store.values.clear();
    store.dirty.clear();
    store.clearAll = false;
}

void MarkDirty(std::string_view key) {
    auto& dirty = State().dirty;
    if (dirty.find(key) == dirty.end()) {
        dirty.emplace(key);
    }
}

// Null for a missing key and also for a value of the other type, so GetInt on a key holding the
// string "5" gives the default.
template <class T> const T* Find(std::string_view key) {
    const auto& values = State().values;
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

void Set(std::string_view key, PrefsValue value) {
    auto& values = State().values;
    if (auto it = values.find(key); it != values.end()) {
        it->second = std::move(value);
    } else {
        values.emplace(std::string(key), std::move(value));
    }
    MarkDirty(key);
}

// The file turned out damaged while saving: it is opened again (which sets it aside and starts a
// fresh one) and, since memory holds every value, the whole memory is written to it.
bool Reopen(Store& store) {
    // The path is copied first because the database that owns it is destroyed on the next line,
    // before the file is opened again.
    std::filesystem::path file = store.database->file();
    store.database.reset();
    // Rows recovered from the file are ignored: memory is newer.
    PrefsMap found;
    PlayerPrefs::Damage damage = PlayerPrefs::Damage::None;
    store.database = PrefsDatabase::Open(file, found, damage);
    if (!store.database) {
        return false;
    }
    // Without this, a key deleted in memory but recovered into the fresh file would come back.
    store.clearAll = true;
    for (const auto& [key, value] : store.values) {
        MarkDirty(key);
    }
    return true;
}

} // namespace

bool PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    // Saves and closes a store that is already open. It also empties memory, so values set before
    // Open are lost.
    Close();
    Store& store = State();
    std::filesystem::path file = dataDir / kFileName;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        Log::Error("Preference store could not open {0}: {1}", file.string(), ec.message());
        return false;
    }
    store.database = PrefsDatabase::Open(file, store.values, store.damage);
    if (!store.database) {
        return false;
    }
    Log::Info("Preference store opened {0}, keys: {1}", file.string(), store.values.size());
    return true;
}

bool PlayerPrefs::Close() {
    Store& store = State();
    bool saved = Save();
    store.database.reset();
    // Memory is emptied even when the save failed; the result is the caller's only sign that
    // changes were lost.
    Forget(store);
    return saved;
}

bool PlayerPrefs::IsOpen() {
    return State().database != nullptr;
}

std::filesystem::path PlayerPrefs::FilePath() {
    const auto& database = State().database;
    return database ? database->file() : std::filesystem::path();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return State().values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& values = State().values;
    if (auto it = values.find(key); it != values.end()) {
        values.erase(it);
    }
    // Marked even when the key is not in memory, since the file may hold a row that was not
    // loaded.
    MarkDirty(key);
}

void PlayerPrefs::DeleteAll() {
    // Earlier pending keys can go, as clearing the table covers them; keys set afterwards are
    // written after the clear.
    Forget(State());
    State().clearAll = true;
}

bool PlayerPrefs::Save() {
    Store& store = State();
    if (!store.database) {
        return false;
    }
    if (store.dirty.empty() && !store.clearAll) {
        return true;
    }
    bool reopened = false;
    for (int attempt = 1; attempt <= kSaveTries; ++attempt) {
        // Rebuilt on each try because Reopen marks every key dirty. The entries point into the
        // values map, which must not change until Write returns; a null pointer means delete.
        std::vector<PrefsChange> changes;
        changes.reserve(store.dirty.size());
        for (const std::string& key : store.dirty) {
            auto it = store.values.find(key);
            changes.emplace_back(key, it == store.values.end() ? nullptr : &it->second);
        }
        if (store.database->Write(store.clearAll, changes)) {
            store.dirty.clear();
            store.clearAll = false;
            return true;
        }
        // Damage is repaired at most once per Save, and the failed write still counts as one of
        // the tries.
        if (!reopened && store.database->LastWriteFoundDamage()) {
            reopened = true;
            if (!Reopen(store)) {
                return false;
            }
        }
    }
    Log::Error("Preference store {0}: {1} changes could not be saved after {2} tries; they stay pending",
               store.database->file().string(), store.dirty.size(), kSaveTries);
    return false;
}

PlayerPrefs::Damage PlayerPrefs::LastOpenDamage() {
    return State().damage;
}

std::filesystem::path PlayerPrefs::KeepBackup(std::string_view name, std::string_view bytes) {
    const auto& database = State().database;
    if (!database) {
        return {};
    }
    return StoreBackups::Write(database->file().parent_path(), name, ".txt", bytes);
}

} // namespace engine
