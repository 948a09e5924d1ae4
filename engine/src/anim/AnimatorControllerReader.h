#pragma once

#include "engine/anim/AnimatorController.h"

#include <string_view>

namespace engine {

// Fills `controller` from animator JSON (format: docs/skeleton-format.md, "Animator controllers").
// Bad data is reported with controller.source, the object and the field, and skipped or replaced
// by a default. Returns false, reported, only when the text is not JSON.
bool ReadAnimatorJson(AnimatorController& controller, std::string_view text);

} // namespace engine
