/*
 * Builds animator controllers from JSON in a file or a string, and finds their parts by name. Both
 * loaders set the source before parsing, because the reader names it in its reports. The list of
 * property paths made here fixes the index by which curves and an Animator's bindings refer to a
 * property.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"

#include "AnimatorControllerReader.h"
#include "IndexByName.h"

#include <filesystem>

namespace engine {

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& path) {
    std::string text;
    if (!Assets::ReadText(path, text)) {
        Log::Error("{0}: cannot read the animator file", path);
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    // Only the last extension is cut: "anim/hero.anim.json" gives the name "hero.anim".
    controller->name = std::filesystem::path(path).stem().string();
    controller->source = path;
    // Null means that the text was not JSON; problems inside valid JSON still give a controller.
    return ReadAnimatorJson(*controller, text) ? controller : nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFromString(std::string_view json,
                                                                       std::string_view source) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = source;
    controller->source = source;
    return ReadAnimatorJson(*controller, json) ? controller : nullptr;
}

// Gives each distinct path one number, in order of first use. Curves on paths A and B in one clip
// and A in the next get 0, 1 and 0.
void AnimatorController::IndexProperties() {
    properties.clear();
    for (AnimationClip& clip : clips) {
        for (AnimationClip::Curve& curve : clip.curves) {
            curve.property = FindProperty(curve.path);
            if (curve.property < 0) {
                curve.property = static_cast<int>(properties.size());
                properties.push_back(curve.path);
            }
        }
    }
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    return IndexByName(parameters, parameterName);
}

int AnimatorController::FindClip(std::string_view clipName) const {
    return IndexByName(clips, clipName);
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    return IndexByName(layers, layerName);
}

int AnimatorController::FindProperty(std::string_view path) const {
    for (size_t i = 0; i < properties.size(); ++i) {
        if (properties[i] == path) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace engine
