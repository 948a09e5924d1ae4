#pragma once

#include <cstdint>

namespace engine {

// How a looping tween repeats: Restart jumps back to the start value each pass; Yoyo plays every
// second pass backwards (easing mirrored in time), so an even number of passes ends at the start.
enum class LoopType : uint8_t { Restart, Yoyo };

} // namespace engine
