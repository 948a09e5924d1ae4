/*
 * Moves the object by the pointer's change since the last event: pointer-down stores the first
 * point, and each drag adds the difference on one axis, then stores the new point.
 */
#include "game/mechanics/DragAlongAxis.h"

#include "engine/core/Transform.h"

#include "game/mechanics/PointerWorldPoint.h"
#include "game/stage/StageController.h"

#include <algorithm>

namespace game {

bool DragAlongAxis::DragIgnored() const {
    return StageController::Instance && StageController::Instance->IsOver;
}

void DragAlongAxis::OnMouseDown() {
    if (DownIgnored())
        return;
    if (auto pointer = PointerWorldPoint())
        _dragStartPosition = *pointer;
}

void DragAlongAxis::OnMouseDrag() {
    if (DragIgnored())
        return;
    glm::vec3 position = transform()->position();
    // Both bounds are inclusive, so an object clamped exactly to a limit can still be dragged
    // back.
    if (isLimit && (position[axis_] < Min() || position[axis_] > Max()))
        return;
    auto pointer = PointerWorldPoint();
    if (!pointer)
        return;
    // Only the dragged axis follows the finger.
    int other = 1 - axis_;
    _dragCurrentPosition = *pointer;
    _dragCurrentPosition[other] = _dragStartPosition[other];
    position += _dragCurrentPosition - _dragStartPosition;
    // Advances even when the clamp below cuts the move. With Max 3, an object at 2.5 dragged by 1
    // stops at 3, and a finger moving back by 0.2 takes it to 2.8 at once.
    _dragStartPosition = _dragCurrentPosition;
    if (isLimit)
        position[axis_] = std::min(std::max(position[axis_], Min()), Max());
    transform()->SetPosition(position);
}

} // namespace game
