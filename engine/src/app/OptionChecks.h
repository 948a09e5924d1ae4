#pragma once

#include <string>

namespace engine {

// Checks of the options that name files and folders, before anything uses them. Each returns
// the message for the player (naming the option), or an empty string when the value is usable.
class OptionChecks {
public:
    // An existing folder the game can write in, or a new one under a folder it can write in.
    static std::string DataDir(const std::string& dir);
    // A scene file inside the assets' scenes folder (Assets must be located first).
    static std::string Scene(const std::string& name);
    // A file that can be read, not a folder.
    static std::string Script(const std::string& path);
};

} // namespace engine
