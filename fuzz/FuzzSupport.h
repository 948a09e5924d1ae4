#pragma once

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

// What every fuzz target shares: the input as text, and a quiet log (reports of bad input are
// expected by the thousand; printing them would only slow the search).
class FuzzSupport {
public:
    static std::string Text(const uint8_t* data, size_t size) {
        return std::string(reinterpret_cast<const char*>(data), size);
    }
    static void QuietLog() {
        static bool quiet = [] {
            engine::Log::SetSink([](const engine::LogLine&) {});
            return true;
        }();
        (void)quiet;
    }
};
