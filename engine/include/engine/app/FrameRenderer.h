#pragma once

namespace engine {

class RenderDevice;

// Draws one frame of the live scenes into the device (cameras, renderers, UI).
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void Render(RenderDevice& device) = 0;
};

} // namespace engine
