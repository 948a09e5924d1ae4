#pragma once

namespace engine {

// The size of the game's screen in pixels (the drawable, or --size when headless).
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
};

} // namespace engine
