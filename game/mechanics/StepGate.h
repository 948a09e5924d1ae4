#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include "game/stage/TypePlayBase.h"

#include <vector>

namespace game {

// Opens a level's next step once several earlier ones are done, in any order: when every piece
// of `pieces` is done it switches `lstEnable` on and `lstDisable` off, once. (A single piece opens
// the next step with its own lists; this is for "both of these first".)
class StepGate : public engine::Behaviour {
public:
    std::vector<engine::Ref<TypePlayBase>> pieces;
    std::vector<engine::Ref<engine::GameObject>> lstEnable;
    std::vector<engine::Ref<engine::GameObject>> lstDisable;
    bool isOpen = false;

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;

private:
    bool AllDone() const;
};

} // namespace game
