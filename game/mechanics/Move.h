#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

// A step that moves an object to a marker's world position (read when the step starts).
struct Move {
    engine::Ref<engine::GameObject> Obj;
    engine::Ref<engine::Transform> destination;
    float delayTime = 0; // kept with the level data; the sequences do not read it
    float time = 0;      // the move's duration and, for a move step, the wait after it

    void Reflect(engine::FieldVisitor& v) {
        v.Field("Obj", Obj);
        v.Field("destination", destination);
        v.Field("delayTime", delayTime);
        v.Field("time", time);
    }
};

} // namespace game
