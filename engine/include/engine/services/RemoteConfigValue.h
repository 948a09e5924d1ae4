#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// One value of the remote configuration, kept as text as the server sent it, with typed reads.
struct RemoteConfigValue {
    enum class Source { Static, Default, Remote }; // Static: no value and no default
    std::string text;
    Source source = Source::Static;

    // "45", "-3" or an integral decimal such as "45.0"; nullopt for anything else.
    std::optional<std::int64_t> LongValue() const;
    std::optional<double> DoubleValue() const;
    // "true"/"false" (any case), "1"/"0".
    std::optional<bool> BoolValue() const;
};

} // namespace engine
