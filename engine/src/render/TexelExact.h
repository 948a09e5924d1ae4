#pragma once

#include "engine/render/Vertex.h"

#include <span>

namespace engine {

// Whether every quad of a run (upright quads handed over from their top-left, indices b, b+1,
// b+2, b, b+2, b+3, as DrawList::DrawRun copies them) is drawn texel for pixel: corners on whole
// pixels and a uv box as many texels wide and high as the quad has pixels, starting on a texel's
// edge, not mirrored. Such a quad samples every pixel at a texel's centre, where linear and
// nearest filtering give the same colour; llvmpipe fills with nearest sampling in about 60% of
// the time (a backdrop baked at the screen's size, a button baked at its size).
bool DrawnTexelForPixel(std::span<const Vertex> vertices, std::span<const int> indices, int textureWidth,
                        int textureHeight);

} // namespace engine
