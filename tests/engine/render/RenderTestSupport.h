/*
 * Gives the render tests a headless device, small generated textures and a pixel comparison. In a
 * RenderTest, SetUp makes and clears the device, the test body adds geometry to list_, and
 * FlushAndRead draws that list and hands back the resulting pixels. The test parameter picks the
 * renderer, so one test body checks both.
 */
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace engine::test {

inline std::string ToString(glm::u8vec4 c) {
    std::ostringstream out;
    out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
    return out.str();
}

// Compares red, green and blue only, so a wrong alpha passes. The tolerance is inclusive: with 2,
// a channel of 200 matches 202 but not 203.
inline ::testing::AssertionResult PixelNear(const PixelBuffer& pixels, int x, int y, glm::u8vec4 expected,
                                            int tolerance = 2) {
    const glm::u8vec4 got = pixels.At(x, y);
    for (int i = 0; i < 3; ++i) {
        if (std::abs(int(got[i]) - int(expected[i])) > tolerance) {
            return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << ToString(got)
                                                 << ", expected " << ToString(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

inline std::unique_ptr<RenderDevice> MakeHeadless(bool software, int width = 256, int height = 256) {
    RenderDevice::Config config;
    config.headless = true;
    config.width = width;
    config.height = height;
    config.forceSoftware = software;
    return RenderDevice::Create(config);
}

inline std::unique_ptr<Texture> SolidTexture(RenderDevice& device, glm::u8vec4 color, int size = 4) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < size * size; ++i) {
        rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
    }
    return Texture::FromPixels(device, size, size, rgba, "solid");
}

// One colour per quadrant: top-left, top-right, bottom-left, bottom-right.
constexpr glm::u8vec4 kQuadrantColors[4] = {
    {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};

// The index is row times two plus column: u 0.75, v 0.25 gives 0 + 1, the top-right colour.
// Exactly 0.5 counts as right or bottom.
inline glm::u8vec4 QuadrantAt(float u, float v) {
    return kQuadrantColors[(v < 0.5f ? 0 : 2) + (u < 0.5f ? 0 : 1)];
}

inline std::unique_ptr<Texture> QuadrantTexture(RenderDevice& device, int size = 64) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at texel centres, so the split falls between texels: at size 64, x = 31
            // gives 0.492 (left) and x = 32 gives 0.508 (right).
            const glm::u8vec4 c = QuadrantAt((x + 0.5f) / size, (y + 0.5f) / size);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return Texture::FromPixels(device, size, size, rgba, "quadrants");
}

// The corners go round the rectangle from top-left, with y running down, not row by row.
inline std::array<glm::vec2, 4> RectCorners(float x, float y, float w, float h) {
    return {glm::vec2(x, y), glm::vec2(x + w, y), glm::vec2(x + w, y + h), glm::vec2(x, y + h)};
}

// Pixel tests run on both renderers: the accelerated one, and the software fallback.
class RenderTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        device_ = MakeHeadless(GetParam());
        ASSERT_NE(device_, nullptr);
        device_->Clear(kBackground);
    }
    // Each call overwrites stats_, so a test that draws two frames sees the counts of the last
    // flush only.
    PixelBuffer FlushAndRead() {
        stats_ = list_.Flush(*device_);
        EXPECT_EQ(stats_.failedCalls, 0);
        return device_->ReadPixels();
    }

    static constexpr glm::u8vec4 kBackground{0, 0, 0, 255};
    std::unique_ptr<RenderDevice> device_;
    DrawList list_;
    DrawList::Stats stats_;
};

inline std::string RendererName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Software" : "Accelerated";
}

} // namespace engine::test
