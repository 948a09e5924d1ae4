#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace game {

// A step that turns an object to a local rotation of `numY` degrees about its vertical axis.
struct RotateY {
    engine::Ref<engine::GameObject> Obj;
    float numY = 0;
    float delayTime = 0; // the wait after the step, not the turn's duration
    float time = 0;      // the turn's duration

    void Reflect(engine::FieldVisitor& v) {
        v.Field("Obj", Obj);
        v.Field("numY", numY);
        v.Field("delayTime", delayTime);
        v.Field("time", time);
    }
};

} // namespace game
