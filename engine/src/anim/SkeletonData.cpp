/*
 * Creates skeleton data from a JSON file or string and finds its parts by name. Both loaders set
 * name and source before reading, because the reader labels its messages with source, and both
 * return null if the reader fails. Searches give -1 or null when nothing matches; the pointers
 * they return lead into the data's own lists and hold only while those lists are unchanged.
 */
#include "engine/anim/SkeletonData.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"

#include "IndexByName.h"
#include "SkeletonJsonReader.h"

#include <filesystem>

namespace engine {

namespace {

template <class T> const T* ByName(const std::vector<T>& list, std::string_view name) {
    int i = IndexByName(list, name);
    return i < 0 ? nullptr : &list[static_cast<size_t>(i)];
}

} // namespace

std::shared_ptr<SkeletonData> SkeletonData::Load(const std::string& path) {
    std::string text;
    if (!Assets::ReadText(path, text)) {
        Log::Error("{0}: cannot read the skeleton file", path);
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    std::filesystem::path filePath(path);
    // For "anim/hero.json" the name is "hero" and the folder handed to the reader is "anim", so
    // image paths are relative to the skeleton file.
    data->name = filePath.stem().string();
    data->source = path;
    if (!ReadSkeletonJson(*data, text, filePath.parent_path().string())) {
        return nullptr;
    }
    return data;
}

std::shared_ptr<SkeletonData> SkeletonData::LoadFromString(std::string_view json, std::string_view source) {
    auto data = std::make_shared<SkeletonData>();
    data->name = source;
    data->source = source;
    if (!ReadSkeletonJson(*data, json, "")) {
        return nullptr;
    }
    return data;
}

int SkeletonData::FindBoneIndex(std::string_view boneName) const {
    return IndexByName(bones, boneName);
}

int SkeletonData::FindSlotIndex(std::string_view slotName) const {
    return IndexByName(slots, slotName);
}

const Skin* SkeletonData::FindSkin(std::string_view skinName) const {
    for (const Skin& skin : skins) {
        if (skin.name() == skinName) {
            return &skin;
        }
    }
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    return ByName(animations, animationName);
}

const AnimationEventData* SkeletonData::FindEvent(std::string_view eventName) const {
    return ByName(events, eventName);
}

} // namespace engine
