#include "game/ads/HouseAd.h"

#include "engine/core/Log.h"

#include <array>
#include <cmath>
#include <set>

namespace game {

namespace {

// The lines stay short: the headline fits one line at 60 px in the 880 px card, the banner line
// (at most 20 characters) one line at 40 px between the banner's picture and its pill.
constexpr std::array<HouseAd, 4> kHouseAds{{
    {"robot", "Meet the quiz robot!", "He cheers at the right card and falls apart at the wrong one.",
     "Play now", "Outsmart the robot!"},
    {"specials", "Ten special levels", "Dry the laundry, light the room, grow a giant tree.", "Try them",
     "New special levels!"},
    {"cat", "The cat is hungry!", "Fish, tin or sock? Only one of them is the right snack.", "Feed the cat",
     "Feed the hungry cat!"},
    {"boy", "Cheer the boy up!", "Forty tricky levels, each with a trick of its own.", "Play free",
     "40 tricky levels!"},
}};

constexpr std::array<glm::ivec2, 2> kNativeSizes{{{1200, 627}, {1200, 1200}}};

} // namespace

const HouseAd* HouseAd::Find(std::string_view creative) {
    for (const HouseAd& ad : kHouseAds) {
        if (creative == ad.creative) {
            return &ad;
        }
    }
    return nullptr;
}

const HouseAd& HouseAd::ForAd(const std::string& creative) {
    if (const HouseAd* ad = Find(creative)) {
        return *ad;
    }
    // "house" is what an ad service fills with when its settings name no creatives: no fault.
    static std::set<std::string> reported{"house"};
    if (reported.insert(creative).second) {
        engine::Log::Error("Ad overlay: no house ad for the creative '{0}' (the ad settings' creatives); "
                           "showing '{1}'",
                           creative, kHouseAds[0].creative);
    }
    return kHouseAds[0];
}

std::string HouseAd::Key(std::string_view field) const {
    return "ads." + std::string(creative) + "." + std::string(field);
}

std::string HouseAd::Picture(std::string_view picture) const {
    return "art/ads/" + std::string(creative) + "/" + std::string(picture);
}

std::string HouseAd::NativePicture(glm::ivec2 size) const {
    const float wanted =
        size.x > 0 && size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
    glm::ivec2 best = kNativeSizes[0];
    for (glm::ivec2 baked : kNativeSizes) {
        const float ratio = static_cast<float>(baked.x) / static_cast<float>(baked.y);
        const float bestRatio = static_cast<float>(best.x) / static_cast<float>(best.y);
        if (std::fabs(std::log(ratio / wanted)) < std::fabs(std::log(bestRatio / wanted))) {
            best = baked;
        }
    }
    return Picture("native_" + std::to_string(best.x) + "x" + std::to_string(best.y));
}

} // namespace game
