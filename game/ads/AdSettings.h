#pragma once

#include "engine/services/AdServiceSettings.h"

#include <cstdint>
#include <string>

namespace game {

// The settings of the simulated ad networks: assets/services/ads.json, with what the file given by
// `--ads FILE` changes of it (docs/ads.md).
class AdSettings {
public:
    static std::string DefaultPath();
    // Empty without `--ads`.
    static std::string OverridePath();
    // One network's section. A bad file is reported once per section and the defaults play.
    static engine::AdServiceSettings Load(const std::string& section);
    // The run's seed (`--seed`), which seeds the networks unless their settings name one.
    static uint64_t Seed();
};

} // namespace game
