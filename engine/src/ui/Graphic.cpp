/*
 * Shared behaviour of drawable UI elements: a hit test against the element's own rectangle, and
 * the mapping of a local rectangle through the transform into draw target coordinates.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

bool Graphic::Raycast(glm::vec2 screen) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsWorldPoint(screen);
}

// Corners run top-left, top-right, bottom-right, bottom-left, with local y pointing up. Callers
// rely on this order when they pass uvMin and uvMax to AddQuad.
std::array<glm::vec2, 4> Graphic::TargetCorners(const UiDrawContext& context, const Rect& local) const {
    const Transform* t = transform();
    auto at = [&](float x, float y) { return context.ToTarget(t->TransformPoint({x, y, 0.0f})); };
    return {at(local.min.x, local.max.y), at(local.max.x, local.max.y), at(local.max.x, local.min.y),
            at(local.min.x, local.min.y)};
}

void Graphic::Reflect(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
}

} // namespace engine
