#include "engine/render/SceneRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Vertex.h"

#include "render/AffinePoint.h"

#include <algorithm>

namespace engine {

namespace {

bool FullTarget(const IntRect& rect, glm::ivec2 targetSize) {
    return rect.x <= 0 && rect.y <= 0 && rect.x + rect.w >= targetSize.x && rect.y + rect.h >= targetSize.y;
}

// The box around a box's eight corners taken through an affine matrix: its centre's image, grown by
// what each half extent adds on each axis.
Bounds AffineImage(const glm::mat4& m, const Bounds& b) {
    const glm::vec3 centre = AffinePoint(m, b.center());
    const glm::vec3 half = b.extents();
    glm::vec3 reach(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        reach += glm::abs(glm::vec3(m[axis])) * half[axis];
    }
    return {centre - reach, centre + reach};
}

} // namespace

int SceneRenderer::AddOverlayPass(OverlayPass pass) {
    int id = nextOverlayId_++;
    overlays_.push_back({id, std::move(pass)});
    return id;
}

void SceneRenderer::RemoveOverlayPass(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

void SceneRenderer::Render(RenderDevice& device) {
    stats_ = {};
    glm::ivec2 targetSize = device.TargetSize();
    std::vector<Camera*> cameras = Camera::allCameras();
    if (cameras.empty()) {
        device.Clear({0, 0, 0, 255});
    }
    // The overlays draw over every camera: made first, their opaque rectangles (a screen's own
    // background) leave out what the cameras would draw under them.
    std::vector<Overlay> overlays = overlays_;
    for (const Overlay& overlay : overlays) {
        if (overlay.draw) {
            overlay.draw(overlayList_, targetSize);
        }
    }
    const std::vector<glm::vec4> covers = overlayList_.OpaqueCovers(targetSize);
    for (Camera* camera : cameras) {
        RenderCamera(device, *camera, targetSize, covers);
    }
    if (!overlayList_.empty()) {
        DrawList::Stats s = overlayList_.Flush(device);
        stats_.drawCalls += s.drawCalls;
        stats_.triangles += s.triangles;
    }
}

void SceneRenderer::ClearViewport(RenderDevice& device, const Camera& camera, glm::ivec2 targetSize) {
    if (camera.clearFlags != CameraClearFlags::SolidColor) {
        return;
    }
    IntRect rect = camera.TargetRect(targetSize);
    // The background is opaque whatever its alpha: nothing behind the first camera shows through.
    Color background = camera.backgroundColor;
    background.a = 1.0f;
    if (FullTarget(rect, targetSize)) {
        device.Clear(Vertex::ColorBytes(background));
        return;
    }
    auto x0 = static_cast<float>(rect.x);
    auto y0 = static_cast<float>(rect.y);
    auto x1 = static_cast<float>(rect.x + rect.w);
    auto y1 = static_cast<float>(rect.y + rect.h);
    DrawList clear;
    DrawState state{&device.whiteTexture(), BlendMode::Alpha, rect};
    clear.AddQuad({glm::vec2(x0, y0), glm::vec2(x1, y0), glm::vec2(x1, y1), glm::vec2(x0, y1)},
                  glm::vec2(0.0f), glm::vec2(1.0f), Vertex::ColorBytes(background), state, SortKey{});
    clear.Flush(device);
}

bool SceneRenderer::Visible(const Renderer::DrawContext& context, const IntRect& view,
                            const Renderer& renderer) {
    const Camera& camera = context.camera;
    Bounds b = renderer.bounds();
    // Culled only when every corner projects in front of the camera and the projected box misses
    // the viewport; anything else is left to the renderer.
    Bounds projected;
    if (context.worldToTarget) {
        projected = AffineImage(*context.worldToTarget, b);
    } else {
        projected = {glm::vec3(1e30f), glm::vec3(-1e30f)};
        for (int i = 0; i < 8; ++i) {
            glm::vec3 corner{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                             (i & 4) ? b.max.z : b.min.z};
            glm::vec3 p = context.ToTarget(corner);
            if (!camera.orthographic && p.z < camera.nearClipPlane) {
                return true;
            }
            projected.Encapsulate(p);
        }
    }
    if (projected.max.z < camera.nearClipPlane || projected.min.z > camera.farClipPlane) {
        return false;
    }
    return projected.max.x >= static_cast<float>(view.x) &&
           projected.min.x <= static_cast<float>(view.x + view.w) &&
           projected.max.y >= static_cast<float>(view.y) &&
           projected.min.y <= static_cast<float>(view.y + view.h);
}

void SceneRenderer::RenderCamera(RenderDevice& device, Camera& camera, glm::ivec2 targetSize,
                                 std::span<const glm::vec4> coveredLater) {
    ++stats_.cameras;
    camera.SetTargetSize(targetSize);
    ClearViewport(device, camera, targetSize);
    IntRect view = camera.TargetRect(targetSize);
    if (view.empty()) {
        return;
    }
    Renderer::DrawContext context{camera, device, targetSize,
                                  FullTarget(view, targetSize) ? std::nullopt : std::optional<IntRect>(view),
                                  camera.worldToCameraMatrix()};
    if (auto toTarget = camera.CameraToTargetMatrix(targetSize)) {
        context.worldToTarget = *toTarget * context.worldToCamera;
    }
    // The enabled renderers in load order, as FindObjectsOfType gives them, into a list kept from
    // frame to frame: a thousand sprites would otherwise grow a new one every frame.
    renderers_.clear();
    World::Current().ForEachComponent([this](Component* c) {
        if (c->isActiveAndEnabled()) {
            if (auto* renderer = dynamic_cast<Renderer*>(c)) {
                renderers_.push_back(renderer);
            }
        }
    });
    for (Renderer* renderer : renderers_) {
        int layer = renderer->gameObject()->layer();
        bool inMask = layer >= 0 && layer < 32 && (static_cast<uint32_t>(camera.cullingMask) >> layer) & 1u;
        if (!inMask) {
            continue;
        }
        if (!Visible(context, view, *renderer)) {
            ++stats_.renderersCulled;
            continue;
        }
        ++stats_.renderersDrawn;
        renderer->Draw(context, list_);
    }
    camera.RunDrawPasses(list_);
    DrawList::Stats s = list_.Flush(device, coveredLater);
    stats_.drawCalls += s.drawCalls;
    stats_.triangles += s.triangles;
}

} // namespace engine
