#pragma once

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/BoneTimeline.h"
#include "engine/anim/SlotAttachmentTimeline.h"
#include "engine/anim/SlotColorTimeline.h"

#include <string>
#include <vector>

namespace engine {

// A named animation of a skeleton: timelines of bone and slot properties, and events, over
// `duration` seconds. Played through an AnimationState.
struct Animation {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<SlotColorTimeline> colorTimelines;
    std::vector<SlotAttachmentTimeline> attachmentTimelines;
    std::vector<AnimationEvent> events; // sorted by time
};

} // namespace engine
