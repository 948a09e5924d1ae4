#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Told each frame the pointer moves during a drag; having it makes an object the drag's receiver.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
