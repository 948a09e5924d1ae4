#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A component that is told when a press begins on its object (or a child without a handler).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

} // namespace engine
