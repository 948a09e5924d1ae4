#pragma once

#include "engine/app/DesignSpace.h"

namespace engine {

// The size of the game's screen in pixels (the drawable, or --size when headless). Until a size is
// set, the screen is taken to be the design size; once set, a size of 0 (a minimised window) is
// kept as it is.
class Screen {
public:
    static int width() { return set_ ? width_ : static_cast<int>(DesignSpace::size().x); }
    static int height() { return set_ ? height_ : static_cast<int>(DesignSpace::size().y); }
    static void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
        set_ = true;
    }

private:
    static inline int width_ = 0;
    static inline int height_ = 0;
    static inline bool set_ = false;
};

} // namespace engine
