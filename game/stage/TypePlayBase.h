#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// What the gameplay controller's win check reads of an interaction piece (`TypePlay` derives from
// it): whether the piece is complete. `isDone` only goes from false to true while the level lives.
class TypePlayBase : public engine::Behaviour {
public:
    bool isDone = false;
};

} // namespace game
