#include "game/stage/StageBackdrop.h"

#include "game/stage/LevelController.h"
#include "game/stage/SingleLevelController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <memory>

namespace game {

namespace {

// A two-pixel column at the left or right edge of the backdrop's image, pivoted on the side that
// touches the backdrop so that it grows outwards.
std::shared_ptr<engine::Sprite> EdgeColumn(const engine::Sprite& sprite, bool left) {
    engine::Sprite::Settings settings;
    settings.pixelsPerUnit = sprite.pixelsPerUnit();
    const engine::IntRect& r = sprite.rect();
    settings.rect = {left ? r.x + 1 : r.x + r.w - 3, r.y, 2, r.h};
    settings.pivot = {left ? 1.0f : 0.0f, sprite.pivot().y};
    return engine::Sprite::FromFile(sprite.file(), settings);
}

engine::GameObject* MakeSide(engine::SpriteRenderer& backdrop, bool left) {
    const engine::Sprite* sprite = backdrop.sprite.get();
    auto column = sprite ? EdgeColumn(*sprite, left) : nullptr;
    if (!column) return nullptr;
    auto* side = engine::GameObject::Create(left ? "BackdropLeft" : "BackdropRight");
    side->transform()->SetParent(backdrop.transform(), false);
    auto* renderer = side->AddComponent<engine::SpriteRenderer>();
    renderer->sprite.Set(column);
    renderer->sortingLayerName = backdrop.sortingLayerName;
    renderer->sortingOrder = backdrop.sortingOrder;
    renderer->color = backdrop.color;
    renderer->sharedMaterial = backdrop.sharedMaterial; // an opaque backdrop has opaque sides
    return side;
}

} // namespace

void StageBackdrop::Reflect(engine::FieldVisitor& v) {
    v.Field("ground", ground);
    v.Field("designWidth", designWidth);
}

void StageBackdrop::Collect(SingleLevelController& level) {
    extensions_.clear();
    for (auto* renderer : level.gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
        const engine::Sprite* sprite = renderer->sprite.get();
        if (!sprite || renderer->sortingOrder > 1 || renderer->drawMode != engine::SpriteDrawMode::Simple ||
            sprite->size().x * renderer->transform()->lossyScale().x < designWidth - 0.01f) {
            continue;
        }
        extensions_.push_back({renderer, MakeSide(*renderer, true), MakeSide(*renderer, false)});
    }
}

void StageBackdrop::Fit(Extension& e, float visibleWidth) {
    engine::SpriteRenderer* backdrop = e.backdrop;
    if (!backdrop || !backdrop->sprite) return;
    const engine::Sprite& sprite = *backdrop->sprite.get();
    const float scale = std::max(backdrop->transform()->lossyScale().x, 1e-4f);
    const float width = sprite.size().x; // local units
    const float gap = std::max(0.0f, (visibleWidth / scale - width) * 0.5f) + 0.1f;
    const float column = 2.0f / sprite.pixelsPerUnit();
    const float left = -sprite.pivot().x * width, right = left + width;
    for (auto [side, x] : {std::pair{e.left.get(), left}, std::pair{e.right.get(), right}}) {
        if (!side) continue;
        side->transform()->SetLocalPosition({x, 0, 0});
        side->transform()->SetLocalScale({gap / column, 1, 1});
    }
}

void StageBackdrop::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !camera->orthographic) return;
    const float visible = camera->orthographicSize * 2.0f * camera->aspect();
    if (engine::SpriteRenderer* strip = ground) {
        if (groundWidth_ == 0) groundWidth_ = strip->size.x;
        strip->size.x = std::max(groundWidth_, visible + 1.0f);
    }
    LevelController* levels = LevelController::Instance();
    SingleLevelController* level = levels ? levels->Level.get() : nullptr;
    if (level != level_.get()) {
        level_ = level;
        if (level) Collect(*level);
        else extensions_.clear();
    }
    for (auto& e : extensions_) Fit(e, visible);
}

} // namespace game
