/*
 * Exercises device creation, renderer choice, drawing, readback and render targets, checking both
 * pixels and log text. Each log check relies on a capture object built before the call it watches.
 * The plain tests build their own device, while the parameterised ones use a fixture's device and
 * draw list and run once per renderer. In those, quads are queued in the list first, and the
 * flush-and-read step then draws them and returns the pixels of whichever target is current.
 */
#include "engine/core/LogCapture.h"
#include "engine/render/RenderDevice.h"

#include "PortraitDesign.h"
#include "RenderTestSupport.h"

#include <SDL_image.h>

#include <filesystem>

namespace engine::test {
namespace {

TEST(RenderDevice, HeadlessUsesTheAcceleratedRendererAtDesignSize) {
    LogCapture log;
    PortraitDesign design;
    RenderDevice::Config config;
    config.headless = true;
    auto device = RenderDevice::Create(config);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->OutputSize(), glm::ivec2(1080, 1920));
    EXPECT_FALSE(device->isSoftware()) << "the offscreen EGL renderer should work on this machine";
    EXPECT_TRUE(device->rendererName() == "opengl" || device->rendererName() == "opengles2");
    // An exact count of one also catches the renderer being announced twice, which a plain
    // presence check would let through.
    EXPECT_EQ(log.Count(LogLevel::Info, "Renderer: " + device->rendererName()), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "software fallback"), 0);
}

TEST(RenderDevice, SoftwareFallbackSaysWhyAndStillDraws) {
    LogCapture log;
    auto device = MakeHeadless(true, 64, 32);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->isSoftware());
    EXPECT_EQ(device->rendererName(), "software");
    EXPECT_TRUE(log.HasInfo("Renderer: software fallback (requested)"));
    // Matching is by substring, so the fallback line above counts here as well as the line naming
    // the choice.
    EXPECT_EQ(log.Count(LogLevel::Info, "Renderer: software"), 2); // the fallback line and the choice
    device->Clear({10, 20, 30, 255});
    const PixelBuffer pixels = device->ReadPixels();
    ASSERT_EQ(pixels.width, 64);
    ASSERT_EQ(pixels.height, 32);
    // (63, 31) is the last pixel of a 64 by 32 image, so the clear must reach the far corner, with
    // no tolerance.
    EXPECT_TRUE(PixelNear(pixels, 63, 31, {10, 20, 30, 255}, 0));
}

using RenderDeviceTest = RenderTest;

