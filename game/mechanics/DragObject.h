#pragma once

#include "engine/core/Behaviour.h"

#include <glm/vec3.hpp>

namespace game {

// Free dragging with the finger, held `numY` above it; on release the object snaps back to where
// it started, or stays where it was dropped with isDragAndDrop. Draws above the others while held.
class DragObject : public engine::Behaviour {
public:
    glm::vec3 offset{0};
    glm::vec3 startPos{0};
    bool isDragging = false;
    bool isDragAndDrop = false;
    int startSortingOrder = 0;
    bool isStop = false;
    float numY = 1.0f;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

private:
    bool Ignored() const;
};

} // namespace game
