#pragma once

#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

// One pointer (a finger, or the mouse as finger 0) as the event system sees it. Positions are
// screen pixels, origin bottom-left, y up. Object fields read as empty once their object is gone.
struct PointerEventData {
    int pointerId = 0;
    int button = 0; // 0: the primary (left) button; every finger is button 0
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f}; // movement since the last frame
    glm::vec2 pressPosition{0.0f};
    Ref<GameObject> pointerCurrentRaycast; // the topmost UI object under the pointer
    Ref<GameObject> pointerEnter;          // the object the pointer is over (enter/exit)
    Ref<GameObject> pointerPress;          // the object that handled the press (or would take the click)
    Ref<GameObject> rawPointerPress;       // the object hit when the press began
    Ref<GameObject> pointerDrag;           // the object that receives the drag
    bool dragging = false;
    // A click follows when the press ends over pointerPress; a drag handed to another object ends it.
    bool eligibleForClick = false;
    // IInitializePotentialDragHandler may clear it to start dragging on the first movement.
    bool useDragThreshold = true;
};

} // namespace engine
