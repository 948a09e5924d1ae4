#pragma once

namespace engine {

// Where a submission goes in the draw order. Lower layer draws first; within a layer, lower order
// draws first; with equal layer and order, the farther submission (larger depth) draws first, so a
// nearer one covers it. Equal keys draw in submission order.
struct SortKey {
    int layer = 0;      // sorting layer value (the layer's index in the project's layer list)
    int order = 0;      // order in layer
    float depth = 0.0f; // distance from the camera, any unit; larger is farther
};

} // namespace engine
