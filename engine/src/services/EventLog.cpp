/*
 * Appends event lines to a file in one folder and rotates it by size, under a mutex that guards
 * the descriptor and the byte count. Append checks the size, calls Rotate when the line would not
 * fit, and writes through WriteAll. An error in opening, rotating or writing goes to Fail, which
 * closes the file, so later calls to Append return false without touching the disk.
 */
#include "engine/services/EventLog.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

EventLog::EventLog(fs::path folder, Options options)
    : folder_(std::move(folder)), path_(folder_ / kFileName), options_(options) {
    if (options_.keepFiles < 0)
        options_.keepFiles = 0;
    std::lock_guard lock(mutex_);
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        Fail("cannot create the folder", ec.value());
        return;
    }
    OpenFile();
}

EventLog::~EventLog() {
    std::lock_guard lock(mutex_);
    if (fd_ >= 0) {
        ::fdatasync(fd_);
        ::close(fd_);
    }
}

bool EventLog::isOpen() const {
    std::lock_guard lock(mutex_);
    return fd_ >= 0;
}

fs::path EventLog::RotatedPath(int n) const {
    return folder_ / ("events." + std::to_string(n) + ".jsonl");
}

bool EventLog::OpenFile() {
    // Opened for reading as well as writing because the check of the last byte below reads from
    // the same descriptor.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        Fail("cannot open", errno);
        return false;
    }
    struct stat st {};
    size_ = ::fstat(fd_, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
    // A run killed inside a write left a partial last line: end it, so the next event starts a line
    // of its own instead of being glued to the broken one.
    char last = '\n';
    if (size_ > 0 && ::pread(fd_, &last, 1, static_cast<off_t>(size_ - 1)) == 1 && last != '\n') {
        return WriteAll("\n");
    }
    return true;
}

// The caller holds mutex_. Setting fd_ to -1 is what tells Append and isOpen that the log is
// closed, and failed_ limits the message to one per log.
void EventLog::Fail(const std::string& what, int error) {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!failed_) {
        failed_ = true;
        Log::Error("Event log {0}: {1}: {2}; events are no longer written to it", path_.string(), what,
                   std::strerror(error));
    }
}

bool EventLog::Rotate() {
    ::fdatasync(fd_);
    ::close(fd_);
    // Cleared before the renames so that Fail, if it is called below, does not close the same
    // descriptor again.
    fd_ = -1;
    std::error_code ec;
    if (options_.keepFiles == 0) {
        fs::remove(path_, ec);
    } else {
        fs::remove(RotatedPath(options_.keepFiles), ec);
        // Goes from the oldest down so that no rename lands on a file still to be moved: with
        // keepFiles 3, events.3 is deleted, 2 becomes 3, 1 becomes 2, and the live file becomes 1.
        for (int n = options_.keepFiles - 1; n >= 1; --n) {
            if (fs::exists(RotatedPath(n), ec))
                fs::rename(RotatedPath(n), RotatedPath(n + 1), ec);
        }
        fs::rename(path_, RotatedPath(1), ec);
    }
    if (ec) {
        Fail("cannot rotate", ec.value());
        return false;
    }
    return OpenFile();
}

bool EventLog::WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail("cannot write", errno);
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
        size_ += static_cast<uint64_t>(n);
    }
    return true;
}

bool EventLog::Append(std::string_view line) {
    std::lock_guard lock(mutex_);
    if (fd_ < 0) {
        return false;
    }
    const uint64_t bytes = line.size() + 1;
    if (bytes > options_.maxFileBytes) {
        Log::Error("Event log {0}: an event of {1} bytes is larger than a whole file may be ({2}); it is not "
                   "written",
                   path_.string(), bytes, options_.maxFileBytes);
        return false;
    }
    // A file may fill exactly to the limit. With a limit of 1024 and 1000 bytes written, a
    // 23-character line takes 24 and fits; one more character rotates first.
    if (size_ + bytes > options_.maxFileBytes && !Rotate()) {
        return false;
    }
    // One write per line: the line reaches the kernel whole or, if the process dies inside the
    // call, as its last partial line, which readers skip.
    std::string buffer;
    buffer.reserve(bytes);
    buffer.append(line);
    buffer.push_back('\n');
    return WriteAll(buffer);
}

} // namespace engine
