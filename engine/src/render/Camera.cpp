/*
 * Converts points between world, camera, viewport, screen and render target, and keeps the list of
 * enabled cameras. Camera space has +z forward, and the conversions carry that depth along in z so
 * that a point can be taken back. World points pass through camera space to the viewport, where
 * rect's area runs from 0 to 1, and then to pixels. Screen pixels count y from the bottom, target
 * pixels from the top. The enable hooks keep the list sorted by order_, which main and allCameras
 * rely on.
 */
#include "engine/render/Camera.h"

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

// Keeps a perspective division finite for points on the camera plane.
float SafeDepth(float z) {
    constexpr float kMin = 1e-6f;
    if (std::fabs(z) < kMin) {
        // Keeps the sign, so a point just behind the camera stays behind it; exactly zero counts
        // as in front.
        return z < 0 ? -kMin : kMin;
    }
    return z;
}

float SafeAspect(float width, float height) {
    // An empty or negative area counts as square, which avoids a division by zero.
    return height > 0 && width > 0 ? width / height : 1.0f;
}

} // namespace

const EnumInfo& EnumNames(CameraClearFlags) {
    static const EnumInfo info{{{"SolidColor", 0}, {"Depth", 1}, {"Nothing", 2}}};
    return info;
}

void Camera::Reflect(FieldVisitor& v) {
    v.Field("clearFlags", clearFlags);
    v.Field("backgroundColor", backgroundColor);
    v.Field("cullingMask", cullingMask);
    v.Field("orthographic", orthographic);
    v.Field("orthographicSize", orthographicSize);
    v.Field("fieldOfView", fieldOfView);
    v.Field("nearClipPlane", nearClipPlane);
    v.Field("farClipPlane", farClipPlane);
    v.Field("rect", rect);
    v.Field("depth", depth);
}

namespace {

// Atomic: cameras of a template built ahead are made on a worker thread.
std::atomic<uint64_t> nextCameraOrder{0};

// The enabled cameras in creation order, kept by their enable hooks: Camera::main() is asked many
// times a frame, and looking through every component of the world for cameras each time cost a
// headless level play a tenth of its time.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Forget(Camera* camera) {
    // Does nothing for a camera not in the list, so the destructor may follow OnDisable.
    std::erase(EnabledCameras(), camera);
}

std::vector<Camera*> LiveCameras() {
    std::vector<Camera*> out;
    for (Camera* camera : EnabledCameras()) {
        // Being in the list is not taken as enough; the camera's state is asked again at the time
        // of the call.
        if (camera->isActiveAndEnabled()) {
            out.push_back(camera);
        }
    }
    return out;
}

} // namespace

// The number is taken at construction and kept, so enabling a camera again does not change its
// rank.
Camera::Camera() : order_(nextCameraOrder++) {}

Camera::~Camera() {
    Forget(this);
}

void Camera::OnEnable() {
    auto& cameras = EnabledCameras();
    // A second entry would make allCameras return the camera twice.
    if (std::find(cameras.begin(), cameras.end(), this) != cameras.end()) {
        return;
    }
    // Inserts by creation number, not at the end: with 1, 2 and 5 listed, camera 3 goes before 5.
    auto at = std::upper_bound(cameras.begin(), cameras.end(), order_,
                               [](uint64_t order, const Camera* c) { return order < c->order_; });
    cameras.insert(at, this);
}

void Camera::OnDisable() {
    Forget(this);
}

std::vector<Camera*> Camera::allCameras() {
    if (!World::HasCurrent()) {
        return {};
    }
    std::vector<Camera*> cameras = LiveCameras();
    // The sort must be stable so that equal depths stay in creation order: depths 0, -1, 0 for A,
    // B, C give B, A, C.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Camera* Camera::main() {
    if (!World::HasCurrent()) {
        return nullptr;
    }
    Camera* first = nullptr;
    for (Camera* camera : EnabledCameras()) {
        if (!camera->isActiveAndEnabled()) {
            continue;
        }
        if (camera->gameObject()->CompareTag("MainCamera")) {
            return camera;
        }
        // Remembers the oldest live camera, used when none has the tag. A tagged one found later
        // still wins.
        first = first ? first : camera;
    }
    return first;
}

