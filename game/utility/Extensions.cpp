#include "game/utility/Extensions.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

glm::vec2 Extensions::GetSnapToPositionToBringChildIntoView(const engine::ScrollRect& scrollView,
                                                            const engine::RectTransform& child) {
    // Positions set up this frame are only right once the layout has run.
    engine::Canvas::ForceUpdateCanvases();
    return glm::vec2(scrollView.GetSnapToPositionToBringChildIntoView(child));
}

} // namespace game
