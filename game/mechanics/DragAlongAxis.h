#pragma once

#include "engine/core/Behaviour.h"

#include <glm/vec3.hpp>

namespace game {

// Dragging along one world axis (0: x, 1: y), optionally within [min, max]. An object placed
// outside its range never moves.
class DragAlongAxis : public engine::Behaviour {
public:
    glm::vec3 _dragStartPosition{0};
    glm::vec3 _dragCurrentPosition{0};
    bool isLimit = false;

    void OnMouseDown() override;
    void OnMouseDrag() override;

protected:
    explicit DragAlongAxis(int axis) : axis_(axis) {}
    // When the level is over a drag does nothing; the pointer-down is always taken.
    virtual bool DownIgnored() const { return false; }
    virtual bool DragIgnored() const;
    virtual float Min() const = 0;
    virtual float Max() const = 0;

private:
    int axis_;
};

} // namespace game
