#pragma once

#include "engine/app/FrameRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

#include <glm/vec2.hpp>

#include <functional>
#include <span>
#include <vector>

namespace engine {

class Camera;

// Draws the current World: every enabled camera in increasing depth clears its viewport as its
// clear flags say, then draws the enabled renderers on layers in its culling mask whose bounds
// touch its view, together with its draw passes, sorted by SortKey. Overlay passes (screen-space
// interface) draw last, over every camera, in target pixels. Without a camera only the target is
// cleared (black) and the overlays drawn.
class SceneRenderer : public FrameRenderer {
public:
    using OverlayPass = std::function<void(DrawList&, glm::ivec2 targetSize)>;
    struct Stats {
        int cameras = 0;
        int renderersDrawn = 0;
        int renderersCulled = 0;
        int drawCalls = 0;
        int triangles = 0;
    };

    void Render(RenderDevice& device) override;

    int AddOverlayPass(OverlayPass pass);
    void RemoveOverlayPass(int id);

    const Stats& lastStats() const { return stats_; }

private:
    void RenderCamera(RenderDevice& device, Camera& camera, glm::ivec2 targetSize,
                      std::span<const glm::vec4> coveredLater);
    void ClearViewport(RenderDevice& device, const Camera& camera, glm::ivec2 targetSize);
    static bool Visible(const Renderer::DrawContext& context, const IntRect& view, const Renderer& renderer);

    struct Overlay {
        int id;
        OverlayPass draw;
    };
    DrawList list_;
    std::vector<Renderer*> renderers_; // the camera's renderers this frame
    DrawList overlayList_; // made before the cameras draw: its opaque rectangles hide what is under them
    std::vector<Overlay> overlays_;
    int nextOverlayId_ = 1;
    Stats stats_;
};

} // namespace engine
