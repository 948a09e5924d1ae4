#pragma once

#include "engine/anim/SkeletonData.h"

#include <map>
#include <memory>
#include <string_view>
#include <utility>

namespace engine {

// Cross-fade durations between the animations of one skeleton: one per (from, to) pair where set,
// `defaultMix` otherwise. Shared by the AnimationStates of that skeleton.
class AnimationStateData {
public:
    // A null data pointer gives data for an empty skeleton (reported).
    explicit AnimationStateData(std::shared_ptr<const SkeletonData> skeletonData);

    const SkeletonData& skeletonData() const { return *skeletonData_; }
    const std::shared_ptr<const SkeletonData>& sharedSkeletonData() const { return skeletonData_; }

    float defaultMix = 0; // seconds

    // Unknown animation names are reported and change nothing (returns false). Negative durations
    // count as 0.
    bool SetMix(std::string_view from, std::string_view to, float seconds);
    void SetMix(const Animation& from, const Animation& to, float seconds);
    // The mix for the pair, or defaultMix; 0 when there is nothing to mix from.
    float GetMix(const Animation* from, const Animation& to) const;

private:
    std::shared_ptr<const SkeletonData> skeletonData_;
    std::map<std::pair<const Animation*, const Animation*>, float> mixes_;
};

} // namespace engine
