#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Told when a press begins and ends on its object (and was not handed to a drag elsewhere).
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

} // namespace engine
