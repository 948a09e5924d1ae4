#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"

#include <glm/vec2.hpp>

namespace game {

// A marker the drawn stroke must pass over (an object tagged "Point", with a 2D collider). While a
// stroke is in progress (DrawPhysicsLine::isDraw) the marker is flagged when the pointer goes down
// on it, enters it or is dragged across it; it never clears the flag itself.
//
// A marker on the stage is tested against the pointer's path through the main camera each frame
// (the segment from the last frame's position to this one, so a fast swipe cannot jump over it);
// a marker on a canvas also takes the event system's enter, down and drag events. Both run before
// the line drawer judges the stroke in LateUpdate.
class BrushLine : public engine::Behaviour,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerDownHandler,
                  public engine::IDragHandler {
public:
    bool isOn = false;

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;
    void OnDisable() override;

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

    // Whether the segment from `from` to `to` (world units) touches one of the object's enabled
    // 2D colliders: either end inside, or the segment crossing it.
    bool Touches(glm::vec2 from, glm::vec2 to) const;

private:
    void Touch();

    glm::vec2 previous_{0.0f};
    bool tracking_ = false; // previous_ is this pointer's position in the last frame
};

} // namespace game
