#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

// A fill bar with an optional percentage label and a row of stars. Its animation runs on unscaled
// time.
class UIProgress : public engine::Behaviour {
public:
    engine::Ref<engine::Image> fill;      // a filled image
    engine::Ref<engine::Text> txtPercent; // optional
    std::vector<engine::Ref<engine::GameObject>> starsPass;

    // Fills the bar to `amount` (0..1). With a positive `duration` (seconds) the fill runs there from
    // where it is, the label showing the whole percent ("45%" for 0.456), and `callback` runs when it
    // arrives; a fill still running from an earlier call stops there and its callback is dropped.
    // Otherwise the fill jumps at once, the label stays as it is and `callback` does not run. The
    // first `starPass` stars are shown and the rest hidden (a count above the number of stars is
    // reported and shows them all).
    void SetProgress(float amount, int starPass, float duration, std::function<void()> callback = {});

    // The label text for a fill amount: "45%" for 0.456.
    static std::string PercentText(float amount);

    void Reflect(engine::FieldVisitor& v) override;

private:
    void ShowStars(int starPass);

    engine::Tween fillTween_;
};

} // namespace game
