#pragma once

#include "engine/services/AnalyticsServiceSettings.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class EventRecorder;
}

namespace game {

// What the analytics and attribution controllers share while either of them lives: the settings
// and the event recorder, which writes the event log into the data folder and, with a collector
// address in the settings, uploads it.
class AnalyticsServices {
public:
    static constexpr const char* kInstallIdKey = "AnalyticsInstallId";

    AnalyticsServices(engine::AnalyticsServiceSettings settings, const std::filesystem::path& dataFolder);

    // The instance in use, made from the settings file on first use.
    static std::shared_ptr<AnalyticsServices> Shared();
    // The preference store's folder, else `--data-dir`; empty when there is none (tests): then no
    // log file is written.
    static std::filesystem::path DataFolder();

    const engine::AnalyticsServiceSettings& settings() const { return settings_; }
    const std::shared_ptr<engine::EventRecorder>& recorder() const { return recorder_; }

private:
    // The installation's id, kept in the preference store; a new one each run without a data folder.
    static std::string InstallId(bool stored);

    engine::AnalyticsServiceSettings settings_;
    std::shared_ptr<engine::EventRecorder> recorder_;
};

} // namespace game
