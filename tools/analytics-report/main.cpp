// analytics_report: the event logs of one or many players as an HTML page (docs/analytics.md).
//   analytics_report [--out FILE] [--text] [--threads N] LOG...
// LOG is an event log file or a data folder (its events.jsonl and the rotated files).
#include "HtmlReport.h"
#include "LogReader.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <thread>

namespace {

// Returns 2 so that main can pass it straight on; a wrong call can thus be told from a failed run,
// which returns 1.
int Usage(const char* why) {
    std::fprintf(
        stderr,
        "analytics_report: %s\n"
        "usage: analytics_report [--out FILE] [--text] [--threads N] LOG...\n"
        "  LOG          an event log file, or a data folder with events.jsonl and its rotated files\n"
        "  --out FILE   where the HTML page goes (default: analytics-report.html)\n"
        "  --text       also print the tables as text\n"
        "  --threads N  readers in parallel (default: the processor count)\n",
        why);
    return 2;
}

// Uses the steady clock, so a change of the system time during a run does not distort the
// durations.
double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    std::string out = "analytics-report.html";
    bool text = false;
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of 1.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--text") {
            text = true;
        } else if (arg == "--threads" && i + 1 < argc) {
            // atoi gives 0 for text that is no number, so the check below catches that too.
            int n = std::atoi(argv[++i]);
            if (n < 1)
                return Usage("--threads needs a number of 1 or more");
            // The check above makes this cast from a signed number keep its value.
            threads = static_cast<unsigned>(n);
        } else if (arg.rfind("--", 0) == 0) {
            // An option that takes a value but stands last on the line also ends up here, since
            // its own branch asks for a following argument.
            return Usage(("unknown option " + arg).c_str());
        } else {
            names.push_back(arg);
        }
    }
    if (names.empty())
        return Usage("no event log given");

    auto start = std::chrono::steady_clock::now();
    std::vector<std::filesystem::path> files;
    std::string error;
    report::EventSummary summary;
    // Read runs only if Expand succeeded, and whichever fails leaves its reason in error. The page
    // is opened after this point, so a failed read does not touch an existing report.
    if (!report::LogReader::Expand(names, files, error) ||
        !report::LogReader::Read(files, threads, summary, error)) {
        std::fprintf(stderr, "analytics_report: %s\n", error.c_str());
        return 1;
    }
    double read = Since(start);
    std::ofstream page(out, std::ios::binary);
    report::HtmlReport::Write(summary, files, page);
    // Closing before the test flushes what is still buffered, so a full disk shows up in the
    // stream's state.
    page.close();
    if (!page) {
        std::fprintf(stderr, "analytics_report: %s: cannot be written\n", out.c_str());
        return 1;
    }
    if (text)
        report::HtmlReport::WriteText(summary, std::cout);
    std::printf("analytics_report: %lld events from %zu %s read in %.2f s, %s written in %.2f s in all\n",
                static_cast<long long>(summary.events), files.size(), files.size() == 1 ? "file" : "files",
                read, out.c_str(), Since(start));
    // Lines that could not be used are reported but do not change the exit code.
    if (summary.skippedLines > 0) {
        std::printf("analytics_report: %lld lines were no event (the first: %s)\n",
                    static_cast<long long>(summary.skippedLines), summary.firstSkipped.c_str());
    }
    return 0;
}
