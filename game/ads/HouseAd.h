#pragma once

#include <glm/vec2.hpp>

#include <string>
#include <string_view>

namespace game {

// One of our own house ads, the creatives the ad services name (AdInfo::creative): the game's
// characters and its special levels, with their lines and baked pictures under art/ads/<creative>/
// (assets/art/ads, drawn by tools/ads/house_ads.py):
//   fullscreen        960 x 1060, the top of the full-screen ad's card
//   banner            270 x 150, the left end of the banner band
//   native_1200x627, native_1200x1200   the native cards' images
struct HouseAd {
    const char* creative;
    const char* headline;     // the full-screen ad's title
    const char* body;         // the line under it
    const char* callToAction; // the button
    const char* bannerLine;   // the banner's one line

    static constexpr glm::ivec2 kFullscreenSize{960, 1060};
    static constexpr glm::ivec2 kBannerSize{270, 150};

    // The house ad of a creative; null for a name the game has no art for.
    static const HouseAd* Find(std::string_view creative);
    // The house ad to draw for an ad's creative: the ad of that name, or the first one, so an ad
    // with an unknown creative still shows and closes (reported once per name, except "house", the
    // ad services' default creative).
    static const HouseAd& ForAd(const std::string& creative);

    // The string-table key of one of its lines, "ads.<creative>.<field>" (field: headline, body,
    // callToAction, bannerLine); the line above is the English text.
    std::string Key(std::string_view field) const;
    // "art/ads/<creative>/<picture>".
    std::string Picture(std::string_view picture) const;
    // The native image nearest in shape to `size` (the baked sizes are 1200 x 627 and 1200 x 1200).
    std::string NativePicture(glm::ivec2 size) const;
};

} // namespace game
