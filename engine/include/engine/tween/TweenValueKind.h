#pragma once

#include <cstdint>

namespace engine {

// What a tween animates, packed in up to four floats. Quaternion values are interpolated
// spherically (shortest way), everything else component by component.
enum class TweenValueKind : uint8_t { None, Float, Vector2, Vector3, Vector4, Quaternion, Color };

} // namespace engine
