#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <vector>

namespace game {

// A level's scene event for the end of a stroke: raised by the line drawer when the finger is
// lifted, after the markers have seen the whole stroke and before the stroke is judged (a judged
// stroke may clear the markers' flags). Levels bind their connect-the-points checks
// (ActionPoints.CheckPoint) to `onDrawEnd`. Only enabled components on active objects hear it.
class DrawEndEvent : public engine::Behaviour {
public:
    engine::Event onDrawEnd;

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Invokes every listening component's event, in the order they were enabled. Components
    // enabled or disabled by one of the calls take part from the next stroke on.
    static void RaiseAll();

private:
    static inline std::vector<DrawEndEvent*> listening_;
};

} // namespace game
