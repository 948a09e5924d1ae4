#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// An attribution service as a game sees it: named events with text values, and the ad-revenue
// module that takes one report per paid ad impression. Main thread.
class AttributionService {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;
    struct AdRevenue {
        std::string monetizationNetwork; // the network that paid
        std::string mediationNetwork;    // the mediation that served it
        std::string currency;            // ISO 4217 ("USD")
        double revenue = 0;
        Values additional; // further text values, as they are
    };

    virtual ~AttributionService() = default;

    virtual void SendEvent(const std::string& name, const Values& values) = 0;
    virtual void StartAdRevenue() = 0;
    virtual bool adRevenueStarted() const = 0;
    // Reports before StartAdRevenue are refused (logged once).
    virtual void LogAdRevenue(const AdRevenue& revenue) = 0;
    virtual void Update() = 0;
};

} // namespace engine
