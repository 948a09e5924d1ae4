// Remote configuration values: any answer of the configuration source is taken or refused, and
// every value reads as a number, a flag or nothing.
#include "engine/services/LocalRemoteConfigService.h"

#include "FuzzSupport.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <thread>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::QuietLog();
    // The process id keeps fuzzers running side by side from overwriting each other's file.
    static const std::string file = "/tmp/remote-config-fuzz-" + std::to_string(::getpid()) + ".json";
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the service reads them.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::AnalyticsServiceSettings::RemoteConfig settings;
    settings.url = file;
    engine::LocalRemoteConfigService service(settings);
    service.SetDefaults({{"inter_ads_interval", "30"}, {"collap_ads_levels", "3"}});
    std::atomic<bool> done = false;
    service.FetchAndActivate([&done](engine::RemoteConfigService::TaskStatus, bool) { done = true; });
    // The callback holds a reference to `done`, so the function must not return before it has run;
    // Update is called repeatedly to move the fetch along.
    while (!done) {
        service.Update();
        std::this_thread::yield();
    }
    // With exceptions off, malformed input gives a discarded value that is not an object, and only
    // the two default keys are read.
    nlohmann::json keys = nlohmann::json::parse(data, data + size, nullptr, false);
    auto read = [&service](const std::string& key) {
        engine::RemoteConfigValue value = service.GetValue(key);
        (void)value.LongValue();
        (void)value.DoubleValue();
        (void)value.BoolValue();
    };
    read("inter_ads_interval");
    read("collap_ads_levels");
    if (keys.is_object()) {
        for (const auto& item : keys.items())
            read(item.key());
    }
    return 0;
}
