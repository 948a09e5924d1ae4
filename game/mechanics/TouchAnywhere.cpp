#include "game/mechanics/TouchAnywhere.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

#include "game/mechanics/TypePlay.h"

namespace game {

void TouchAnywhere::Reflect(engine::FieldVisitor& v) {
    v.Field("lstEnable", lstEnable);
    v.Field("lstDisable", lstDisable);
    v.Field("isTouched", isTouched);
}

void TouchAnywhere::Update() {
    if (isTouched || !engine::Input::GetMouseButtonDown(0) || !TypePlay::IsLive()) {
        return;
    }
    if (const engine::EventSystem* events = engine::EventSystem::current();
        events && events->IsPointerOverGameObject(0)) {
        return;
    }
    isTouched = true;
    for (auto& o : lstEnable)
        if (o)
            o->SetActive(true);
    for (auto& o : lstDisable)
        if (o)
            o->SetActive(false);
}

} // namespace game
