/*
 * Gives pixel tests a ready scene: a small headless device, a camera with a black background, and
 * helpers that add sprites, render and compare pixels. SetUp creates the device before any object,
 * because textures are made from it. A test typically adds sprites, calls Render once and looks up
 * pixels through Pixel and PixelIs. TearDown empties the world while the device still exists and
 * restores the screen size.
 */
#pragma once

#include "engine/app/Screen.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace engine::test {

inline std::string Text(glm::u8vec4 c) {
    std::ostringstream out;
    // The channels are bytes, which a stream would print as characters, hence the casts to int.
    out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
    return out.str();
}

// The pixel's colour channels are each within tolerance of the expected ones.
inline ::testing::AssertionResult PixelIs(const PixelBuffer& pixels, int x, int y, glm::u8vec3 expected,
                                          int tolerance = 3) {
    const glm::u8vec4 got = pixels.At(x, y);
    for (int i = 0; i < 3; ++i) {
        // Alpha is not compared. With the default tolerance, an expected 32 accepts 29 to 35.
        if (std::abs(int(got[i]) - int(expected[i])) > tolerance) {
            return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << Text(got)
                                                 << ", expected " << Text(glm::u8vec4(expected, 255));
        }
    }
    return ::testing::AssertionSuccess();
}

inline std::shared_ptr<Texture> SolidTexture(RenderDevice& device, glm::u8vec4 color, int size = 4) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < size * size; ++i) {
        rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
    }
    return Texture::FromPixels(device, size, size, rgba, "solid");
}

// A 200 x 200 headless target and an orthographic camera at (0, 0, -10) showing 10 x 10 world
// units: world (x, y) is target pixel (100 + 20 x, 100 - 20 y).
class SceneFixture : public ::testing::Test {
protected:
    static constexpr int kSize = 200;
    // Follows from 200 pixels over twice the orthographic size of 5. Changing kSize or the
    // camera's size means changing this, and the 100 in Pixel, as well.
    static constexpr float kPixelsPerUnit = 20.0f;

    // Pixel tests run on the accelerated renderer; a fixture may ask for the software fallback.
    virtual bool UseSoftwareRenderer() const { return false; }

    void SetUp() override {
        Screen::SetSize(kSize, kSize);
        RenderDevice::Config config;
        config.headless = true;
        config.width = kSize;
        config.height = kSize;
        // SetUp runs after construction, so an override in a derived fixture takes effect here.
        config.forceSoftware = UseSoftwareRenderer();
        device = RenderDevice::Create(config);
        ASSERT_NE(device, nullptr);
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->transform()->SetPosition({0, 0, -10});
        camera = object->AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = Color::Black();
    }
    void TearDown() override {
        world.Clear();
        Screen::SetSize(1080, 1920);
    }

    static glm::ivec2 Pixel(float x, float y) {
        // World y points up and pixel rows run down, so y is subtracted: (1, 2) becomes pixel
        // (120, 60).
        return {static_cast<int>(100 + x * kPixelsPerUnit), static_cast<int>(100 - y * kPixelsPerUnit)};
    }

    // A one-unit square sprite of one colour.
    std::shared_ptr<Sprite> SolidSprite(glm::u8vec4 color) {
        Sprite::Settings settings;
        // The solid texture is 4 pixels wide, so 4 pixels per unit makes the sprite one unit wide.
        settings.pixelsPerUnit = 4;
        return Sprite::FromTexture(SolidTexture(*device, color), settings);
    }

    SpriteRenderer* AddSprite(const std::string& name, glm::vec3 position, std::shared_ptr<Sprite> sprite) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(position);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(std::move(sprite));
        return renderer;
    }

    PixelBuffer Render() {
        sceneRenderer.Render(*device);
        return device->ReadPixels();
    }

    LogCapture log;
    // Members are destroyed in reverse order of declaration, so this must stay above world.
    std::unique_ptr<RenderDevice> device; // outlives the world, whose sprites hold textures
    World world;
    Camera* camera = nullptr;
    SceneRenderer sceneRenderer;
};

} // namespace engine::test
