#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Ray.h"

#include "game/paths/ComplexPath.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <optional>

namespace game {

class CurvedLineRenderer;

// Draws a smooth curve with the finger on the plane z = 0. Level data calls UpdateDraw once per
// frame while a drawing gesture lasts: the first call starts a line at startPos; every frame in
// which the first touch moves, its screen ray is cast onto the plane, the marker (pathMaker)
// follows the hit point and, while drawing is allowed, the line's live tail follows it. The tail
// is committed as a point of the curve once smoothFactor seconds have passed since the last
// commit and it lies at least minimumGap from the last committed point; the renderer then rebuilds
// the smoothed curve and the next frame starts a new tail. With no touch at all the last ray is
// used again (the tail keeps up with a camera that moves under a still finger).
class CurveLineDrawer : public engine::Behaviour {
public:
    // A plane as normal and distance from the origin along it.
    struct Plane {
        glm::vec3 normal{0.0f, 0.0f, 1.0f};
        float distance = 0.0f;
        // The distance along the ray to the plane; nothing when the ray runs parallel to it.
        std::optional<float> Raycast(const engine::Ray& ray) const;
    };

    // The static state of a run, as a fresh process starts it.
    struct RunState {
        // Added to every hit point; its z is the depth every drawn vertex is forced to.
        glm::vec3 DrawPointOffset{0.0f, 0.0f, 0.0f};

        bool operator==(const RunState&) const = default;
    };
    static const RunState& runState() { return run_; }
    static void ResetRunState() { run_ = RunState{}; }

private:
    static RunState run_;

public:
    static inline glm::vec3& DrawPointOffset = run_.DrawPointOffset;

    engine::Ref<CurvedLineRenderer> curveLineRenderer;
    // The camera whose screen rays are cast (the main camera when not set).
    engine::Ref<engine::Camera> drawCamera;
    // Minimum seconds (scaled game time) between two committed points.
    float smoothFactor = 0.1f;
    // Minimum world distance between two committed points.
    float minimumGap = 0.1f;
    float lastUpdateTime = 0.0f;
    glm::vec3 lastSavedPoint{0.0f};
    glm::vec3 hitPoint{0.0f};
    engine::Ray ray;
    float enter = 0.0f;
    Plane plane;
    bool isNewPoint = false;
    bool isAbleToDraw = false;
    glm::vec3 startPos{0.0f};
    // A marker moved under the finger every sampled frame.
    engine::Ref<engine::GameObject> pathMaker;
    // Raised by FinishDrawing with the finished line's path.
    std::function<void(const ComplexPath&)> OnFinishDrawing;
    bool IsDrawing = false;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;

    void SetUp(const glm::vec3& start) { startPos = start; }
    void SetDrawValid(bool isValid) { isAbleToDraw = isValid; }
    void UpdateDraw();
    // Commits the live tail (the finger's last point is kept), rebuilds the line and raises
    // OnFinishDrawing with its path. Nothing happens when no line is being drawn. The line stays
    // until ClearAll.
    void FinishDrawing();
    void ClearAll();

    // The plane point (without DrawPointOffset) under a screen point; nothing when the camera's
    // ray misses the plane or there is no camera.
    std::optional<glm::vec3> PlanePoint(glm::vec2 screen) const;

private:
    engine::Camera* DrawCamera() const;
    bool CastRay();
    void Commit();

    bool reportedMissingRenderer_ = false;
};

inline CurveLineDrawer::RunState CurveLineDrawer::run_{};

} // namespace game
