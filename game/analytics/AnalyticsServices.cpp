/*
 * Builds the event recorder from the settings and lets several holders use one instance. Shared
 * returns the living instance or makes one, and the object lasts as long as someone holds it. The
 * data folder decides whether events are written to disk and whether the installation's id
 * persists.
 */
#include "game/analytics/AnalyticsServices.h"

#include "engine/app/Application.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/services/EventLog.h"
#include "engine/services/EventRecorder.h"
#include "engine/services/EventUploader.h"

#include "game/analytics/AnalyticsSettings.h"

namespace game {

namespace {
// A weak reference does not keep the instance alive; once the last holder lets go, the next Shared
// call loads the settings again and builds a new one.
std::weak_ptr<AnalyticsServices>& Current() {
    static std::weak_ptr<AnalyticsServices> current;
    return current;
}
} // namespace

AnalyticsServices::AnalyticsServices(engine::AnalyticsServiceSettings settings,
                                     const std::filesystem::path& dataFolder)
    : settings_(std::move(settings)) {
    std::shared_ptr<engine::EventLog> log;
    if (!dataFolder.empty()) {
        log = std::make_shared<engine::EventLog>(
            dataFolder,
            engine::EventLog::Options{settings_.eventLog.maxFileBytes, settings_.eventLog.keepFiles});
    }
    // Log and uploader are independent, and either may stay null: no folder means no log, an empty
    // collector address no uploader.
    std::shared_ptr<engine::EventUploader> uploader;
    if (!settings_.upload.collectorUrl.empty()) {
        const auto& u = settings_.upload;
        uploader = std::make_shared<engine::EventUploader>(engine::EventUploader::Options{
            u.collectorUrl, u.batchSize, u.intervalSeconds, u.timeoutSeconds, u.maxQueued});
    }
    recorder_ = std::make_shared<engine::EventRecorder>(std::move(log), std::move(uploader),
                                                        InstallId(!dataFolder.empty()));
}

std::shared_ptr<AnalyticsServices> AnalyticsServices::Shared() {
    std::shared_ptr<AnalyticsServices> services = Current().lock();
    if (!services) {
        services = std::make_shared<AnalyticsServices>(AnalyticsSettings::Load(), DataFolder());
        Current() = services;
    }
    return services;
}

std::filesystem::path AnalyticsServices::DataFolder() {
    if (std::filesystem::path prefs = engine::PlayerPrefs::FilePath(); !prefs.empty()) {
        return prefs.parent_path();
    }
    if (engine::Application::Exists()) {
        return engine::Application::Get().options().dataDir;
    }
    return {};
}

std::string AnalyticsServices::InstallId(bool stored) {
    if (!stored) {
        return engine::EventRecorder::NewId();
    }
    std::string id = engine::PlayerPrefs::GetString(kInstallIdKey);
    if (id.empty()) {
        id = engine::EventRecorder::NewId();
        engine::PlayerPrefs::SetString(kInstallIdKey, id);
        // Saved at once, so the new id is not left waiting for some later save and the next run
        // finds the same one.
        engine::PlayerPrefs::Save();
    }
    return id;
}

} // namespace game
