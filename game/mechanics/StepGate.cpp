#include "game/mechanics/StepGate.h"

#include "game/utility/Utility.h"

#include <algorithm>

namespace game {

void StepGate::Reflect(engine::FieldVisitor& v) {
    v.Field("pieces", pieces);
    v.Field("lstEnable", lstEnable);
    v.Field("lstDisable", lstDisable);
    v.Field("isOpen", isOpen);
}

bool StepGate::AllDone() const {
    // A piece that is gone can never be done: the gate stays shut rather than open by default.
    return !pieces.empty() && std::all_of(pieces.begin(), pieces.end(),
                                          [](const engine::Ref<TypePlayBase>& p) { return p && p->isDone; });
}

void StepGate::Update() {
    if (isOpen || !AllDone())
        return;
    isOpen = true;
    Utility::SetActiveAll(lstDisable, false);
    Utility::SetActiveAll(lstEnable, true);
}

} // namespace game
