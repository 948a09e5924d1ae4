#pragma once

#include "engine/core/Log.h"

#include <string_view>
#include <vector>

namespace engine {

// Collects every log line while it lives; restores the previous sink when destroyed.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    std::vector<std::string> Errors() const;
    // Number of lines of the level that contain the fragment.
    int Count(LogLevel level, std::string_view fragment) const;
    bool HasError(std::string_view fragment) const { return Count(LogLevel::Error, fragment) > 0; }
    bool HasInfo(std::string_view fragment) const { return Count(LogLevel::Info, fragment) > 0; }
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    Log::Sink previous_;
};

} // namespace engine
