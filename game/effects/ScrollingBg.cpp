/*
 * Scrolls a raw image by shifting its uv rect, either at a steady speed or in step with a target.
 * The first enable measures the image, picks the mode and works out moveRatio; Update then moves
 * the rect each frame. In the following mode, lastTargetPos carries the target's position from one
 * Update to the next.
 */
#include "game/effects/ScrollingBg.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include "game/core/GlobalController.h"

namespace game {

void ScrollingBg::Reflect(engine::FieldVisitor& v) {
    v.Field("moveSpeed", moveSpeed);
    v.Field("texLength", texLength);
    v.Field("xOffset", xOffset);
    v.Field("bg", bg);
    v.Field("scrollingDirection", scrollingDirection);
    v.Field("target", target);
    v.Field("targetFollowRatio", targetFollowRatio);
    v.Field("NumTextures", NumTextures);
    v.Method("SetSpeedByTime", [this](float s) { SetSpeedByTime(s); });
    v.Method("SetNumTextures", [this](int num) { SetNumTextures(num); });
}

void ScrollingBg::OnEnable() {
    if (enabledOnce_) {
        return;
    }
    enabledOnce_ = true;
    if (!bg) {
        engine::Log::Error("ScrollingBg on '{0}': field 'bg' is not set; nothing scrolls", name());
        return;
    }
    // A stretched image has its size only once its canvas is laid out.
    engine::Canvas::ForceUpdateCanvases();
    if (auto* rect = dynamic_cast<engine::RectTransform*>(bg->transform())) {
        const glm::vec2 size = rect->size();
        const float length = scrollingDirection == Direction::Vertical ? size.y : size.x;
        // A size of 0 keeps the texLength from scene data, so the scale below and SetSpeedByTime
        // still have a length to work with.
        if (length > 0) {
            texLength = length;
        }
    }
    if (target) {
        // Taken now so that the first Update sees only movement made since this point, not the
        // target's distance from the origin.
        lastTargetPos = target->transform()->position();
        isFollowingTarget = true;
    }
    const float worldWidth = GlobalController::ScreenSize().x;
    // With a follow ratio of 1, texLength 1280, a resolution width of 640 and a world width of 10,
    // this is 1 * 2 / 10 = 0.2, so a target moving 3 world units shifts the uv by 0.6.
    moveRatio = targetFollowRatio * (texLength / GlobalController::ScreenResolution.x) / worldWidth;
}

void ScrollingBg::Update() {
    engine::RawImage* image = bg;
    if (!image) {
        return;
    }
    if (!isFollowingTarget) {
        image->uvRect.x += moveSpeed;
        if (image->uvRect.x >= 1) {
            image->uvRect.x = xOffset - image->uvRect.x - 1;
        }
        return;
    }
    // isFollowingTarget stays true when the target goes, so the image does not fall back to
    // scrolling by itself.
    if (!target) {
        return; // the target is gone: the texture stays where it was
    }
    const glm::vec3 position = target->transform()->position();
    targetGap = position - lastTargetPos;
    if (scrollingDirection == Direction::Horizontal) {
        moveGap = {targetGap.x * moveRatio, 0, 0};
        image->uvRect.x += moveGap.x;
    } else {
        moveGap = {0, targetGap.y * moveRatio, 0};
        image->uvRect.y += moveGap.y;
    }
    lastTargetPos = position;
}

void ScrollingBg::SetSpeedByTime(float s) {
    if (texLength <= 0) {
        engine::Log::Error("ScrollingBg on '{0}': texLength is {1}; the speed is left as it was", name(),
                           texLength);
        return;
    }
    // A fixed step of 0.02, s of 64 and texLength of 1280 give 0.02 * 64 / 1280 = 0.001. The check
    // above keeps the divisor positive.
    moveSpeed = engine::Time::fixedDeltaTime() * s / texLength;
}

void ScrollingBg::SetNumTextures(int num) {
    if (num <= 0) {
        engine::Log::Error("ScrollingBg on '{0}': SetNumTextures({1}) needs 1 or more", name(), num);
        return;
    }
    NumTextures = num;
    // The width of one part when the texture is split evenly: 4 gives 0.25.
    xOffset = 1.0f / static_cast<float>(num);
}

} // namespace game
