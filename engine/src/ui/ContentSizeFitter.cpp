/*
 * Sizes a rect to what the enabled grid on the same object prefers, on the axes set to
 * PreferredSize. Enabling, disabling or reflecting it marks the layout as changed, so canvases do
 * another pass.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const EnumInfo& EnumNames(FitMode) {
    static const EnumInfo info{
        {{"Unconstrained", int(FitMode::Unconstrained)}, {"PreferredSize", int(FitMode::PreferredSize)}}};
    return info;
}

void ContentSizeFitter::OnEnable() {
    RectTransform::MarkLayoutChanged();
}
void ContentSizeFitter::OnDisable() {
    RectTransform::MarkLayoutChanged();
}

void ContentSizeFitter::Reflect(FieldVisitor& v) {
    RectTransform::MarkLayoutChanged();
    v.Field("horizontalFit", horizontalFit);
    v.Field("verticalFit", verticalFit);
}

void ContentSizeFitter::SetLayout() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    const GridLayoutGroup* grid = GetComponent<GridLayoutGroup>();
    if (!rt || !grid || !grid->enabled()) {
        return;
    }
    const glm::vec2 preferred = grid->PreferredSize();
    // The size is set only when it differs. Canvas skips later passes once one leaves the layout
    // revision unchanged, so a settled rect should not be written again.
    if (horizontalFit == FitMode::PreferredSize && rt->size().x != preferred.x) {
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
    }
    if (verticalFit == FitMode::PreferredSize && rt->size().y != preferred.y) {
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
    }
}

} // namespace engine
