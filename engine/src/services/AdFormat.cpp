/*
 * Maps each ad format to two fixed strings, an upper-case label and a settings file key; the
 * switches have no default, so a compiler can warn when a new format is left out.
 */
#include "engine/services/AdFormat.h"

namespace engine {

const char* AdFormatLabel(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "BANNER";
    case AdFormat::MediumRectangle:
        return "MREC";
    case AdFormat::Interstitial:
        return "INTER";
    case AdFormat::Rewarded:
        return "REWARDED";
    case AdFormat::AppOpen:
        return "APPOPEN";
    case AdFormat::Native:
        return "NATIVE";
    }
    return "UNKNOWN"; // a value cast from a bad integer
}

// ReadFormats compares JSON keys with these strings exactly, case included, so changing one makes
// settings files that use it fail to load.
const char* AdFormatKey(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::MediumRectangle:
        return "mrec";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    case AdFormat::AppOpen:
        return "appOpen";
    case AdFormat::Native:
        return "native";
    }
    return "unknown";
}

} // namespace engine
