#pragma once

namespace engine {

// The answer of an analytics service's dependency check: whether it can run on this device.
enum class DependencyStatus {
    Available,
    UnavailableDisabled, // switched off (by its settings or the player's choice)
    UnavailableInvalid,  // its configuration is broken
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther, // unavailable for a reason it does not name
};

// "Available", "UnavailableDisabled", ...: the enumerator's name.
const char* DependencyStatusName(DependencyStatus status);

} // namespace engine
