#pragma once

namespace engine {

// The kinds of ad an ad service loads and shows.
enum class AdFormat { Banner, MediumRectangle, Interstitial, Rewarded, AppOpen, Native };
inline constexpr int kAdFormatCount = 6;

// The format as ad services write it in revenue reports: "BANNER", "MREC", "INTER", "REWARDED",
// "APPOPEN", "NATIVE".
const char* AdFormatLabel(AdFormat format);
// The format's key in the ad settings file: "banner", "mrec", "interstitial", "rewarded",
// "appOpen", "native".
const char* AdFormatKey(AdFormat format);

} // namespace engine
