#pragma once

namespace engine {

// A rectangle of whole pixels: x, y is the top-left corner, y grows downwards.
struct IntRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const IntRect&) const = default;
};

} // namespace engine
