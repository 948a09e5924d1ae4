#pragma once

#include "engine/core/Ref.h"

#include "game/core/Singleton.h"
#include "game/stage/TransformFollowBase.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>

namespace engine {
class Animator;
class Camera;
class GameObject;
} // namespace engine

namespace game {

// Fits the game camera to the screen so the stage's design width stays visible, keeps the
// interface camera at the same size, and plays the result screen's camera move. It sits on the
// camera rig: "the camera's local y" and its angle are this object's transform. One per game
// scene; the camera is fitted once per scene load.
class CameraController : public Singleton<CameraController> {
public:
    engine::Ref<engine::Camera> GameCamera; // orthographic; its size in scene data is the design size
    engine::Ref<engine::Camera> UICamera;
    float minOrthoSize = 8;
    // The fitted size of the game camera (the game screen's reset puts it back).
    float startOrthographicSize = 0;

    // The fitted size for a stored size, a design ratio and a screen ratio (width / height):
    // stored × design / screen, never below minimum.
    static float FitOrthographicSize(float storedSize, float designRatio, float screenRatio, float minimum);

    // The result-screen move: local y to camEndY and the game camera's size to camEndSize over
    // 0.5 s, then onComplete. Nothing at all (onComplete included) when camEndSize is 0 or less.
    void EndCam(std::function<void()> onComplete);
    // Plays the animator's "Shake" state from its start on layer 0.
    void Shake();
    void FollowTarget(engine::GameObject* target);
    void SetFollowOffset(const glm::vec3& v);
    // Tweens the rig's local rotation to the Euler angles `v` (degrees) over 0.5 s.
    void ChangeCameraAngle(const glm::vec3& v);

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    // Fits again when the window changed size (a resize, full screen).
    void LateUpdate() override;

private:
    void FitToScreen();
    float sceneOrthographicSize_ = -1; // the game camera's size in scene data, before any fitting
    glm::ivec2 fittedScreen_{0, 0};

    float minPerspectiveFOV = 35;
    float maxPerspectiveFOV = 40;
    engine::Ref<engine::Animator> anim;
    engine::Ref<TransformFollowBase> followScript;
    float camEndY = 0;
    float camEndSize = 0;
};

} // namespace game
