#pragma once

#include "engine/core/FieldVisitor.h"

#include "game/mechanics/ActionAnim.h"
#include "game/mechanics/Move.h"
#include "game/mechanics/RotateY.h"
#include "game/mechanics/TypeEnd.h"

namespace game {

// One step of an end-of-level action sequence; only the sub-record that `TypeEnd` names is read.
struct ActionType {
    game::TypeEnd TypeEnd = game::TypeEnd::None;
    game::Move move;
    game::ActionAnim anim;
    game::RotateY rotateY;

    void Reflect(engine::FieldVisitor& v) {
        v.Field("TypeEnd", TypeEnd);
        v.Field("move", move);
        v.Field("anim", anim);
        v.Field("rotateY", rotateY);
    }
};

} // namespace game
