#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Told when a press that began on its object ends, wherever the pointer is then.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

} // namespace engine
