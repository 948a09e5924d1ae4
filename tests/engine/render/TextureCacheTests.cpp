/*
 * Checks how textures are found, shared and refused. A TextureCache looks a relative path up in
 * its root directories and hands out the same texture for repeated requests, while a failed load
 * gives null and a single log entry. Drawing one loaded image and reading it back shows that the
 * colours survive the trip.
 */
#include "engine/core/LogCapture.h"
#include "engine/render/TextureCache.h"

#include "RenderTestSupport.h"

namespace engine::test {
namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        device_ = MakeHeadless(false, 128, 128);
        ASSERT_NE(device_, nullptr);
    }
    std::unique_ptr<RenderDevice> device_;
};

TEST_F(TextureCacheTest, LoadsBakedArtOncePerPath) {
    const std::filesystem::path empty = std::filesystem::path(RENDER_TEST_OUTPUT_DIR) / "empty-root";
    std::filesystem::create_directories(empty);
    // The first root has no such files, so both images can only be found by going on to the
    // second.
    TextureCache cache(*device_, {empty, RENDER_TEST_BAKED_DIR});
    std::shared_ptr<Texture> quadrants = cache.Get("quadrants.png");
    ASSERT_NE(quadrants, nullptr);
    EXPECT_EQ(quadrants.get(), cache.Get("quadrants.png").get());
    EXPECT_EQ(quadrants->width(), 64);
    EXPECT_EQ(quadrants->height(), 64);
    std::shared_ptr<Texture> badge = cache.Get("props/badge.png");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->width(), 160);
    EXPECT_EQ(cache.size(), 2u);

    // The baked SVG keeps its colours: palette coral top-left, sun bottom-right.
    DrawList list;
    device_->Clear({0, 0, 0, 255});
    // A 64 pixel quad shows the 64 pixel image at its own size, and both sample points lie well
    // inside their quadrants, away from the colour borders.
    list.AddQuad(RectCorners(0, 0, 64, 64), {0, 0}, {1, 1}, {255, 255, 255, 255}, {quadrants.get()}, {});
    list.Flush(*device_);
    const PixelBuffer pixels = device_->ReadPixels();
    EXPECT_TRUE(PixelNear(pixels, 8, 8, {0xFF, 0x59, 0x5E, 255}));
    EXPECT_TRUE(PixelNear(pixels, 56, 56, {0xFF, 0xCA, 0x3A, 255}));
}

TEST_F(TextureCacheTest, MissingFileIsReportedOnceAndGivesNull) {
    LogCapture log;
    TextureCache cache(*device_, {RENDER_TEST_BAKED_DIR});
    EXPECT_EQ(cache.Get("art/nothing.png"), nullptr);
    // The repeated request must give null again without a second log entry.
    EXPECT_EQ(cache.Get("art/nothing.png"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Texture not found: art/nothing.png"), 1);
    EXPECT_NE(cache.Get("quadrants.png"), nullptr);
}

TEST_F(TextureCacheTest, UnreadableFileIsReportedAndGivesNull) {
    const std::filesystem::path bad = std::filesystem::path(RENDER_TEST_OUTPUT_DIR) / "not-a.png";
    std::filesystem::create_directories(bad.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // cache opens the file.
    std::ofstream(bad) << "this is no image";
    LogCapture log;
    TextureCache cache(*device_);
    EXPECT_EQ(cache.Get(bad.string()), nullptr);
    EXPECT_EQ(cache.Get(bad.string()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Texture could not be loaded"), 1);
}

TEST_F(TextureCacheTest, PixelBufferOfTheWrongSizeIsRejected) {
    LogCapture log;
    // A 4 x 4 image needs 64 bytes and this holds 63. The second call fails on its zero width, and
    // each refusal logs its own error.
    std::vector<uint8_t> rgba(4 * 4 * 4 - 1);
    EXPECT_EQ(Texture::FromPixels(*device_, 4, 4, rgba), nullptr);
    EXPECT_EQ(Texture::FromPixels(*device_, 0, 4, rgba), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "do not make"), 2);
}

} // namespace
} // namespace engine::test
