#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Told when a pointer comes over its object or one of its children.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

} // namespace engine
