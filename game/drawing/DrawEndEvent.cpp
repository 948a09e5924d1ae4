#include "game/drawing/DrawEndEvent.h"

#include "engine/core/Ref.h"

#include <algorithm>

namespace game {

void DrawEndEvent::Reflect(engine::FieldVisitor& v) {
    v.Field("onDrawEnd", onDrawEnd);
}

void DrawEndEvent::OnEnable() {
    if (std::find(listening_.begin(), listening_.end(), this) == listening_.end()) {
        listening_.push_back(this);
    }
}

void DrawEndEvent::OnDisable() {
    std::erase(listening_, this);
}

void DrawEndEvent::OnDestroy() {
    std::erase(listening_, this);
}

void DrawEndEvent::RaiseAll() {
    // A call may end the level and destroy listeners: hold weak handles, not pointers.
    std::vector<engine::Ref<DrawEndEvent>> snapshot(listening_.begin(), listening_.end());
    for (const auto& listener : snapshot) {
        if (listener && listener->isActiveAndEnabled()) {
            listener->onDrawEnd.Invoke();
        }
    }
}

} // namespace game
