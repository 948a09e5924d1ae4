#include "engine/render/Vertex.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// Colours become bytes rounded to nearest, halves up, clamped to 0..255.
TEST(Vertex, ColorBytesRoundClampAndTakeNotANumberAsZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float in;
        uint8_t out;
    };
    const Case cases[] = {
        {0.0f, 0},       {1.0f, 255},     {0.5f, 128}, // 127.5: a half goes up
        {0.6f / 255, 1}, {0.4f / 255, 0}, {254.6f / 255, 255}, {100.4f / 255, 100}, {-0.3f, 0},
        {1.7f, 255},     {nan, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Vertex::ColorBytes({c.in, 0, 0, 1}).r, c.out) << c.in;
        EXPECT_EQ(Vertex::ColorBytes({0, 0, 0, c.in}).a, c.out) << c.in;
    }
}

} // namespace
} // namespace engine
