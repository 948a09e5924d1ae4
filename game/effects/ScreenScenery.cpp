/*
 * Shows or hides its child objects to match a canvas group's alpha, and swaps the camera's
 * background colour along with them. LateUpdate compares the wanted state with shown_ and calls
 * Apply only on a change; Apply keeps one saved colour for each state.
 */
#include "game/effects/ScreenScenery.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

namespace {
constexpr float kShownAlpha = 0.001f;
}

void ScreenScenery::Reflect(engine::FieldVisitor& v) {
    v.Field("screen", screen);
}

void ScreenScenery::Start() {
    if (!screen) {
        engine::Log::Error("ScreenScenery on '{0}': field 'screen' is not set; the scenery stays hidden",
                           name());
    }
    started_ = true;
    shown_ = true; // whatever the data says, the first Apply sets every child
    Apply(screen && screen->alpha > kShownAlpha);
}

void ScreenScenery::LateUpdate() {
    const bool show = screen && screen->alpha > kShownAlpha;
    if (started_ && show != shown_) {
        Apply(show);
    }
}

void ScreenScenery::Apply(bool show) {
    engine::Camera* camera = engine::Camera::main();
    if (camera && show) {
        // Saved before the children are activated, because their OnEnable may repaint the camera's
        // background.
        otherSky_ = camera->backgroundColor;
        if (sceneryShownOnce_) {
            camera->backgroundColor = scenerySky_;
        }
    } else if (camera && shown_ && sceneryShownOnce_) {
        // Read back on hiding, so a colour changed while the scenery showed returns next time. The
        // first Apply(false) from Start skips this, since sceneryShownOnce_ is still false.
        scenerySky_ = camera->backgroundColor;
        camera->backgroundColor = otherSky_;
    }
    for (const auto& child : gameObject()->children()) {
        child->SetActive(show);
    }
    // The children's OnEnable (a GradientBackground drawing its sky) ran above.
    if (show) {
        sceneryShownOnce_ = true;
    }
    shown_ = show;
}

} // namespace game
