#pragma once

#include "engine/app/DesignSpace.h"
#include "engine/core/Behaviour.h"

#include <glm/vec2.hpp>

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
const EnumInfo& EnumNames(CanvasScaleMode);
// How ScaleWithScreenSize follows the screen: by matchWidthOrHeight, or Expand: the whole reference
// area stays on the screen whatever its shape (scale = the smaller of the two ratios), recomputed
// with every change of the screen's size.
enum class CanvasScreenMatchMode { MatchWidthOrHeight, Expand };
const EnumInfo& EnumNames(CanvasScreenMatchMode);

// Scales the canvas on its object to the screen. ScaleWithScreenSize: the canvas is laid out at
// the reference resolution and scaled by
//   scale = 2 ^ lerp(log2(screen.x / reference.x), log2(screen.y / reference.y), matchWidthOrHeight)
// so 0 keeps the reference width across the screen, 1 keeps the reference height, and values in
// between mix them in log space. ConstantPixelSize: scale = scaleFactor. The reference resolution
// is the design size unless a scene gives one.
class CanvasScaler : public Behaviour {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    CanvasScreenMatchMode screenMatchMode = CanvasScreenMatchMode::MatchWidthOrHeight;
    glm::vec2 referenceResolution = DesignSpace::size();
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;

    void Reflect(FieldVisitor& v) override;

    float ScaleFor(glm::vec2 screen) const;
    // The weight that keeps the whole reference area on screen: 0 (match width) when the screen is
    // narrower than the reference (width / height below the reference's), else 1 (match height).
    static float MatchForScreen(glm::vec2 screen, glm::vec2 reference);
};

} // namespace engine
