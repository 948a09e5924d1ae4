#pragma once

#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

namespace engine {
class Image;
}

namespace game {

// The press of a button or a toggle: its image sinks, shrinks a little and changes colour, and
// goes back on release, each way in kSeconds of unscaled time. A press or release cuts short the
// one still running.
class PressAnimation {
public:
    static constexpr float kSeconds = 0.1f;
    static constexpr float kSink = 5.0f;
    static constexpr float kScale = 0.98f;

    // No sinking or rising is under way.
    bool AtRest() const { return !move_.IsActive(); }
    // Tweens the image's colour (with tween id colorTweenId), local y and scale.
    void AnimateTo(engine::Image& image, const engine::Color& color, float y, const glm::vec3& scale,
                   int colorTweenId);

private:
    engine::Tween color_;
    engine::Tween move_;
};

} // namespace game
