#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Clips the drawing of every element under this object to this object's rectangle (axis aligned
// on the screen), and stops pointer raycasts outside it. A scroll view's viewport has one.
class RectMask2D : public Behaviour {
public:
    void Reflect(FieldVisitor&) override {}
};

} // namespace engine
