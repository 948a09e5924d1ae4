#pragma once

#include "engine/services/AnalyticsServiceSettings.h"

#include <string>

namespace game {

// The settings of the analytics, attribution and remote-configuration services:
// assets/services/analytics.json, then what the file given by `--analytics FILE` changes of it
// (docs/analytics.md).
class AnalyticsSettings {
public:
    static std::string DefaultPath();
    // Empty without `--analytics`.
    static std::string OverridePath();
    // A bad file is reported and changes nothing.
    static engine::AnalyticsServiceSettings Load();
};

} // namespace game
