#pragma once

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationEventData.h"
#include "engine/anim/BoneData.h"
#include "engine/anim/Skin.h"
#include "engine/anim/SlotData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Everything a skeleton file describes: bones (parents before children), slots (in set-up draw
// order), skins, declared events and animations. Shared, unchanged, by every Skeleton and
// AnimationState made from it. The file format is described in docs/skeleton-format.md.
class SkeletonData {
public:
    static constexpr const char* kAssetKind = "skeleton";
    static constexpr const char* kDefaultSkin = "default";

    // Reads a skeleton file. Bad data is reported through Log::Error with the file, the object and
    // the field, and what can be read is kept. Returns nullptr only when the file cannot be read
    // or is not JSON at all. Image paths are resolved against the file's folder.
    static std::shared_ptr<SkeletonData> Load(const std::string& path);
    // As Load, from text; `source` names it in error lines; image paths are kept as written.
    static std::shared_ptr<SkeletonData> LoadFromString(std::string_view json,
                                                        std::string_view source = "<string>");

    std::string name;   // the file name without folder and extension, or the source name
    std::string source; // what error lines name: the file path or the source name
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;
    std::vector<AnimationEventData> events;
    std::vector<Animation> animations;

    // Lookups by name: -1 or nullptr when absent.
    int FindBoneIndex(std::string_view boneName) const;
    int FindSlotIndex(std::string_view slotName) const;
    const Skin* FindSkin(std::string_view skinName) const;
    const Skin* defaultSkin() const { return FindSkin(kDefaultSkin); }
    const Animation* FindAnimation(std::string_view animationName) const;
    const AnimationEventData* FindEvent(std::string_view eventName) const;
};

} // namespace engine
