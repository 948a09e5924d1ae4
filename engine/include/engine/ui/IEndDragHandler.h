#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Told when the drag's pointer is released.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
