#pragma once

#include "EventSummary.h"

#include <filesystem>
#include <string>
#include <vector>

namespace report {

// Reads event logs into a summary, the files cut into pieces at line ends and read in parallel.
// A line that is no record (a run killed mid-write leaves one at the end of its file) is counted
// and skipped.
class LogReader {
public:
    // The files named, and for each folder its event log with the rotated files, oldest first.
    // False with `error` for a name that is neither.
    static bool Expand(const std::vector<std::string>& names, std::vector<std::filesystem::path>& files,
                       std::string& error);
    // False with `error` when a file cannot be read.
    static bool Read(const std::vector<std::filesystem::path>& files, unsigned threads, EventSummary& out,
                     std::string& error);
};

} // namespace report
