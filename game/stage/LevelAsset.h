#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/data/Asset.h"
#include "engine/data/Prefab.h"
#include "engine/render/Sprite.h"

namespace game {

// One special level of the catalogue: its thumbnail and its template.
struct LevelAsset {
    int ID = 0;
    engine::Asset<engine::Sprite> Avatar;
    engine::Asset<engine::Prefab> Template;

    void Reflect(engine::FieldVisitor& v) {
        v.Field("ID", ID);
        v.Field("Avatar", Avatar);
        v.Field("Template", Template);
    }
};

} // namespace game
