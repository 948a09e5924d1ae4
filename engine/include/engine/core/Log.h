#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's log: two levels and composite formatting ("{0} {1}"). Lines go to stderr unless a
// sink is installed; tests install a LogCapture.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    template <class... A> static void Info(std::string_view format, const A&... args) {
        Write(LogLevel::Info, Format(format, args...));
    }
    template <class... A> static void Error(std::string_view format, const A&... args) {
        Write(LogLevel::Error, Format(format, args...));
    }

    // Replaces "{N}" by the N-th argument; "{{" and "}}" stand for braces.
    template <class... A> static std::string Format(std::string_view format, const A&... args) {
        std::vector<std::string> texts;
        texts.reserve(sizeof...(A));
        (texts.push_back(ToText(args)), ...);
        return Substitute(format, texts);
    }

    static void Write(LogLevel level, std::string text);
    // Installs a sink and returns the one it replaces (empty: stderr).
    static Sink SetSink(Sink sink);
    // When false, information lines are dropped (errors always pass).
    static void SetVerbose(bool verbose);

private:
    template <class T> static std::string ToText(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }
    static std::string Substitute(std::string_view format, const std::vector<std::string>& args);
};

} // namespace engine
