#pragma once

#include "engine/core/Log.h"

#include <vector>

namespace engine {

// Keeps the log lines written on the calling thread while it lives instead of writing them, so
// that work done ahead on a worker thread reports its problems when the main thread takes its
// result, in the place a load on the main thread would have reported them.
class LogHold {
public:
    LogHold();
    ~LogHold();
    LogHold(const LogHold&) = delete;
    LogHold& operator=(const LogHold&) = delete;

    // The lines held so far, in the order they were written; the hold goes on.
    std::vector<LogLine> Take();
    // Writes held lines to the log, as if they were written now.
    static void Replay(const std::vector<LogLine>& lines);

private:
    friend class Log;
    void Hold(LogLine line) { lines_.push_back(std::move(line)); }

    std::vector<LogLine> lines_;
    LogHold* previous_;
};

} // namespace engine
