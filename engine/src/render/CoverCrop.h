#pragma once

#include "engine/render/Vertex.h"

#include <vector>

namespace engine {

// The parts of an upright quad (corners top-left, top-right, bottom-right, bottom-left, one
// colour, uv following its sides) that lie outside the box [lo, hi), as up to four quads in the
// same corner order with their uv interpolated, appended to out: the band above the box, the band
// below it and the parts left and right of it. All coordinates are whole pixels, so the parts meet
// without a gap or a doubled row on either renderer. Returns how many were appended.
int QuadOutsideBox(const Vertex quad[4], glm::vec2 lo, glm::vec2 hi, std::vector<Vertex>& out);

} // namespace engine
