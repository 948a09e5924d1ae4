#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/IntRect.h"
#include "engine/render/Ray.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace engine {

class DrawList;

// What a camera does to its viewport before drawing.
enum class CameraClearFlags {
    SolidColor, // fill with backgroundColor
    Depth,      // keep the colour of cameras drawn before (there is no depth buffer to clear)
    Nothing,
};
const EnumInfo& EnumNames(CameraClearFlags);

// Looks along its transform's forward (+z) with up its transform's up. World units: y up.
//
// Screen coordinates are pixels with the origin at the bottom-left of the screen (Screen::width()
// x Screen::height()), as pointer positions are given; z of a screen point is the distance in
// front of the camera along its forward axis. Viewport coordinates are 0..1 over the camera's rect.
// Target pixels (what DrawList takes) have the origin at the top-left, y down.
class Camera : public Component {
public:
    // Called while the camera renders, after its renderers are collected, with the camera's draw
    // list: canvases and other sources add their triangles (sorted with the renderers by SortKey).
    using DrawPass = std::function<void(const Camera&, DrawList&)>;

    bool orthographic = true;
    float orthographicSize = 5.0f; // half the visible height, world units
    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f; // cameras draw in increasing depth
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = Color::FromHex(0x314D79, 0.0f);
    int cullingMask = -1;                   // bit n set: objects on layer n are drawn
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f}; // viewport x, y, width, height in 0..1, from bottom-left

    Camera();
    ~Camera() override;
    bool IsEnableable() const override { return true; }
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* main();
    // Enabled cameras of live objects by depth (equal depths in load order).
    static std::vector<Camera*> allCameras();

    // Width over height of the viewport on the screen.
    float aspect() const;
    // The viewport in screen pixels (origin bottom-left): x, y, width, height.
    glm::vec4 pixelRect() const;
    // The viewport in target pixels of a target of the given size (origin top-left).
    IntRect TargetRect(glm::ivec2 targetSize) const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the camera through the screen point: for an orthographic camera the ray starts on the
    // near plane and runs along forward; for a perspective one it starts at the camera.
    Ray ScreenPointToRay(const glm::vec3& screen) const;

    // A world point in target pixels of a target of the given size (x, y; z = the point's distance
    // in front of the camera along forward).
    glm::vec3 WorldToTargetPoint(const glm::vec3& world, glm::ivec2 targetSize) const;
    // The same for a point already in camera space (see worldToCameraMatrix): renderers transform
    // many points with one matrix.
    glm::vec3 CameraToTargetPoint(const glm::vec3& cameraPoint, glm::ivec2 targetSize) const;
    // CameraToTargetPoint as one affine matrix, which only an orthographic camera has: renderers
    // then take points from their own space to target pixels with a single product.
    std::optional<glm::mat4> CameraToTargetMatrix(glm::ivec2 targetSize) const;

    // World to camera space: x right, y up, z forward (distance in front of the camera).
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;

    int AddDrawPass(DrawPass pass);
    void RemoveDrawPass(int id);
    void RunDrawPasses(DrawList& list) const;
    // The size of the target the camera last drew into (the screen before its first frame).
    glm::ivec2 targetSize() const;
    void SetTargetSize(glm::ivec2 size) { targetSize_ = size; }

private:
    // Camera space to viewport (x, y in 0..1, z kept) and back, for the given viewport aspect.
    glm::vec3 CameraToViewport(const glm::vec3& cameraPoint, float viewportAspect) const;
    glm::vec3 ViewportToCamera(const glm::vec3& viewport, float viewportAspect) const;
    glm::vec2 ScreenSize() const;

    struct Pass {
        int id;
        DrawPass draw;
    };
    std::vector<Pass> passes_;
    int nextPassId_ = 1;
    glm::ivec2 targetSize_{0};
    // Creation order: the enabled cameras are kept in it, as the world lists its components.
    uint64_t order_ = 0;
};

} // namespace engine
