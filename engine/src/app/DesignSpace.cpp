/*
 * Keeps the design size and the pixels-per-unit scale, and changes them only together: both are
 * checked before either is stored, so a refused call leaves the earlier pair whole.
 */
#include "engine/app/DesignSpace.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

namespace {
// NaN and infinity fail isfinite; zero is refused because InputScript::Expand divides by the
// design size.
bool Usable(float v) {
    return std::isfinite(v) && v > 0.0f;
}
} // namespace

bool DesignSpace::Set(glm::vec2 size, float pixelsPerUnit) {
    if (!Usable(size.x) || !Usable(size.y)) {
        Log::Error("Design space: field 'designSize' needs a positive width and height, not {0} x {1}; "
                   "kept {2} x {3}",
                   size.x, size.y, size_.x, size_.y);
        return false;
    }
    if (!Usable(pixelsPerUnit)) {
        Log::Error("Design space: field 'pixelsPerUnit' needs a positive number, not {0}; kept {1}",
                   pixelsPerUnit, pixelsPerUnit_);
        return false;
    }
    size_ = size;
    pixelsPerUnit_ = pixelsPerUnit;
    return true;
}

void DesignSpace::Reset() {
    size_ = {kNeutralWidth, kNeutralHeight};
    pixelsPerUnit_ = kNeutralPixelsPerUnit;
}

} // namespace engine
