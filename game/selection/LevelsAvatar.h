#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"

namespace game {

// The picture of one main level, for its card in the level selector. It only carries the sprite.
class LevelsAvatar : public engine::Behaviour {
public:
    engine::Asset<engine::Sprite> sprite;

    void Reflect(engine::FieldVisitor& v) override { v.Field("sprite", sprite); }
};

} // namespace game
