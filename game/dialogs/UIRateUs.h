#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include "game/stage/UIRateUsBase.h"

#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class Text;
} // namespace engine

namespace game {

// The five-star rating dialog offered between levels until the player has answered it once
// ("RateUs" = 1, GlobalController::IsRated). Four or five stars close it and start the in-app
// review (GlobalController::RateGame), then OnRatePositive runs; one to three stars thank the
// player, close it and run OnClose. "Not now" (and the back key) closes it without an answer and
// runs OnClose, so it is offered again later. Its tweens run on game time.
class UIRateUs : public UIRateUsBase {
public:
    static constexpr float kShowSeconds = 0.2f;
    static constexpr float kShowScale = 0.6f;
    static constexpr float kCloseDelay = 0.2f;
    static constexpr float kCloseSeconds = 0.2f;

    engine::Ref<engine::CanvasGroup> canvas;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Text> txtSay;
    std::vector<engine::Ref<engine::GameObject>> stars; // the lit stars, in order

    void Show() override;
    // Bound to the five star buttons, rate 1 to 5; the dialog takes one choice.
    void OnStarChosen(int rate);
    void Close(bool positive);
    // "Not now": closes without an answer and runs OnClose.
    void Later();

    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override;

private:
    void LightStars(int count);
    void StopInput();
    void FadeOut(float delay, std::function<void()> then);

    bool answered_ = false;
};

} // namespace game
