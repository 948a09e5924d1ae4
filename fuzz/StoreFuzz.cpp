// The store file: any bytes in prefs.sqlite3 open (as a store, or set aside for a fresh one), and
// the store then saves and reads back what it was given.
#include "engine/data/PlayerPrefs.h"

#include "FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::QuietLog();
    namespace fs = std::filesystem;
    // Memory-backed when the machine has it: the store syncs every save.
    static const fs::path dir =
        (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
        ("store-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "prefs.sqlite3", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::PlayerPrefs::Open(dir);
    (void)engine::PlayerPrefs::GetString("com.zentho.game.gamedata");
    engine::PlayerPrefs::SetInt("Coin", 7);
    bool saved = engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    if (saved) {
        engine::PlayerPrefs::Open(dir);
        if (engine::PlayerPrefs::GetInt("Coin") != 7) {
            std::abort(); // a save that reported success did not come back
        }
        engine::PlayerPrefs::Close();
    }
    return 0;
}
