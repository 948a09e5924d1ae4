/*
 * Names the y drag's fields for reflection and decides when the drag is refused: after a win, or
 * once an existing stage controller reports the level over.
 */
#include "game/mechanics/DragVertically.h"

#include "game/stage/GamePlayController.h"
#include "game/stage/StageController.h"

namespace game {

void DragVertically::Reflect(engine::FieldVisitor& v) {
    v.Field("_dragStartPosition", _dragStartPosition);
    v.Field("_dragCurrentPosition", _dragCurrentPosition);
    v.Field("isLimit", isLimit);
    v.Field("posY_Max", posY_Max);
    v.Field("posY_Min", posY_Min);
}

// The header routes DragIgnored here too, so a win in mid-drag holds the object still from the
// next drag event.
bool DragVertically::DownIgnored() const {
    return GamePlayController::isWin || (StageController::Instance && StageController::Instance->IsOver);
}

} // namespace game