TEST_P(RenderDeviceTest, ScreenshotRoundTripsThroughPng) {
    device_->Clear({255, 248, 236, 255});
    list_.AddQuad(RectCorners(10, 20, 30, 40), {0, 0}, {1, 1}, {43, 45, 66, 255}, {}, {});
    // Alpha 100 puts blended pixels in the image, so the file must reproduce computed colours as
    // well as flat ones.
    list_.AddQuad(RectCorners(100, 100, 50, 50), {0, 0}, {1, 1}, {255, 89, 94, 100}, {}, {});
    const PixelBuffer expected = FlushAndRead();
    const std::string path =
        std::string(RENDER_TEST_OUTPUT_DIR) + "/roundtrip-" + RendererName({GetParam(), 0}) + "/shot.png";
    // Removing the whole folder means an old shot.png cannot satisfy the test, and the save has to
    // create the missing directory itself.
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(device_->SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader may pick another pixel layout. RGBA32 fixes the byte order as R, G, B, A on any
    // machine, which the raw byte comparison below needs.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    ASSERT_EQ(rgba->w, expected.width);
    ASSERT_EQ(rgba->h, expected.height);
    int differing = 0;
    for (int y = 0; y < rgba->h; ++y) {
        // SDL rows can carry padding, so each row starts at y times pitch, while the expected
        // buffer is tightly packed at width times 4 bytes.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        // Adds 0 or 1 per row, so the total is the number of differing rows, not pixels.
        differing +=
            std::memcmp(row, &expected.rgba[size_t(y) * expected.width * 4], size_t(expected.width) * 4) != 0;
    }
    SDL_FreeSurface(rgba);
    EXPECT_EQ(differing, 0);
    // (20, 30) lies inside the first quad, which spans x 10 to 40 and y 20 to 60. Without this,
    // two equally blank images would pass.
    EXPECT_TRUE(PixelNear(expected, 20, 30, {43, 45, 66, 255}, 0));
}

TEST_P(RenderDeviceTest, DrawsIntoATargetTextureAndBack) {
    auto target = Texture::CreateTarget(*device_, 32, 32);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(device_->SetTarget(target.get()));
    EXPECT_EQ(device_->TargetSize(), glm::ivec2(32, 32));
    device_->Clear({0, 255, 0, 255});
    // Covers only the left half, x 0 to 16, leaving the right half green so that orientation shows
    // when the texture is drawn later.
    list_.AddQuad(RectCorners(0, 0, 16, 32), {0, 0}, {1, 1}, {255, 0, 0, 255}, {}, {});
    const PixelBuffer inside = FlushAndRead();
    EXPECT_EQ(inside.width, 32);
    EXPECT_TRUE(PixelNear(inside, 4, 4, {255, 0, 0, 255}, 0));
    // The screen must be the target again before the texture is used as a source in the next quad.
    ASSERT_TRUE(device_->SetTarget(nullptr));
    // The 32 pixel texture is stretched to 64, so screen x 110 samples near texel 5, in the red
    // half, and x 150 near texel 25, in the green half.
    list_.AddQuad(RectCorners(100, 100, 64, 64), {0, 0}, {1, 1}, {255, 255, 255, 255}, {target.get()}, {});
    const PixelBuffer screen = FlushAndRead();
    EXPECT_TRUE(PixelNear(screen, 110, 130, {255, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(screen, 150, 130, {0, 255, 0, 255}));

    LogCapture log;
    auto plain = SolidTexture(*device_, {1, 2, 3, 255});
    // An ordinary texture must be refused with false and a logged error.
    EXPECT_FALSE(device_->SetTarget(plain.get()));
    EXPECT_TRUE(log.HasError("not made as a render target"));
}

TEST(RenderDevice, BackendNamesParseInAnyCaseAndNothingElse) {
    struct Case {
        const char* name;
        bool valid;
        RenderDevice::Backend backend;
    };
    const Case cases[] = {{"gl", true, RenderDevice::Backend::Gl},
                          {"OpenGL", true, RenderDevice::Backend::Gl},
                          {"Software", true, RenderDevice::Backend::Software},
                          {"", false, RenderDevice::Backend::Auto},
                          {"vulkan", false, RenderDevice::Backend::Auto},
                          {"soft", false, RenderDevice::Backend::Auto}};
    for (const Case& c : cases) {
        // Reset for each case, so a rejected name must leave Auto here and cannot inherit the
        // result of the case before it.
        RenderDevice::Backend backend = RenderDevice::Backend::Auto;
        EXPECT_EQ(RenderDevice::ParseBackend(c.name, backend), c.valid) << c.name;
        EXPECT_EQ(backend, c.backend) << c.name;
    }
}

TEST(RenderDevice, ChosenSoftwareBackendSaysWhyAndLoadsNoOpenGl) {
    LogCapture log;
    RenderDevice::Config config;
    config.headless = true;
    config.width = 32;
    config.height = 32;
    config.backend = RenderDevice::Backend::Software;
    config.backendReason = "--renderer software";
    auto device = RenderDevice::Create(config);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->isSoftware());
    EXPECT_TRUE(log.HasInfo("Renderer: software (--renderer software)"));
    // Software picked through the config is a choice, so the log must give its reason without
    // calling it a fallback.
    EXPECT_EQ(log.Count(LogLevel::Info, "fallback"), 0);
    EXPECT_EQ(SDL_GetWindowFlags(device->sdlWindow()) & SDL_WINDOW_OPENGL, 0u);
}

TEST(RenderDevice, ChosenGlBackendDrawsThroughOpenGl) {
    LogCapture log;
    RenderDevice::Config config;
    config.headless = true;
    config.width = 32;
    config.height = 32;
    config.backend = RenderDevice::Backend::Gl;
    config.backendReason = "GAME_RENDERER gl";
    auto device = RenderDevice::Create(config);
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->isSoftware());
    EXPECT_TRUE(log.HasInfo("Renderer: OpenGL (GAME_RENDERER gl)"));
}

TEST(RenderDevice, TextureOutlivingItsDeviceIsReleasedSafely) {
    auto device = MakeHeadless(false, 16, 16);
    ASSERT_NE(device, nullptr);
    auto texture = SolidTexture(*device, {1, 2, 3, 255});
    ASSERT_NE(texture, nullptr);
    // The device goes first on purpose: destroying an SDL renderer also frees its textures, so the
    // texture object is left holding a handle that is no longer its to free.
    device.reset();
    texture.reset(); // would free the SDL texture a second time if the texture did not know
    SUCCEED();
}

// Bool() yields false and true; true selects the software renderer, as in the direct MakeHeadless
// call above.
INSTANTIATE_TEST_SUITE_P(Renderers, RenderDeviceTest, ::testing::Bool(), RendererName);

} // namespace
} // namespace engine::test
