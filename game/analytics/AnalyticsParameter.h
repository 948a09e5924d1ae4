#pragma once

#include "engine/services/EventParameter.h"

namespace game {

// One named parameter of an analytics event: text, 64-bit integer or double.
using AnalyticsParameter = engine::EventParameter;

} // namespace game
