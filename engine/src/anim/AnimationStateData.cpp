/*
 * Keeps mix times for pairs of animations in one skeleton. Names are resolved to animations
 * through the skeleton data, and the addresses of those animations form the key.
 */
#include "engine/anim/AnimationStateData.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

AnimationStateData::AnimationStateData(std::shared_ptr<const SkeletonData> skeletonData)
    : skeletonData_(std::move(skeletonData)) {
    if (!skeletonData_) {
        Log::Error("AnimationStateData: made without skeleton data; it stays empty");
        // The empty data keeps the pointer non-null, since the lookups by name use it unchecked.
        skeletonData_ = std::make_shared<SkeletonData>();
    }
}

bool AnimationStateData::SetMix(std::string_view from, std::string_view to, float seconds) {
    const Animation* a = skeletonData_->FindAnimation(from);
    const Animation* b = skeletonData_->FindAnimation(to);
    if (!a || !b) {
        Log::Error("Skeleton {0}: no animation \"{1}\" to set a mix for", skeletonData_->name, a ? to : from);
        return false;
    }
    SetMix(*a, *b, seconds);
    return true;
}

void AnimationStateData::SetMix(const Animation& from, const Animation& to, float seconds) {
    // A negative time is stored as 0, and a repeated pair replaces its earlier time.
    mixes_[{&from, &to}] = std::max(seconds, 0.0f);
}

float AnimationStateData::GetMix(const Animation* from, const Animation& to) const {
    // With nothing to come from, the mix is 0 and not defaultMix.
    if (!from) {
        return 0;
    }
    auto it = mixes_.find({from, &to});
    return it != mixes_.end() ? it->second : std::max(defaultMix, 0.0f);
}

} // namespace engine
