#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorLayer.h"
#include "engine/anim/AnimatorParameter.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The data of a state-machine animator: parameters, clips and layers of states and transitions.
// Shared, unchanged, by the AnimatorStateMachines playing it. The file format is described in
// docs/skeleton-format.md ("Animator controllers").
class AnimatorController {
public:
    static constexpr const char* kAssetKind = "animator controller";
    // Bad data is reported through Log::Error with the file, the object and the field, and what can
    // be read is kept; nullptr only when the file cannot be read or is not JSON.
    static std::shared_ptr<AnimatorController> Load(const std::string& path);
    static std::shared_ptr<AnimatorController> LoadFromString(std::string_view json,
                                                              std::string_view source = "<string>");

    std::string name;
    std::string source;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayer> layers;
    // Every path some clip animates, once each, in order of first appearance. Filled by
    // IndexProperties.
    std::vector<std::string> properties;

    // Fills `properties` and every clip curve's property index. Loading does it; a controller
    // built in code must call it before it is played.
    void IndexProperties();

    // -1 or nullptr when absent.
    int FindParameter(std::string_view parameterName) const;
    int FindClip(std::string_view clipName) const;
    int FindLayer(std::string_view layerName) const;
    int FindProperty(std::string_view path) const;
};

} // namespace engine
