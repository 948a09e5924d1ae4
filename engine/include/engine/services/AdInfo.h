#pragma once

#include "engine/services/AdFormat.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine {

// One ad as its service reports it with every callback. Filled in by the service at load time;
// `placement` is set when the ad is shown.
struct AdInfo {
    int id = 0; // the ad's handle within its service (1 or more), also the id of the load that made it
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    std::string networkName;            // the network that filled it ("AppLovin", "Unity Ads", ...)
    std::string placement;              // the caller's placement of the show that put it on screen
    double revenue = 0;                 // USD paid for one impression
    std::string creative;               // which house ad the presenter draws (the settings' creatives)
    float duration = 0;                 // seconds before it may be closed; a rewarded video pays at its end
    bool collapsible = false;           // banners: opens expanded and collapses to the band
    std::vector<glm::ivec2> images;     // native ads: the pixel size of each image
    std::string headline, callToAction; // native ads
    std::string responseInfo;           // a one-line description of the load (network, latency)
};

} // namespace engine
