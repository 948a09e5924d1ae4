/*
 * Works out how many screen pixels one canvas unit takes, either as a fixed factor or by comparing
 * the screen with a reference resolution. Sizes or factors of zero or less fall back to 1.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

const EnumInfo& EnumNames(CanvasScaleMode) {
    static const EnumInfo info{{{"ConstantPixelSize", int(CanvasScaleMode::ConstantPixelSize)},
                                {"ScaleWithScreenSize", int(CanvasScaleMode::ScaleWithScreenSize)}}};
    return info;
}

const EnumInfo& EnumNames(CanvasScreenMatchMode) {
    static const EnumInfo info{{{"MatchWidthOrHeight", int(CanvasScreenMatchMode::MatchWidthOrHeight)},
                                {"Expand", int(CanvasScreenMatchMode::Expand)}}};
    return info;
}

void CanvasScaler::Reflect(FieldVisitor& v) {
    v.Field("uiScaleMode", uiScaleMode);
    v.Field("screenMatchMode", screenMatchMode);
    v.Field("referenceResolution", referenceResolution);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
    v.Field("scaleFactor", scaleFactor);
}

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) {
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    }
    if (screen.x <= 0.0f || screen.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    if (screenMatchMode == CanvasScreenMatchMode::Expand) {
        // The smaller ratio makes the whole reference area fit on the screen.
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms treats doubling and halving alike. With a width ratio of 2 and a height
    // ratio of 1, a match of 0 gives 2, 1 gives 1, and 0.5 gives about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float CanvasScaler::MatchForScreen(glm::vec2 screen, glm::vec2 reference) {
    if (screen.y <= 0.0f || reference.y <= 0.0f) {
        return 0.0f;
    }
    // A screen narrower than the reference matches width, otherwise height; this picks the smaller
    // ratio, as Expand does.
    return screen.x / screen.y < reference.x / reference.y ? 0.0f : 1.0f;
}

} // namespace engine
