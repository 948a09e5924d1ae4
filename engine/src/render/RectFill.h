#pragma once

#include "engine/render/Vertex.h"

#include <span>

struct SDL_Renderer;

namespace engine {

// Fills a run of opaque untextured geometry as rectangles when every quad of it is an upright
// rectangle of one colour, handed over corner by corner from its top-left as DrawList::DrawRun
// copies such quads (indices b, b+1, b+2, b, b+2, b+3). SDL 2.26's software renderer fills
// SDL_RenderFillRect with no blending as a plain memory fill, about twenty times faster than the
// same rectangle drawn as geometry, which it blends pixel by pixel. The float rectangle is the one
// SDL finds in the two triangles, so the same pixels are covered. Returns false, having drawn
// nothing, when the run is anything else.
bool FillUprightRects(SDL_Renderer* renderer, std::span<const Vertex> vertices, std::span<const int> indices);

} // namespace engine
