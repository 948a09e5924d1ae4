#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/data/Asset.h"
#include "engine/data/LazyAsset.h"
#include "engine/data/Prefab.h"
#include "engine/render/Sprite.h"

namespace game {

// One special level of the catalogue: its thumbnail and its template, which is read when the
// level is first played rather than with the scene that lists the catalogue.
struct LevelAsset {
    int ID = 0;
    engine::Asset<engine::Sprite> Avatar;
    engine::LazyAsset<engine::Prefab> Template;

    void Reflect(engine::FieldVisitor& v) {
        v.Field("ID", ID);
        v.Field("Avatar", Avatar);
        v.Field("Template", Template);
    }
};

} // namespace game
