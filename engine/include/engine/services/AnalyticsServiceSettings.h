#pragma once

#include <cstdint>
#include <string>

namespace engine {

// How the local analytics, attribution and remote-configuration services behave: the analytics
// settings file (docs/analytics.md). Every field has a default; the file only overrides.
struct AnalyticsServiceSettings {
    struct EventLog {
        uint64_t maxFileBytes = 4u << 20; // a log file is rotated before it would pass this
        int keepFiles = 3;                // rotated files kept beside the current one
    };
    struct Upload {
        std::string collectorUrl;   // http(s) address that takes batches of log lines; "": no upload
        int batchSize = 50;         // lines per request
        float intervalSeconds = 30; // a smaller batch waits at most this long
        float timeoutSeconds = 10;  // per request
        int maxQueued = 10000;      // lines waiting for the collector; the oldest go first
    };
    struct RemoteConfig {
        std::string url;                           // http(s) address or a file path of the values; "": none
        float timeoutSeconds = 10;                 // per fetch
        float minimumFetchIntervalSeconds = 43200; // how long a fetch is fresh for fetch-and-activate
        float throttleSeconds = 60; // how long a throttling server is left alone without Retry-After
    };

    bool analyticsEnabled = true;
    bool attributionEnabled = true;
    EventLog eventLog;
    Upload upload;
    RemoteConfig remoteConfig;

    // Reads the JSON file at `path` over the values already in `out`. False with `error` naming the
    // file and the field when the file cannot be read or parsed, or a field is unknown or has the
    // wrong type or range; `out` is then left as it was. Logging the error is the caller's.
    static bool Load(const std::string& path, AnalyticsServiceSettings& out, std::string& error);
};

} // namespace engine
