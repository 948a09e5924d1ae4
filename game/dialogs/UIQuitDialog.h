#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// "Leave the game?": what the back key asks on the home screen. Its yes button quits the game,
// its no button (and the back key) closes it. It pops in and fades out on unscaled time.
class UIQuitDialog : public engine::Behaviour {
public:
    static constexpr float kPopSeconds = 0.12f;
    static constexpr float kFadeSeconds = 0.1f;
    static constexpr float kPopScale = 0.9f;

    engine::Ref<engine::CanvasGroup> canvas;
    engine::Ref<engine::GameObject> content; // the panel that pops in

    void Show();
    void Hide();
    // Ends the game (the application's main loop stops after this frame).
    void Quit();
    bool IsShown() const;

    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override;
};

} // namespace game
