#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Told when a pointer leaves its object and its children.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

} // namespace engine
