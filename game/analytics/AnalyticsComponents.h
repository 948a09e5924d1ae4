#pragma once

namespace game {

// Registers the analytics and attribution controllers.
void RegisterAnalyticsComponents();

} // namespace game
