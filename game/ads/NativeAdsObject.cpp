/*
 * Turns a loaded native ad into a visible card. Parse picks an image, has FitSize compute its
 * size, sets texture, collider and frame to match, and then registers the image and logo through
 * NetworkAdsController, which passes the ad's id to its service. Awake may first set the size
 * limit that FitSize uses, and Start points the canvas at the game camera.
 */
#include "game/ads/NativeAdsObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "game/ads/AdOverlay.h"
#include "game/ads/NetworkAdsController.h"
#include "game/stage/CameraController.h"

namespace game {

void NativeAdsObject::Reflect(engine::FieldVisitor& v) {
    v.Field("fitBg", fitBg);
    v.Field("limitFitSize", limitFitSize);
    v.Field("keepBgSize", keepBgSize);
    v.Field("bg", bg);
    v.Field("image", image);
    v.Field("adchoice", adchoice);
    v.Field("noAdCover", noAdCover);
    v.Field("txtHeadline", txtHeadline);
    v.Field("canvas", canvas);
    v.Field("autoUseBgSize", autoUseBgSize);
}

void NativeAdsObject::Awake() {
    // What a design tool does once when the switch is ticked: the frame's size becomes the limit.
    if (autoUseBgSize && bg) {
        limitFitSize = bg->rectTransform()->rect().size();
        autoUseBgSize = false;
    }
}

void NativeAdsObject::Start() {
    if (!canvas) {
        return;
    }
    if (auto* cameras = CameraController::Instance(); cameras && cameras->GameCamera) {
        canvas->worldCamera = cameras->GameCamera;
    }
}

// The ratio r is width over height, so it must not be zero. Each fitted result keeps that ratio,
// and a limit of 0 or less is ignored.
glm::vec2 NativeAdsObject::FitSize(Dimension rule, glm::vec2 frame, glm::vec2 limit, float r,
                                   glm::vec2 imageSize) {
    float W = frame.x, H = frame.y;
    switch (rule) {
    case Dimension::Width:
        // Full width comes first, and the height limit shrinks both sides: frame width 400, r 1.5
        // and limit 200 would give a height of about 267, so the result is 300 by 200.
        if (limit.y > 0 && W / r > limit.y)
            return {r * limit.y, limit.y};
        return {W, W / r};
    case Dimension::Height:
        // The mirror case: frame height 300 and r 1.5 would give a width of 450, so a width limit
        // of 300 yields 300 by 200.
        if (limit.x > 0 && r * H > limit.x)
            return {limit.x, limit.x / r};
        return {r * H, H};
    case Dimension::Both:
        // Fits wholly inside the frame and does not use the limit. In a 400 by 300 frame, r 2 is
        // wider than 1.33 and gives 400 by 200, while r 1 gives 300 by 300.
        if (r > W / H)
            return {W, W / r};
        return {r * H, H};
    }
    return imageSize;
}

void NativeAdsObject::Parse(const engine::AdInfo* ad) {
    // The cover is toggled both ways, so a later ad removes the cover that an earlier empty call
    // put up.
    if (noAdCover) {
        noAdCover->SetActive(ad == nullptr);
        if (!ad)
            return;
    }
    if (!ad) {
        return;
    }
    for (size_t i = 0; i < ad->images.size(); ++i) {
        engine::Log::Info("Image {0}: {1} : {2}", i, ad->images[i].x, ad->images[i].y);
    }
    engine::GameObject* shown = canvas ? canvas->gameObject() : gameObject();
    if (ad->images.empty() || !image) {
        shown->SetActive(false);
        return;
    }
    // An earlier ad without images may have switched the canvas off, so it is switched on again
    // here.
    if (canvas)
        canvas->gameObject()->SetActive(true);
    glm::ivec2 picked =
        ad->images[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ad->images.size())))];
    // Both sides become floats before the division; as integers, 1200 by 800 would give 1 instead
    // of 1.5.
    float r = static_cast<float>(picked.x) / static_cast<float>(picked.y);
    glm::vec2 frame = bg ? bg->rectTransform()->rect().size() : image->rectTransform()->rect().size();
    glm::vec2 size = FitSize(fitBg, frame, limitFitSize, r, glm::vec2(picked));
    engine::Log::Info("ratio: {0}", r);
    engine::Log::Info("in-game image size: ({0}, {1})", size.x, size.y);

    image->texture.Assign(AdOverlay::NativeImagePath(ad->creative, picked));
    engine::RectTransform* imageRect = image->rectTransform();
    // The image is 20 units smaller than the fitted size in each direction, so 300 by 200 becomes
    // 280 by 180. The collider below gets the same reduced size, keeping the touch area on the
    // image.
    imageRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x - 20);
    imageRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y - 20);
    auto* box = image->gameObject()->GetComponent<engine::BoxCollider2D>();
    if (!box)
        box = image->gameObject()->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size - glm::vec2(20));
    if (!keepBgSize && bg) {
        bg->rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
        bg->rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
    }
    auto* network = NetworkAdsController::Instance();
    // Registration failures are only logged; the card stays filled.
    if (!network || !network->RegisterNativeView(ad->id, false)) {
        engine::Log::Info("admob native: failed to register image textures.");
    }
    if (!adchoice || !network || !network->RegisterNativeView(ad->id, true)) {
        engine::Log::Info("admob native: failed to register adchoice logo.");
    }
}

} // namespace game
