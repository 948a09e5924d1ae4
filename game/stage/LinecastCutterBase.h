#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// The sprite cutter of the game scene (`LinecastCutterBehaviour` derives from it). The gameplay
// controller only switches its scene object on or off, depending on whether the level cuts sprites.
class LinecastCutterBase : public engine::Behaviour {};

} // namespace game
