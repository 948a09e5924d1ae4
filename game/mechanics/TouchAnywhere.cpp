/*
 * Reacts once to the first press anywhere on the screen during live play, polling the input each
 * frame instead of relying on a collider.
 */
#include "game/mechanics/TouchAnywhere.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

#include "game/mechanics/TypePlay.h"
#include "game/utility/Utility.h"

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
    // A press on the interface returns before isTouched is set, so a later press can still count.
    if (const engine::EventSystem* events = engine::EventSystem::current();
        events && events->IsPointerOverGameObject(0)) {
        return;
    }
    isTouched = true;
    Utility::SetActiveAll(lstEnable, true);
    Utility::SetActiveAll(lstDisable, false);
}

} // namespace game
