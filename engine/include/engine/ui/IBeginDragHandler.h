#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Told when a press on its object (or a child without a drag handler) has moved past the drag threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