glm::vec2 Camera::ScreenSize() const {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float Camera::aspect() const {
    // Uses the screen's size, not targetSize_; the target functions take their size as an argument
    // instead.
    glm::vec2 screen = ScreenSize();
    return SafeAspect(rect.z * screen.x, rect.w * screen.y);
}

glm::vec4 Camera::pixelRect() const {
    glm::vec2 screen = ScreenSize();
    return {rect.x * screen.x, rect.y * screen.y, rect.z * screen.x, rect.w * screen.y};
}

IntRect Camera::TargetRect(glm::ivec2 targetSize) const {
    auto w = static_cast<float>(targetSize.x);
    auto h = static_cast<float>(targetSize.y);
    // Edges are rounded, not widths, so that neighbouring rects meet without a gap or overlap. On
    // a target 101 wide, halves at 0 and 0.5 both round the shared edge 50.5 to 51 and become 51
    // and 50 wide.
    int left = static_cast<int>(std::lround(std::clamp(rect.x, 0.0f, 1.0f) * w));
    int right = static_cast<int>(std::lround(std::clamp(rect.x + rect.z, 0.0f, 1.0f) * w));
    int bottom = static_cast<int>(std::lround(std::clamp(rect.y, 0.0f, 1.0f) * h));
    int top = static_cast<int>(std::lround(std::clamp(rect.y + rect.w, 0.0f, 1.0f) * h));
    // Turns y over to count from the top: the upper half of a target 100 high starts at 0.
    return {left, targetSize.y - top, right - left, top - bottom};
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    if (!t) {
        return glm::mat4(1.0f);
    }
    // Scale does not change what a camera sees.
    return glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    return glm::inverse(cameraToWorldMatrix());
}

glm::vec3 Camera::CameraToViewport(const glm::vec3& c, float viewportAspect) const {
    // Half the height seen at the point's own depth. With a 90 degree field of view, depth 10
    // gives 10, so a point at y 5 lands at (5 / 10 + 1) / 2 = 0.75.
    float halfHeight =
        orthographic ? orthographicSize : SafeDepth(c.z) * std::tan(glm::radians(fieldOfView) * 0.5f);
    float halfWidth = halfHeight * viewportAspect;
    // Reached with a zero orthographicSize or field of view; the division below would fail, so the
    // centre is given.
    if (halfHeight == 0.0f) {
        return {0.5f, 0.5f, c.z};
    }
    return {(c.x / halfWidth + 1.0f) * 0.5f, (c.y / halfHeight + 1.0f) * 0.5f, c.z};
}

glm::vec3 Camera::ViewportToCamera(const glm::vec3& v, float viewportAspect) const {
    // The inverse of CameraToViewport. Depth is multiplied here, not divided by, so it needs no
    // SafeDepth; in perspective, depth 0 takes every viewport point to the camera's position.
    float halfHeight = orthographic ? orthographicSize : v.z * std::tan(glm::radians(fieldOfView) * 0.5f);
    float halfWidth = halfHeight * viewportAspect;
    return {(v.x * 2.0f - 1.0f) * halfWidth, (v.y * 2.0f - 1.0f) * halfHeight, v.z};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec3 c = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.0f));
    return CameraToViewport(c, aspect());
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    glm::vec3 c = ViewportToCamera(viewport, aspect());
    return glm::vec3(cameraToWorldMatrix() * glm::vec4(c, 1.0f));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    glm::vec4 r = pixelRect();
    // A viewport without width or height has no inverse, so that coordinate becomes 0.
    float vx = r.z != 0 ? (screen.x - r.x) / r.z : 0.0f;
    float vy = r.w != 0 ? (screen.y - r.y) / r.w : 0.0f;
    return {vx, vy, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    glm::vec4 r = pixelRect();
    return {r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    const Transform* t = transform();
    glm::vec3 forward = t ? t->forward() : glm::vec3(0, 0, 1);
    if (orthographic) {
        // Orthographic rays are parallel: the pixel moves the origin across the near plane and the
        // direction stays the same.
        return {ScreenToWorldPoint({screen.x, screen.y, nearClipPlane}), glm::normalize(forward)};
    }
    glm::vec3 origin = t ? t->position() : glm::vec3(0.0f);
    // Depth 1 serves only to find the direction. It must not be 0, where the point would equal the
    // origin and leave nothing to normalize.
    glm::vec3 through = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    return {origin, glm::normalize(through - origin)};
}

glm::vec3 Camera::WorldToTargetPoint(const glm::vec3& world, glm::ivec2 size) const {
    return CameraToTargetPoint(glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.0f)), size);
}

glm::vec3 Camera::CameraToTargetPoint(const glm::vec3& c, glm::ivec2 size) const {
    auto w = static_cast<float>(size.x);
    auto h = static_cast<float>(size.y);
    // The aspect comes from the given size, so a target shaped unlike the screen is not stretched.
    glm::vec3 v = CameraToViewport(c, SafeAspect(rect.z * w, rect.w * h));
    float x = (rect.x + v.x * rect.z) * w;
    float yUp = (rect.y + v.y * rect.w) * h;
    return {x, h - yUp, v.z};
}

std::optional<glm::mat4> Camera::CameraToTargetMatrix(glm::ivec2 size) const {
    // Perspective divides by each point's depth, which one affine matrix cannot express; callers
    // then have to convert point by point.
    if (!orthographic) {
        return std::nullopt;
    }
    auto w = static_cast<float>(size.x);
    auto h = static_cast<float>(size.y);
    glm::mat4 m(1.0f);
    // A camera that sees no height puts every point at its viewport's centre.
    const float halfHeight = orthographicSize;
    const float halfWidth = halfHeight * SafeAspect(rect.z * w, rect.w * h);
    // Pixels per unit, agreeing with CameraToTargetPoint. For a full rect on 200 by 100 with
    // orthographicSize 5, both scales are 10, y negated, and the centre is (100, 50), so (1, 1)
    // goes to (110, 40).
    m[0][0] = halfHeight != 0.0f ? rect.z * w * 0.5f / halfWidth : 0.0f;
    m[1][1] = halfHeight != 0.0f ? -rect.w * h * 0.5f / halfHeight : 0.0f;
    m[3][0] = (rect.x + rect.z * 0.5f) * w;
    m[3][1] = h - (rect.y + rect.w * 0.5f) * h;
    return m;
}

int Camera::AddDrawPass(DrawPass pass) {
    // Numbers count up and are not handed out again after a removal, so an old id cannot remove a
    // newer pass.
    int id = nextPassId_++;
    passes_.push_back({id, std::move(pass)});
    return id;
}

void Camera::RemoveDrawPass(int id) {
    std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
}

void Camera::RunDrawPasses(DrawList& list) const {
    // A pass may add or remove passes: run a copy.
    std::vector<Pass> passes = passes_;
    // Through the copy, a pass removed during the run is still called this time, and one added
    // waits for the next run.
    for (const Pass& pass : passes) {
        if (pass.draw) {
            pass.draw(*this, list);
        }
    }
}

glm::ivec2 Camera::targetSize() const {
    // Both sides must be positive for the set size to count; otherwise the screen's size is used.
    if (targetSize_.x > 0 && targetSize_.y > 0) {
        return targetSize_;
    }
    return {Screen::width(), Screen::height()};
}

} // namespace engine
