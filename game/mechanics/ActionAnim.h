#pragma once

#include "engine/core/FieldVisitor.h"

#include "game/characters/BoneAnimController.h"

#include <string>

namespace game {

// A step that plays a skeletal animation on a character.
struct ActionAnim {
    engine::Ref<BoneAnimController> boneAnimController;
    std::string animAction;
    float time = 0;      // the wait after the step
    bool isLoop = false; // honoured by animation steps only; a move-and-animate step always loops

    void Reflect(engine::FieldVisitor& v) {
        v.Field("boneAnimController", boneAnimController);
        v.Field("animAction", animAction);
        v.Field("time", time);
        v.Field("isLoop", isLoop);
    }
};

} // namespace game
