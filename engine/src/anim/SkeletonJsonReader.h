#pragma once

#include "engine/anim/SkeletonData.h"

#include <string_view>

namespace engine {

// Fills `data` from skeleton JSON text (format: docs/skeleton-format.md). Bad data is reported
// with data.source, the object and the field, and skipped or replaced by a default. Returns false,
// reported, only when the text is not JSON. Image paths are prefixed with `imageFolder` unless it
// is empty.
bool ReadSkeletonJson(SkeletonData& data, std::string_view text, std::string_view imageFolder);

} // namespace engine
