#include "game/stage/StageBackdrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include "game/stage/LevelController.h"
#include "game/stage/SingleLevelController.h"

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

// A two-pixel row at the top or bottom edge, pivoted on the side that touches the backdrop.
std::shared_ptr<engine::Sprite> EdgeRow(const engine::Sprite& sprite, bool top) {
    engine::Sprite::Settings settings;
    settings.pixelsPerUnit = sprite.pixelsPerUnit();
    const engine::IntRect& r = sprite.rect();
    settings.rect = {r.x, top ? r.y + 1 : r.y + r.h - 3, r.w, 2};
    settings.pivot = {sprite.pivot().x, top ? 0.0f : 1.0f};
    return engine::Sprite::FromFile(sprite.file(), settings);
}

engine::GameObject* MakeEdge(engine::SpriteRenderer& backdrop, std::shared_ptr<engine::Sprite> edge,
                             const char* name) {
    if (!edge)
        return nullptr;
    auto* side = engine::GameObject::Create(name);
    side->transform()->SetParent(backdrop.transform(), false);
    auto* renderer = side->AddComponent<engine::SpriteRenderer>();
    renderer->sprite.Set(std::move(edge));
    renderer->sortingLayerName = backdrop.sortingLayerName;
    renderer->sortingOrder = backdrop.sortingOrder;
    renderer->color = backdrop.color;
    renderer->sharedMaterial = backdrop.sharedMaterial; // an opaque backdrop has opaque sides
    return side;
}

engine::GameObject* MakeSide(engine::SpriteRenderer& backdrop, bool left) {
    const engine::Sprite* sprite = backdrop.sprite.get();
    return MakeEdge(backdrop, sprite ? EdgeColumn(*sprite, left) : nullptr,
                    left ? "BackdropLeft" : "BackdropRight");
}

// Backdrops are baked no larger than the design screen; the one that reaches the screen's top
// (or bottom) edge goes on beyond it when the camera shows more (a taller window, the win zoom).
engine::GameObject* MakeRow(engine::SpriteRenderer& backdrop, bool top, float designHeight) {
    const engine::Sprite* sprite = backdrop.sprite.get();
    if (!sprite)
        return nullptr;
    const engine::Bounds b = backdrop.bounds();
    const float edge = top ? b.max.y : b.min.y;
    if (std::abs(edge) < designHeight * 0.5f - 0.01f)
        return nullptr; // inside the screen: it ends there
    return MakeEdge(backdrop, EdgeRow(*sprite, top), top ? "BackdropTop" : "BackdropBottom");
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
        extensions_.push_back({renderer, MakeSide(*renderer, true), MakeSide(*renderer, false),
                               MakeRow(*renderer, true, designHeight),
                               MakeRow(*renderer, false, designHeight)});
    }
}

void StageBackdrop::Fit(Extension& e, float visibleWidth, float visibleHeight, float cameraY) {
    engine::SpriteRenderer* backdrop = e.backdrop;
    if (!backdrop || !backdrop->sprite)
        return;
    const engine::Sprite& sprite = *backdrop->sprite.get();
    const float scale = std::max(backdrop->transform()->lossyScale().x, 1e-4f);
    const float width = sprite.size().x; // local units
    const float gap = std::max(0.0f, (visibleWidth / scale - width) * 0.5f) + 0.1f;
    const float column = 2.0f / sprite.pixelsPerUnit();
    const float left = -sprite.pivot().x * width, right = left + width;
    for (auto [side, x] : {std::pair{e.left.get(), left}, std::pair{e.right.get(), right}}) {
        if (!side)
            continue;
        side->transform()->SetLocalPosition({x, 0, 0});
        side->transform()->SetLocalScale({gap / column, 1, 1});
    }
    const float scaleY = std::max(backdrop->transform()->lossyScale().y, 1e-4f);
    const float height = sprite.size().y;
    // The win zoom also moves the camera: the rows reach as far as it looks past either edge.
    const float offsetY = std::abs(cameraY - backdrop->transform()->position().y) / scaleY;
    const float gapY = std::max(0.0f, (visibleHeight / scaleY - height) * 0.5f + offsetY) + 0.1f;
    // The rows span the side columns too, so that the corners are covered.
    const float across = std::max(1.0f, (width + 2.0f * gap) / width);
    const float bottom = -sprite.pivot().y * height, top = bottom + height;
    for (auto [row, y] : {std::pair{e.top.get(), top}, std::pair{e.bottom.get(), bottom}}) {
        if (!row)
            continue;
        row->transform()->SetLocalPosition({0, y, 0});
        row->transform()->SetLocalScale({across, gapY / column, 1});
    }
}

void StageBackdrop::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !camera->orthographic)
        return;
    const float visible = camera->orthographicSize * 2.0f * camera->aspect();
    if (engine::SpriteRenderer* strip = ground) {
        if (groundWidth_ == 0)
            groundWidth_ = strip->size.x;
        strip->size.x = std::max(groundWidth_, visible + 1.0f);
    }
    LevelController* levels = LevelController::Instance();
    SingleLevelController* level = levels ? levels->Level.get() : nullptr;
    if (level != level_.get()) {
        level_ = level;
        if (level)
            Collect(*level);
        else
            extensions_.clear();
    }
    const float cameraY = camera->transform()->position().y;
    for (auto& e : extensions_)
        Fit(e, visible, camera->orthographicSize * 2.0f, cameraY);
}

} // namespace game
