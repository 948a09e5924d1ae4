#pragma once

#include "game/paths/CurvedLineRenderer.h"

namespace game {

// The same curve line under a second name, for level data that uses it; see CurvedLineRenderer.
class CurveLineRenderer final : public CurvedLineRenderer {};

} // namespace game
