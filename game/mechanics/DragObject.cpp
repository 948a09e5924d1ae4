/*
 * Keeps the object at a fixed gap from the pointer while it is held. Pointer-down stores that gap
 * and raises `isDragging`, drag events need the flag, and release clears it, restores the sorting
 * order and may start the glide home.
 */
#include "game/mechanics/DragObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

#include "game/mechanics/PointerWorldPoint.h"
#include "game/stage/StageController.h"

namespace game {

namespace {
constexpr int kDraggedSortingOrder = 100;
// A piece let go where it does not belong glides back instead of jumping.
constexpr float kReturnSeconds = 0.25f;
} // namespace

void DragObject::Reflect(engine::FieldVisitor& v) {
    v.Field("offset", offset);
    v.Field("startPos", startPos);
    v.Field("isDragging", isDragging);
    v.Field("isDragAndDrop", isDragAndDrop);
    v.Field("startSortingOrder", startSortingOrder);
    v.Field("isStop", isStop);
    v.Field("numY", numY);
}

bool DragObject::Ignored() const {
    return isStop || (StageController::Instance && StageController::Instance->IsOver);
}

void DragObject::Start() {
    // Taken once, so a piece glides back to this spot however often it is dragged.
    startPos = transform()->position();
    if (auto* sprite = GetComponent<engine::SpriteRenderer>())
        startSortingOrder = sprite->sortingOrder;
}

void DragObject::OnMouseDown() {
    if (Ignored())
        return;
    auto pointer = PointerWorldPoint();
    if (!pointer)
        return;
    // Otherwise the return tween would go on writing the position against the finger.
    engine::Tweens::Kill(transform()); // caught again on its way back
    // With the object at x 2 and the pointer at 1.5 the gap is 0.5, so a pointer at 3 puts the
    // object at 3.5; `numY` is added to y only while dragging.
    offset = transform()->position() - *pointer;
    isDragging = true;
}

void DragObject::OnMouseDrag() {
    if (Ignored() || !isDragging)
        return;
    auto pointer = PointerWorldPoint();
    if (!pointer)
        return;
    transform()->SetPosition(*pointer + offset + glm::vec3(0, numY, 0));
    if (auto* sprite = GetComponent<engine::SpriteRenderer>())
        sprite->sortingOrder = kDraggedSortingOrder;
}

void DragObject::OnMouseUp() {
    if (Ignored())
        return;
    // FitGap also calls this method in mid-drag; with the flag down, further drag events do
    // nothing until a new press.
    isDragging = false;
    if (!isDragAndDrop) {
        engine::Tweens::Move(transform(), startPos, kReturnSeconds).SetEase(engine::Ease::OutQuad);
    }
    if (auto* sprite = GetComponent<engine::SpriteRenderer>())
        sprite->sortingOrder = startSortingOrder;
}

} // namespace game
