#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string_view>

namespace engine {

// The durable event log: one line per event appended to <folder>/events.jsonl. Each line reaches
// the operating system in one write before Append returns, so a killed process loses at most the
// line being written, never an earlier one (the disk's cache is flushed at rotation and close).
//
// A file is rotated before a line would take it past `maxFileBytes`: events.jsonl becomes
// events.1.jsonl, events.1 becomes events.2 and so on; files past `keepFiles` are deleted. So the
// log never holds more than (keepFiles + 1) * maxFileBytes.
//
// A folder or file that cannot be written is reported once (Log::Error naming the file) and the
// log stops taking lines; the caller plays on. Thread-safe.
class EventLog {
public:
    static constexpr const char* kFileName = "events.jsonl";

    struct Options {
        uint64_t maxFileBytes = 4u << 20;
        int keepFiles = 3;
    };

    // Opens (creating the folder) for appending.
    EventLog(std::filesystem::path folder, Options options);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Appends `line` and a newline. False when the log is not writable or the line is longer than
    // a whole file may be (reported).
    bool Append(std::string_view line);
    bool isOpen() const;
    const std::filesystem::path& path() const { return path_; }
    // events.N.jsonl of this log's folder (N >= 1).
    std::filesystem::path RotatedPath(int n) const;

private:
    bool OpenFile();
    bool Rotate();
    void Fail(const std::string& what, int error);
    bool WriteAll(std::string_view bytes);

    mutable std::mutex mutex_;
    std::filesystem::path folder_;
    std::filesystem::path path_;
    Options options_;
    int fd_ = -1;
    uint64_t size_ = 0;
    bool failed_ = false;
};

} // namespace engine
