#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

enum class FitMode { Unconstrained, PreferredSize };
const EnumInfo& EnumNames(FitMode);

// Sizes its rect transform to the preferred size of the layout group on the same object (the
// content of a scrolling grid grows with its cards). Runs in the canvas's layout pass; code that
// changes the fit modes afterwards calls Canvas::ForceUpdateCanvases().
class ContentSizeFitter : public Behaviour {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void SetLayout();
};

} // namespace engine
