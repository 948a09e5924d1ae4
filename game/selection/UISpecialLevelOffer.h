#pragma once

#include "engine/co/Co.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include "game/stage/UISpecialLevelOfferBase.h"

namespace engine {
class CanvasGroup;
class Image;
} // namespace engine

namespace game {

class NativeAdsObject;

// The special-level offer: a pop-up that proposes one special level for a rewarded video
// ("Special"). Its skip button appears 3 s after the first show and stays from then on. Accepting
// makes the level type Special and closes; skipping only closes; OnClose runs after either.
class UISpecialLevelOffer : public UISpecialLevelOfferBase {
public:
    static constexpr float kPopScale = 0.6f;
    static constexpr float kShowSeconds = 0.2f;
    static constexpr float kHideSeconds = 0.2f;
    static constexpr float kSkipDelay = 3.0f;

    engine::Ref<engine::GameObject> content; // the body that pops in
    engine::Ref<engine::CanvasGroup> canvas;
    engine::Ref<NativeAdsObject> nao;
    engine::Ref<engine::Image> levelAvatar;
    engine::Ref<engine::GameObject> btnSkip; // hidden in scene data until first revealed

    void Show(const LevelAsset& level) override;
    void WatchAdsPlay();
    // The video paid.
    void PlaySpecialLevel();
    void Skip();

    bool IsShown() const { return shown_; }

    void Reflect(engine::FieldVisitor& v) override;
    // A pop-up that opened before its native ad arrived takes it when it does.
    void Update() override;

private:
    engine::Co CoRevealSkip();
    void Close();

    bool shown_ = false;
    bool adFilled_ = false;
};

} // namespace game
