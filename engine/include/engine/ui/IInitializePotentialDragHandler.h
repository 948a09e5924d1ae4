#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Told when a press begins that may become its drag (before the threshold is reached).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
