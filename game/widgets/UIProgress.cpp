/*
 * Drives the bar, its label and its stars from SetProgress, which keeps one tween handle for the
 * fill. The tween writes bar and label together on each step, while the stars change within the
 * call itself and do not wait for the fill to arrive.
 */
#include "game/widgets/UIProgress.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace game {

void UIProgress::Reflect(engine::FieldVisitor& v) {
    v.Field("fill", fill);
    v.Field("txtPercent", txtPercent);
    v.Field("starsPass", starsPass);
}

std::string UIProgress::PercentText(float amount) {
    // The small allowance keeps float products such as 0.29 * 100 = 28.999998 on their whole percent.
    return std::to_string(static_cast<int>(std::floor(amount * 100.0f + 1e-3f))) + "%";
}

void UIProgress::SetProgress(float amount, int starPass, float duration, std::function<void()> callback) {
    // Stopped first, even for a jump: a tween left running would overwrite the new fillAmount on
    // its next step.
    fillTween_.Kill();
    if (duration > 0) {
        // Without a fill image the tween still runs, from 0, so the label counts up and the
        // callback comes.
        const float from = fill ? fill->fillAmount : 0.0f;
        fillTween_ = engine::Tweens::Value(from, amount, duration,
                                           [this](float value) {
                                               if (engine::Image* image = fill.get()) {
                                                   image->fillAmount = value;
                                               }
                                               if (engine::Text* text = txtPercent.get()) {
                                                   text->text = PercentText(value);
                                               }
                                           })
                         .SetTarget(this)
                         .SetUpdate(true);
        // Calling an empty std::function throws, so completion is hooked only when there is one to
        // call.
        if (callback) {
            fillTween_.OnComplete([callback = std::move(callback)] { callback(); });
        }
    } else if (engine::Image* image = fill.get()) {
        image->fillAmount = amount;
    }
    ShowStars(starPass);
}

void UIProgress::ShowStars(int starPass) {
    const int count = static_cast<int>(starsPass.size());
    if (starPass > count) {
        engine::Log::Error("UIProgress on {0}: {1} stars passed but the bar has only {2} (starsPass)", name(),
                           starPass, count);
    }
    // With starPass 2 and three stars, indices 0 and 1 are switched on and 2 off; zero or less
    // hides them all.
    for (int i = 0; i < count; ++i) {
        if (engine::GameObject* star = starsPass[static_cast<size_t>(i)].get()) {
            star->SetActive(i < starPass);
        }
    }
}

} // namespace game
