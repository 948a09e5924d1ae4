#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawContext.h"

#include <glm/vec2.hpp>

namespace engine::test {

// A canvas drawn on a headless device over black, as the frame draws it, and read back. Screen
// points are y up: the pixel of screen point (x, y) is pixels.At(x, screenSize.y - 1 - y).
struct CanvasCapture {
    PixelBuffer pixels;
    DrawList::Stats stats;

    // `glyphs` null: no text is drawn. The target is the device's whole window.
    static CanvasCapture Take(Canvas& canvas, RenderDevice& device, GlyphAtlas* glyphs,
                              glm::vec2 screenSize) {
        device.Clear({0, 0, 0, 255});
        DrawList list;
        UiDrawContext context;
        context.device = &device;
        context.list = &list;
        context.glyphs = glyphs;
        context.screenSize = screenSize;
        context.targetSize = glm::vec2(device.TargetSize());
        canvas.Draw(context);
        CanvasCapture capture;
        capture.stats = list.Flush(device);
        capture.pixels = device.ReadPixels();
        return capture;
    }
};

} // namespace engine::test
