#pragma once

#include "engine/app/Screen.h"
#include "engine/core/Color.h"
#include "engine/render/FontChain.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderDevice.h"

#include "CanvasCapture.h"
#include "WidgetFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace game::test {

// A widget test drawn on a headless device at half the design size (canvas units are pixels here).
class WidgetPixelTest : public WidgetTest {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override {
        WidgetTest::SetUp();
        engine::Screen::SetSize(kWidth, kHeight);
        engine::RenderDevice::Config config;
        config.headless = true;
        config.width = kWidth;
        config.height = kHeight;
        device_ = engine::RenderDevice::Create(config);
        ASSERT_NE(device_, nullptr);
        atlas_ = std::make_unique<engine::GlyphAtlas>(*device_, fonts_);
    }
    void TearDown() override {
        atlas_.reset();
        device_.reset();
        WidgetTest::TearDown();
        engine::Screen::SetSize(1080, 1920);
    }
    // Draws the canvas, keeps the pixels and writes them to a PNG in the test output folder.
    void Render(const std::string& file) {
        auto* canvas = canvasRect_->gameObject()->GetComponent<engine::Canvas>();
        auto capture = engine::test::CanvasCapture::Take(*canvas, *device_, atlas_.get(), {kWidth, kHeight});
        EXPECT_EQ(capture.stats.failedCalls, 0);
        pixels_ = std::move(capture.pixels);
        EXPECT_TRUE(device_->SaveScreenshot((std::filesystem::path(::testing::TempDir()) / file).string()));
    }
    // The colour at a screen point (origin bottom-left) against what a colour should look like.
    void ExpectNear(int x, int y, engine::Color expected) const {
        const glm::u8vec4 got = pixels_.At(x, kHeight - 1 - y);
        EXPECT_NEAR(got.r, expected.r * 255, 4) << x << ", " << y;
        EXPECT_NEAR(got.g, expected.g * 255, 4) << x << ", " << y;
        EXPECT_NEAR(got.b, expected.b * 255, 4) << x << ", " << y;
    }

    engine::FontChain fonts_;
    std::unique_ptr<engine::RenderDevice> device_;
    std::unique_ptr<engine::GlyphAtlas> atlas_;
    engine::PixelBuffer pixels_;
};

} // namespace game::test
