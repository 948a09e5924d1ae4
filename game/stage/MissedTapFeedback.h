#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class SpriteRenderer;
}

namespace game {

// Answers a tap in a level that meets nothing -- no piece, no button -- with a small "no" mark where
// it landed and a soft buzz, so the player always sees the touch was heard. Levels drawn with one
// stroke are left alone: there a press on the stage starts a line. A wrong choice (FailChoice) shows
// the same mark through ShowAt.
class MissedTapFeedback : public engine::Behaviour {
public:
    static constexpr float kTapSlopPixels = 24; // a press that moved further was a drag
    static constexpr float kTapSeconds = 0.6f;

    engine::Ref<engine::SpriteRenderer> mark; // hidden until a missed tap shows it
    engine::Asset<engine::AudioClip> sfxMiss;

    // Whether a mark has been shown yet, for tests and tools.
    bool shown() const { return shown_; }

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;
    // The mark and the buzz at a world point.
    void ShowAt(glm::vec3 world);

private:
    bool Live() const;
    bool HitsSomething(glm::vec3 world) const;

    glm::vec2 downAt_{0};
    float downTime_ = -1;
    bool shown_ = false;
};

} // namespace game
