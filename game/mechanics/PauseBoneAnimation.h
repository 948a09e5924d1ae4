#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace game {

// Holds a skeletal animation still for half a second when the level starts, so a character strikes
// its first pose before it moves.
class PauseBoneAnimation : public engine::Behaviour {
public:
    engine::Ref<engine::SkeletonAnimation> rigAnimation;
    // The animation entry it was meant to hold; kept for level data, not read.
    std::string currentEntry;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
};

} // namespace game
