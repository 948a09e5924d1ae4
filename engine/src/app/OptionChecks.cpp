#include "OptionChecks.h"

#include "engine/data/Assets.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Whether a file can be made in `dir`: the only sure test (permissions, read-only mounts, quotas).
bool Writable(const fs::path& dir) {
    fs::path probe = dir / (".write-test-" + std::to_string(::getpid()));
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

} // namespace

std::string OptionChecks::DataDir(const std::string& dir) {
    std::error_code ec;
    fs::path path(dir);
    if (dir.empty()) {
        return "--data-dir needs a folder";
    }
    if (fs::exists(path, ec)) {
        if (!fs::is_directory(path, ec)) {
            return "--data-dir " + dir + " is not a folder";
        }
        return Writable(path) ? "" : "--data-dir " + dir + " is a folder the game cannot write in";
    }
    // Missing folders are made (the project's tools give nested folders of a fresh build), so the
    // nearest one that exists must be a folder the game can write in.
    fs::path ancestor = fs::absolute(path, ec).parent_path();
    while (!ancestor.empty() && !fs::exists(ancestor, ec) && ancestor != ancestor.root_path()) {
        ancestor = ancestor.parent_path();
    }
    if (!fs::is_directory(ancestor, ec)) {
        return "--data-dir " + dir + ": " + ancestor.string() + " is not a folder";
    }
    return Writable(ancestor)
               ? ""
               : "--data-dir " + dir + ": the folder " + ancestor.string() + " cannot be written in";
}

std::string OptionChecks::Scene(const std::string& name) {
    fs::path path(name);
    bool escapes = name.empty() || path.is_absolute();
    for (const auto& part : path) {
        escapes = escapes || part == "..";
    }
    if (escapes) {
        return "--scene needs the name of a scene in the assets' scenes folder, not " + name;
    }
    std::string file = Assets::Resolve("scenes/" + name, {".json"});
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(file, ec)) {
        return "--scene " + name + ": no such scene in the assets' scenes folder";
    }
    return {};
}

std::string OptionChecks::Script(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        return "--script " + path + (fs::exists(path, ec) ? " is not a file" : ": no such file");
    }
    if (!std::ifstream(path)) {
        return "--script " + path + " cannot be read";
    }
    return {};
}

} // namespace engine
