/*
 * Sends a log line to one of three places: the calling thread's innermost LogHold, else the
 * installed sink, else stderr. Holds nest per thread and captures nest through the shared sink;
 * both save what they displaced and put it back in their destructor, so they must end in reverse
 * order of construction. Replay feeds held lines back through Write, which routes them afresh.
 */
#include "engine/core/Log.h"

#include "engine/core/LogCapture.h"
#include "engine/core/LogHold.h"

#include <cstdio>
#include <utility>

namespace engine {

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
bool verbose = true;
// The hold of the calling thread, if any (LogHold).
thread_local LogHold* heldBy = nullptr;
} // namespace

void Log::Write(LogLevel level, std::string text) {
    if (level == LogLevel::Info && !verbose) {
        return;
    }
    LogLine line{level, std::move(text)};
    // The hold comes before the sink, so a LogCapture sees held lines only once they are replayed.
    if (heldBy != nullptr) {
        heldBy->Hold(std::move(line));
        return;
    }
    if (auto& sink = CurrentSink()) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "%s %s\n", level == LogLevel::Error ? "[error]" : "[info] ", line.text.c_str());
}

Log::Sink Log::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

void Log::SetVerbose(bool on) {
    verbose = on;
}

// Replaces {N} with args[N] and turns a doubled brace into a single one. With args {"a"}, "{0}
// {{x}} {1}" becomes "a {x} {1}": an index past the end stays as written, as does a brace pair
// without digits.
std::string Log::Substitute(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = format.find('}', i);
            if (close != std::string_view::npos) {
                std::string_view digits = format.substr(i + 1, close - i - 1);
                bool numeric =
                    !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
                if (numeric) {
                    size_t index = std::stoul(std::string(digits));
                    out += index < args.size() ? args[index] : std::string(format.substr(i, close - i + 1));
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

LogHold::LogHold() : previous_(std::exchange(heldBy, this)) {}

LogHold::~LogHold() {
    heldBy = previous_;
}

std::vector<LogLine> LogHold::Take() {
    return std::exchange(lines_, {});
}

// The lines pass the verbose check again and land in an enclosing hold if this thread still has
// one.
void LogHold::Replay(const std::vector<LogLine>& lines) {
    for (const LogLine& line : lines) {
        Log::Write(line.level, line.text);
    }
}

LogCapture::LogCapture() {
    // The sink keeps a pointer to this object, so a capture must stay at its address while
    // installed.
    previous_ = Log::SetSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> out;
    for (const auto& line : lines_) {
        if (line.level == LogLevel::Error) {
            out.push_back(line.text);
        }
    }
    return out;
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    int n = 0;
    for (const auto& line : lines_) {
        n += line.level == level && line.text.find(fragment) != std::string::npos;
    }
    return n;
}

} // namespace engine
