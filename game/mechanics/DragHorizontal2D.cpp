/*
 * The base class has no Reflect of its own, so its drag fields are listed here beside the limits.
 */
#include "game/mechanics/DragHorizontal2D.h"

namespace game {

void DragHorizontal2D::Reflect(engine::FieldVisitor& v) {
    v.Field("_dragStartPosition", _dragStartPosition);
    v.Field("_dragCurrentPosition", _dragCurrentPosition);
    v.Field("isLimit", isLimit);
    v.Field("posX_Max", posX_Max);
    v.Field("posX_Min", posX_Min);
}

} // namespace game
