// analytics_sample: a made-up event log of many players, for trying the report at scale.
//   analytics_sample --events N --out FILE [--seed S]
#include "SampleLog.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    unsigned long long events = 0, seed = 1;
    std::string out;
    // Arguments are taken in pairs of option and value, so an option without a value at the end is
    // not looked at.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        if (arg == "--events")
            events = std::strtoull(argv[i + 1], nullptr, 10);
        else if (arg == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (arg == "--out")
            out = argv[i + 1];
    }
    // strtoull gives 0 for text that is no number, so a mistyped count ends here as well.
    if (events == 0 || out.empty()) {
        std::fprintf(stderr, "usage: analytics_sample --events N --out FILE [--seed S]\n");
        return 2;
    }
    std::ofstream file(out, std::ios::binary);
    std::string buffer;
    report::SampleLog::Generate(events, seed, [&](const std::string& line) {
        buffer += line;
        buffer += '\n';
        // Lines are gathered and written about one mebibyte at a time, which keeps memory use flat
        // however many events are asked for.
        if (buffer.size() > (1u << 20)) {
            file << buffer;
            buffer.clear();
        }
    });
    // The rest that never reached the limit; without this the end of the log would be lost.
    file << buffer;
    file.close();
    if (!file) {
        std::fprintf(stderr, "analytics_sample: %s: cannot be written\n", out.c_str());
        return 1;
    }
    std::printf("analytics_sample: %llu events in %s\n", events, out.c_str());
    return 0;
}
