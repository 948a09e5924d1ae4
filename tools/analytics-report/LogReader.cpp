/*
 * Finds the log files behind the given names and reads them in parallel into one summary. Read
 * maps each file, cuts it into pieces of whole lines, and lets threads draw pieces from a shared
 * counter. Each piece has its own summary, and the piece list and mappings stay unchanged while
 * threads run, so no lock is needed. Merging in piece order after the join makes the result
 * independent of the thread count.
 */
#include "LogReader.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <regex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace report {

namespace fs = std::filesystem;

namespace {

// 8 MiB. A piece grows from here to the next line end, so only the last piece of a file can be
// smaller.
constexpr size_t kPieceBytes = 8u << 20;

// A file mapped into memory for reading.
struct Mapped {
    // data stays null for an empty file.
    fs::path path;
    const char* data = nullptr;
    size_t size = 0;
};

// A run of whole lines of one file.
struct Piece {
    // An index into the list of mapped files; begin is included, end is not.
    size_t file;
    size_t begin, end;
};

void ReadPiece(const Mapped& file, const Piece& piece, EventSummary& summary) {
    const char* at = file.data + piece.begin;
    const char* end = file.data + piece.end;
    while (at < end) {
        // The search is bounded by the piece because mapped text has no terminating zero.
        const char* newline = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
        const char* lineEnd = newline ? newline : end;
        // Empty lines are passed over and count neither as events nor as skipped.
        if (lineEnd > at) {
            std::string error;
            if (auto record = engine::EventRecord::FromJson(
                    std::string_view(at, static_cast<size_t>(lineEnd - at)), error)) {
                summary.Add(*record);
            } else {
                // The offset is counted from the start of the file, not of the piece.
                summary.Skip(file.path.string() + " at byte " + std::to_string(at - file.data), error);
            }
        }
        at = lineEnd + 1;
    }
}

} // namespace

// Appends to `files`, so after a failure the names resolved earlier are still in it.
bool LogReader::Expand(const std::vector<std::string>& names, std::vector<fs::path>& files,
                       std::string& error) {
    static const std::regex rotated(R"(events\.(\d+)\.jsonl)");
    for (const std::string& name : names) {
        std::error_code ec;
        if (fs::is_regular_file(name, ec)) {
            files.emplace_back(name);
            continue;
        }
        if (!fs::is_directory(name, ec)) {
            error = name + ": no such file or folder";
            return false;
        }
        std::vector<std::pair<int, fs::path>> found;
        for (const auto& entry : fs::directory_iterator(name, ec)) {
            std::string file = entry.path().filename().string();
            std::smatch m;
            if (file == "events.jsonl") {
                found.emplace_back(0, entry.path());
            } else if (std::regex_match(file, m, rotated)) {
                found.emplace_back(std::stoi(m[1]), entry.path());
            }
        }
        if (found.empty()) {
            error = name + ": no event log (events.jsonl) in this folder";
            return false;
        }
        // Higher numbers are older and the live log has 0, giving events.2.jsonl, events.1.jsonl,
        // events.jsonl.
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (auto& [n, path] : found)
            files.push_back(path);
    }
    return true;
}

bool LogReader::Read(const std::vector<fs::path>& files, unsigned threads, EventSummary& out,
                     std::string& error) {
    std::vector<Mapped> mapped;
    std::vector<Piece> pieces;
    bool ok = true;
    for (const fs::path& path : files) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            error = path.string() + ": cannot be read: " + std::strerror(errno);
            if (fd >= 0)
                ::close(fd);
            ok = false;
            break;
        }
        Mapped m{path, nullptr, static_cast<size_t>(st.st_size)};
        // mmap refuses a length of zero, so an empty file is kept without a mapping and yields no
        // pieces. A mapping outlives its descriptor, which can be closed right after.
        if (m.size > 0) {
            void* data = ::mmap(nullptr, m.size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (data == MAP_FAILED) {
                error = path.string() + ": cannot be read: " + std::strerror(errno);
                ::close(fd);
                ok = false;
                break;
            }
            m.data = static_cast<const char*>(data);
        }
        ::close(fd);
        // Pieces end after a newline, so no line is cut between two readers.
        for (size_t begin = 0; begin < m.size;) {
            size_t end = std::min(m.size, begin + kPieceBytes);
            const void* newline = end < m.size ? std::memchr(m.data + end, '\n', m.size - end) : nullptr;
            end = newline ? static_cast<size_t>(static_cast<const char*>(newline) - m.data) + 1 : m.size;
            // mapped.size() is the index this file gets when it is pushed after the loop.
            pieces.push_back({mapped.size(), begin, end});
            begin = end;
        }
        mapped.push_back(m);
    }
    if (ok) {
        // Sized before the threads start, so no element moves while they write.
        std::vector<EventSummary> parts(pieces.size());
        std::atomic<size_t> next{0};
        auto work = [&] {
            for (size_t i; (i = next++) < pieces.size();)
                ReadPiece(mapped[pieces[i].file], pieces[i], parts[i]);
        };
        std::vector<std::thread> pool;
        // Counts from 1 because the calling thread works too: 4 means three extra threads, and 0
        // or 1 means none.
        for (unsigned t = 1; t < std::max(1u, threads); ++t)
            pool.emplace_back(work);
        work();
        for (auto& t : pool)
            t.join();
        // Going in piece order also keeps the earliest skipped line as the reported one.
        for (auto& part : parts)
            out.Merge(std::move(part));
    }
    // Runs after a failure too, releasing the files mapped before it.
    for (const Mapped& m : mapped) {
        if (m.data)
            ::munmap(const_cast<char*>(m.data), m.size);
    }
    return ok;
}

} // namespace report
