/*
 * Sizes the game camera from the ratio of the fixed design resolution to the screen and offers a
 * few camera effects to the rest of the game. Start makes the first fit and LateUpdate repeats it
 * after a resize, starting from the size the camera had before any fitting. The result also goes
 * to the interface camera and to startOrthographicSize. The effects are tweens on this object's
 * transform, an animator state, or values handed to the follow script.
 */
#include "game/stage/CameraController.h"

#include "engine/anim/Animator.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

#include "game/core/GlobalController.h"

#include <algorithm>

namespace game {

namespace {
constexpr float kEndMoveSeconds = 0.5f;
constexpr float kAngleSeconds = 0.5f;
} // namespace

void CameraController::Reflect(engine::FieldVisitor& v) {
    v.Field("GameCamera", GameCamera);
    v.Field("UICamera", UICamera);
    v.Field("minOrthoSize", minOrthoSize);
    v.Field("minPerspectiveFOV", minPerspectiveFOV);
    v.Field("maxPerspectiveFOV", maxPerspectiveFOV);
    v.Field("anim", anim);
    v.Field("followScript", followScript);
    v.Field("camEndY", camEndY);
    v.Field("camEndSize", camEndSize);
    v.Field("startOrthographicSize", startOrthographicSize);
    v.Method("Shake", [this] { Shake(); });
}

float CameraController::FitOrthographicSize(float storedSize, float designRatio, float screenRatio,
                                            float minimum) {
    // Half the visible width is size × screen ratio, and this keeps it constant: 9.6 stored for a
    // design ratio of 0.5625 becomes 10.8 on a 0.5 screen, 5.4 units either way. On a 0.75 screen
    // the result would be 7.2, which a minimum of 8 raises to 8.
    return std::max(storedSize * designRatio / screenRatio, minimum);
}

void CameraController::Start() {
    FitToScreen();
}

void CameraController::LateUpdate() {
    const glm::ivec2 screen(engine::Screen::width(), engine::Screen::height());
    // fittedScreen_ stays zero until a fit has succeeded, so before that a size change triggers
    // nothing here.
    if (fittedScreen_ != glm::ivec2(0) && screen != fittedScreen_) {
        FitToScreen();
    }
}

void CameraController::FitToScreen() {
    if (!GameCamera) {
        engine::Log::Error("CameraController on '{0}': field 'GameCamera' is not set", gameObject()->name());
        return;
    }
    const glm::vec2 design = GlobalController::FixedStageResolution;
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (design.x <= 0 || design.y <= 0 || width <= 0 || height <= 0) {
        // A ratio of zero or infinity would make the camera size meaningless: keep the stored size.
        engine::Log::Error("CameraController: cannot fit the camera to a {0}x{1} screen for a {2}x{3} design",
                           width, height, design.x, design.y);
        // Still filled in, so that a reset to this field does not put back its default of 0.
        startOrthographicSize = GameCamera->orthographicSize;
        return;
    }
    const float designRatio = design.x / design.y;
    const float screenRatio = static_cast<float>(width) / static_cast<float>(height);
    // Taken once, before the camera is changed. Refitting from an already fitted size would
    // compound the factor: on the same 0.5 screen 9.6 would become 10.8, then 12.15.
    if (sceneOrthographicSize_ < 0) {
        sceneOrthographicSize_ = GameCamera->orthographicSize;
    }
    fittedScreen_ = {width, height};
    GameCamera->fieldOfView = designRatio < screenRatio ? minPerspectiveFOV : maxPerspectiveFOV;
    GameCamera->orthographicSize =
        FitOrthographicSize(sceneOrthographicSize_, designRatio, screenRatio, minOrthoSize);
    if (UICamera) {
        UICamera->orthographicSize = GameCamera->orthographicSize;
    }
    startOrthographicSize = GameCamera->orthographicSize;
}

void CameraController::EndCam(std::function<void()> onComplete) {
    if (camEndSize <= 0) {
        return;
    }
    // The callback hangs on this move alone, so it also runs when no game camera is set. The size
    // tween below runs beside it for the same time.
    auto move = engine::Tweens::LocalMoveY(transform(), camEndY, kEndMoveSeconds);
    if (onComplete) {
        move.OnComplete([done = std::move(onComplete)] { done(); });
    }
    if (engine::Camera* camera = GameCamera) {
        engine::Tweens::To(
            camera, [camera] { return camera->orthographicSize; },
            [camera](float size) { camera->orthographicSize = size; }, camEndSize, kEndMoveSeconds);
    }
}

void CameraController::Shake() {
    if (anim) {
        anim->Play("Shake", 0, 0);
    } else {
        engine::Log::Error("CameraController on '{0}': field 'anim' is not set, no shake",
                           gameObject()->name());
    }
}

void CameraController::FollowTarget(engine::GameObject* target) {
    if (followScript) {
        // A null target clears the script's target instead of keeping the old one.
        followScript->Target = target ? target->transform() : nullptr;
    }
}

void CameraController::SetFollowOffset(const glm::vec3& v) {
    if (followScript) {
        followScript->Offset = v;
    }
}

void CameraController::ChangeCameraAngle(const glm::vec3& v) {
    engine::Tweens::LocalRotate(transform(), v, kAngleSeconds);
}

} // namespace game
