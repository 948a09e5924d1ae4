#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// World scenery that belongs to one screen of the interface (the home screen's skyline, meadow
// and hero behind its buttons): its children are active exactly while that screen's canvas
// group shows (alpha above 0), checked after every frame's updates. The main camera's background
// colour is the scenery's while it shows and goes back to what it was when it hides, so a sky
// that the scenery draws (GradientBackground) never spills into a level.
class ScreenScenery : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> screen;

    bool shown() const { return shown_; }

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;

private:
    void Apply(bool show);

    bool shown_ = false;
    bool started_ = false;
    engine::Color otherSky_;   // the camera's colour outside the screen
    engine::Color scenerySky_; // the camera's colour while the scenery showed
    bool sceneryShownOnce_ = false;
};

} // namespace game
