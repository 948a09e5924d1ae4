#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class CanvasGroup;
class Text;
class Transform;
} // namespace engine

namespace game {

// A short note to the player above every screen: a rounded dark pill with paper text near the
// lower third of the window. It pops in, stays kSeconds and fades out quickly, on unscaled time;
// a new note replaces the one showing. It never takes the pointer.
class AdNote : public engine::Behaviour {
public:
    static constexpr float kSeconds = 2.5f;
    static constexpr float kFadeSeconds = 0.25f;

    // Builds the (hidden) note as a child of `layer`, stretched over the overlay's canvas.
    static AdNote* Create(engine::Transform* layer);

    void Show(const std::string& text, float seconds = kSeconds);
    bool showing() const;
    const std::string& text() const;

    void Update() override;

private:
    void Fit(const std::string& text);

    engine::Ref<engine::CanvasGroup> group_;
    engine::Ref<engine::Text> label_;
    float left_ = 0; // seconds until it starts to fade
};

} // namespace game
