/*
 * Chooses numbered paths for backup files and writes backups to them. Write asks NextPath for a
 * path; NextPath lists the existing numbers through Numbers, deletes the oldest files and returns
 * the highest number plus one. The bytes go to a temporary `.part` file that is flushed and then
 * renamed, so a failed write leaves no half-filled file under a backup's name.
 */
#include "StoreBackups.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The numbers of the existing backups of `stem`, in ascending order.
std::vector<long long> Numbers(const fs::path& dir, std::string_view stem, std::string_view extension) {
    std::vector<long long> numbers;
    std::error_code ec;
    std::string prefix = std::string(stem) + "-";
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        // At least one character must stand between prefix and extension, or first could pass last
        // below. A companion such as `a-3.db-wal` fails the test for `.db`, so it is not counted
        // as a backup.
        if (name.size() <= prefix.size() + extension.size() || !name.starts_with(prefix) ||
            !name.ends_with(extension)) {
            continue;
        }
        long long n = 0;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size() - extension.size();
        auto r = std::from_chars(first, last, n);
        // The whole middle part must be a positive number: for stem `a`, `a-12.db` counts, while
        // `a-12x.db` and `a-0.db` do not.
        if (r.ec == std::errc() && r.ptr == last && n > 0) {
            numbers.push_back(n);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

fs::path Numbered(const fs::path& dir, std::string_view stem, long long n, std::string_view extension) {
    return dir / (std::string(stem) + "-" + std::to_string(n) + std::string(extension));
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

} // namespace

fs::path StoreBackups::NextPath(const fs::path& dir, std::string_view stem, std::string_view extension) {
    std::vector<long long> numbers = Numbers(dir, stem, extension);
    std::error_code ec;
    // The companions of a moved-aside store (-wal, -journal) go with it.
    for (size_t i = 0; i + kKept <= numbers.size(); ++i) {
        // With kKept 8 and numbers 1 to 8, i = 0 passes the test (0 + 8 <= 8) and 1 goes, leaving
        // seven; the new backup, 9, makes eight again.
        fs::path old = Numbered(dir, stem, numbers[i], extension);
        for (std::string_view suffix : {"", "-wal", "-journal"}) {
            fs::remove(fs::path(old.string() + std::string(suffix)), ec);
        }
    }
    return Numbered(dir, stem, numbers.empty() ? 1 : numbers.back() + 1, extension);
}

fs::path StoreBackups::Write(const fs::path& dir, std::string_view stem, std::string_view extension,
                             std::string_view bytes) {
    fs::path path = NextPath(dir, stem, extension);
    fs::path temporary = fs::path(path.string() + ".part");
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (fd >= 0) {
        // close stands before `&&`, so it runs even after a failed write and the descriptor is not
        // leaked.
        ok = ::close(fd) == 0 && ok;
    }
    std::error_code ec;
    if (ok) {
        fs::rename(temporary, path, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temporary, ec);
        Log::Error("Preference store could not write the backup {0}", path.string());
        return {};
    }
    return path;
}

} // namespace engine
