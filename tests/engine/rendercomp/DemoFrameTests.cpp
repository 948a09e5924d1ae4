/*
 * Builds one scene by hand, renders it off screen and saves the result as a PNG, checking only
 * coarse facts about it: how many renderers drew, one background pixel and that the file exists.
 * The screen size, asset roots, sprite loader, sorting layers and random seed are process-wide
 * settings, so they are set before any object is made. The world lives in an inner block and is
 * gone before the cached sprites are cleared and the device is destroyed.
 */
#include "engine/core/Random.h"
#include "engine/data/Assets.h"
#include "engine/data/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include "RenderCompTestSupport.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <filesystem>

namespace engine::test {
namespace {

// A portrait frame with every renderer kind, written to the build folder to be looked at.
TEST(DemoFrame, RendersEveryRendererKindToAPng) {
    Screen::SetSize(540, 960);
    RenderDevice::Config config;
    config.headless = true;
    config.width = 540;
    config.height = 960;
    auto device = RenderDevice::Create(config);
    ASSERT_NE(device, nullptr);
    Assets::SetRoot(RENDERCOMP_TEST_ASSETS);
    Assets::SetBakedRoot(RENDERCOMP_TEST_BAKED);
    Sprite::RegisterLoader();
    Renderer::SetSortingLayers({"Background", "Default", "Foreground"});
    // Particle directions come from the shared random generator, so a fixed seed makes the picture
    // the same on each run.
    Random::Seed(42);
    {
        World world;
        auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
        cam->transform()->SetPosition({0, 0, -10});
        // Half the visible height: 10 units fill 960 pixels, which is 96 pixels per unit, and the
        // 540 pixel width shows about 5.6 units.
        cam->orthographicSize = 5;
        cam->backgroundColor = Color::FromHex(0x203040);

        // A scrolled, twice-repeated background quad.
        GameObject* bg = GameObject::Create("Background");
        bg->AddComponent<MeshFilter>()->mesh() = Mesh::Quad({5, 5});
        auto* bgRenderer = bg->AddComponent<MeshRenderer>();
        bgRenderer->sortingLayerName = "Background";
        bgRenderer->material()->SetMainTexture(Resources::LoadAsset<Sprite>("art/badge"));
        bgRenderer->material()->SetMainTextureScale({2, 2});
        bgRenderer->material()->SetMainTextureOffset({0.25f, 0});
        bgRenderer->material()->SetColor(Color{1, 1, 1, 0.6f});
        bg->transform()->SetPosition({0, 2.2f, 0});

        // Tiled and translucent sprites.
        GameObject* row = GameObject::Create("Tiles");
        row->transform()->SetPosition({-2.5f, -1.5f, 0});
        auto* tiles = row->AddComponent<SpriteRenderer>();
        tiles->SetSprite(Resources::LoadAsset<Sprite>("art/badge"));
        tiles->drawMode = SpriteDrawMode::Tiled;
        tiles->size = {5, 1};
        GameObject* glass = GameObject::Create("Glass");
        glass->transform()->SetPosition({0.5f, -1.2f, 0});
        glass->transform()->SetEulerAngles({0, 0, 20});
        auto* glassSprite = glass->AddComponent<SpriteRenderer>();
        glassSprite->SetSprite(Resources::LoadAsset<Sprite>("art/plain"));
        glassSprite->transform()->SetLocalScale({20, 10, 1});
        glassSprite->color = Color{1, 1, 1, 0.5f};
        glassSprite->sortingOrder = 1;

        // A spiral line from red to yellow.
        auto* line = GameObject::Create("Spiral")->AddComponent<LineRenderer>();
        line->sortingLayerName = "Foreground";
        // The 61 points turn through 12 radians, almost two full turns, while the radius grows
        // from 0.3 to 2.1. Halving the sine term flattens the spiral to about 1 unit above and
        // below its centre at y = -3.2.
        for (int i = 0; i <= 60; ++i) {
            float a = static_cast<float>(i) * 0.2f;
            float r = 0.3f + static_cast<float>(i) * 0.03f;
            line->positions.push_back({std::cos(a) * r, -3.2f + std::sin(a) * r * 0.5f, 0});
        }
        line->SetWidth(0.05f, 0.25f);
        line->SetColors(Color{1, 0.1f, 0.1f, 1}, Color{1, 0.9f, 0.2f, 1});

        // A burst of particles fading from white to blue.
        GameObject* sparks = GameObject::Create("Sparks");
        sparks->transform()->SetPosition({0, 3.5f, 0});
        auto* ps = sparks->AddComponent<ParticleSystem>();
        ps->sortingLayerName = "Foreground";
        ps->rateOverTime = 0;
        ps->bursts = {{0, 60}};
        ps->startSpeed = 2;
        ps->spreadAngle = 180;
        ps->startSize = 0.2f;
        ps->startLifetime = 2;
        ps->endColor = Color{0.2f, 0.4f, 1, 0.2f};
        ps->endSizeMultiplier = 0.3f;
        // No world frame runs here, so the system is stepped by hand. Eight steps of 0.1 s bring
        // the burst to 0.8 s of its 2 s life, partway through its fade and shrinking.
        for (int i = 0; i < 8; ++i) {
            ps->Simulate(0.1f);
        }

        SceneRenderer renderer;
        renderer.Render(*device);
        // The scene has five renderers: the quad, two sprites, the line and the particles. More
        // than 4 means that none of them was skipped.
        EXPECT_GT(renderer.lastStats().renderersDrawn, 4);
        PixelBuffer pixels = device->ReadPixels();
        // Pixel (5, 5) is about 0.05 units in from a corner, outside all the objects, so it must
        // still show the camera's 0x203040.
        EXPECT_TRUE(PixelIs(pixels, 5, 5, {0x20, 0x30, 0x40}));
        std::string path = std::string(RENDERCOMP_TEST_OUTPUT) + "/demo.png";
        EXPECT_TRUE(device->SaveScreenshot(path));
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    Renderer::SetSortingLayers({});
    Resources::Clear<Sprite>();
    Screen::SetSize(1080, 1920);
}

} // namespace
} // namespace engine::test
