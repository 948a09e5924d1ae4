#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The key-value preference store: named ints and strings kept on the device.
//
// Reads and writes go to memory; nothing reaches the disk until Save() (or Close(), which saves),
// and each Save() is one durable transaction: a value that was saved survives a crash of the
// process, a value set since the last Save() may be lost but never damages the store.
//
// Every key holds one value of one type. Reading a key as the other type returns the default
// without logging: the caller's default is the answer for "no value of that type here".
//
// Before Open() (and after Close()) the store lives in memory only and Save() returns false, so
// code that uses preferences runs in tests without a file. Main thread only: nothing is locked.
class PlayerPrefs {
public:
    // What the last Open() found wrong with the file, for the player to be told once.
    enum class Damage {
        None,
        Restored,   // the file was damaged; what could be read was carried into a fresh store
        Unreadable, // the file, or some of its rows, could not be read (kept aside in backups)
    };

    // Opens, or creates, <dataDir>/prefs.sqlite3 (the folder too) and loads every key into memory,
    // replacing whatever the memory held. A file that is not a preference store is moved aside to
    // a numbered backup, prefs.sqlite3.corrupt-N, and a fresh store is started with what could
    // still be read from it (docs/preferences.md). Any other failure is logged and the
    // store keeps working in memory. Returns true when a file backs the store. An open store is
    // closed (and saved) first.
    static bool Open(const std::filesystem::path& dataDir);
    // Saves, closes the file and empties the memory. Returns what the save returned: false when no
    // file was open or the save failed (then the unsaved changes are lost, and logged).
    static bool Close();
    static bool IsOpen();
    // The file behind the store; empty when the store is in memory only.
    static std::filesystem::path FilePath();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes every change since the last successful Save() in one transaction, trying again when
    // the write fails; a store found damaged on the way is set aside and the whole memory written
    // to a fresh one. Returns false when no file is open, or when every try failed (logged; the
    // changes stay pending for the next Save()).
    static bool Save();

    static Damage LastOpenDamage();
    // Keeps `bytes` in a new numbered backup file beside the store, <name>-N.txt (a record the
    // game could not read, say); returns its path, empty when it could not be written or no
    // file backs the store.
    static std::filesystem::path KeepBackup(std::string_view name, std::string_view bytes);
};

} // namespace engine
