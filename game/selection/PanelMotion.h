#pragma once

#include <functional>

namespace engine {
class CanvasGroup;
class GameObject;
} // namespace engine

namespace game {

// How the selector screens come and go: they fade in while their content pops from kPopScale to
// full size, and fade out before the panel is switched off. Tweens run on unscaled time.
class PanelMotion {
public:
    static constexpr float kFadeInSeconds = 0.1f;
    static constexpr float kFadeOutSeconds = 0.2f;
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kPopScale = 0.7f;

    // Fades `group` in and lets it take touches; pops `content` (either may be null).
    static void Show(engine::CanvasGroup* group, engine::GameObject* content);
    // Stops `group` taking touches and fades it out, then switches `panel` off (at once without a
    // group).
    static void Hide(engine::GameObject& panel, engine::CanvasGroup* group);
    static void Fade(engine::CanvasGroup* group, float to, float seconds,
                     std::function<void()> done = nullptr);
};

} // namespace game
