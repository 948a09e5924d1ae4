#include "game/mechanics/TapOnObject.h"

#include "game/stage/StageController.h"

namespace game {

void TapOnObject::Reflect(engine::FieldVisitor& v) {
    v.Field("lstEnable", lstEnable);
    v.Field("lstDisable", lstDisable);
}

void TapOnObject::OnMouseUpAsButton() {
    if (StageController::Instance && StageController::Instance->IsOver) {
        return;
    }
    for (auto& o : lstEnable)
        if (o)
            o->SetActive(true);
    for (auto& o : lstDisable)
        if (o)
            o->SetActive(false);
}

} // namespace game
