#pragma once

#include "engine/app/DesignSpace.h"

namespace engine::test {

// While it lives, the design space of the sample scenes and the tests written for them: a
// 1080 x 1920 portrait screen with 192 design pixels a world unit (a camera of orthographic size 5
// shows 10 units over the 1920 pixels). What was set before comes back when it goes.
class PortraitDesign {
public:
    static constexpr float kWidth = 1080.0f;
    static constexpr float kHeight = 1920.0f;
    static constexpr float kPixelsPerUnit = 192.0f;

    PortraitDesign() : size_(DesignSpace::size()), pixelsPerUnit_(DesignSpace::pixelsPerUnit()) {
        DesignSpace::Set({kWidth, kHeight}, kPixelsPerUnit);
    }
    ~PortraitDesign() { DesignSpace::Set(size_, pixelsPerUnit_); }
    PortraitDesign(const PortraitDesign&) = delete;
    PortraitDesign& operator=(const PortraitDesign&) = delete;

private:
    glm::vec2 size_;
    float pixelsPerUnit_;
};

} // namespace engine::test
