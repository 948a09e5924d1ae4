#pragma once

#include "engine/services/AdFormat.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// How a simulated ad service behaves: one section of the ad settings file (docs/ads.md).
// Every field has a default; the file only overrides.
struct AdServiceSettings {
    struct Format {
        float fillRate = 1;               // chance that a load fills (0..1)
        glm::vec2 latency{1, 3};          // seconds a load takes, uniform in [x, y]
        int failFirstLoads = 0;           // the first N loads of this format fail whatever the fill rate
        float displayFailRate = 0;        // chance that a show fails to display
        glm::vec2 revenue{0.001f, 0.02f}; // USD per impression, uniform in [x, y]
        float duration = 0;               // seconds before a full-screen ad may be closed
        float collapsibleRate = 0;        // banners: chance that a fill is collapsible
    };

    std::string name = "ads"; // the service's name in logs and in reports
    uint64_t seed = 0;        // 0: the caller's seed
    float initLatency = 0.5f; // seconds until Initialize completes
    std::string deviceRegion; // the file's top-level "region"; Load puts the locale's in when empty
    std::string countryCode = "US";
    bool consentGiven = true;
    bool consentRequired = false;
    float density = 3;
    float nativeRegisterFailRate = 0;
    std::vector<std::string> networks{"AppLovin"};     // paying networks, picked at random per fill
    std::vector<std::string> creatives{"house"};       // house ads, picked at random per fill
    std::vector<glm::ivec2> nativeImages{{1200, 627}}; // image sizes of a native ad
    std::array<Format, kAdFormatCount> formats{};

    const Format& format(AdFormat f) const { return formats[static_cast<int>(f)]; }
    Format& format(AdFormat f) { return formats[static_cast<int>(f)]; }

    // Reads section `section` ("mediation", "networkA", ...) of the JSON file at `path` over the
    // defaults already in `out`. False with `error` naming the file, the section and the field when
    // the file cannot be read, the section is missing, or a field is unknown or has the wrong type
    // or range; `out` is then left as it was. Logging the error is the caller's.
    static bool Load(const std::string& path, const std::string& section, AdServiceSettings& out,
                     std::string& error);
};

} // namespace engine
