#pragma once

#include "engine/app/Screen.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include "game/cutting/CuttingComponents.h"
#include "game/mechanics/TypePlay.h"
#include "game/stage/GamePlayController.h"
#include "game/stage/StageComponents.h"
#include "tests/game/mechanics/MechanicsFixture.h"

#include <memory>
#include <string>
#include <vector>

// A portrait stage seen by an orthographic main camera 5 units high each way (1080 x 1920 screen),
// 2D physics, and a headless render device with a 16 x 16 test image whose every pixel differs.
class CuttingFixture : public MechanicsFixture {
protected:
    static constexpr int kImageSize = 16;

    void SetUp() override {
        MechanicsFixture::SetUp();
        engine::RegisterRenderComponents();
        engine::RegisterPhysicsComponents();
        game::RegisterStageComponents();
        game::RegisterCuttingComponents();
        engine::ComponentRegistry::Register<game::TypePlay>("TypePlay");
        engine::Input::Reset();
        engine::Screen::SetSize(1080, 1920);
        game::StageController::IsStart = true;
        auto* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform()->SetPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        camera->SetTargetSize({1080, 1920});
        engine::RenderDevice::Config config;
        config.headless = true;
        config.width = 256;
        config.height = 256;
        device = engine::RenderDevice::Create(config);
        ASSERT_NE(device, nullptr);
        image = MakeImage(*device);
    }
    void TearDown() override {
        MechanicsFixture::TearDown();
        engine::Input::Reset();
        image.reset();
        device.reset();
    }

    // Red grows to the right, green downwards: every pixel of the image has its own colour.
    static std::shared_ptr<engine::Texture> MakeImage(engine::RenderDevice& on) {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < kImageSize; ++y) {
            for (int x = 0; x < kImageSize; ++x) {
                rgba.insert(rgba.end(), {static_cast<uint8_t>(x * 16 + 8), static_cast<uint8_t>(y * 16 + 8),
                                         static_cast<uint8_t>(128), static_cast<uint8_t>(255)});
            }
        }
        return engine::Texture::FromPixels(on, kImageSize, kImageSize, rgba, "gradient");
    }
    // A sprite of the image (or a part of it), `pixelsPerUnit` image pixels per world unit.
    std::shared_ptr<engine::Sprite> MakeSprite(float pixelsPerUnit = 8, engine::IntRect rect = {}) const {
        engine::Sprite::Settings settings;
        settings.pixelsPerUnit = pixelsPerUnit;
        settings.rect = rect;
        return engine::Sprite::FromTexture(image, settings);
    }

    // Loads scene objects from JSON (the level data format) and gives every SpriteRenderer among
    // them the test sprite (2 x 2 units).
    std::vector<engine::GameObject*> Load(const std::string& objectsJson) {
        auto result = engine::SceneLoader::LoadText(R"({"objects": [)" + objectsJson + "]}", "cut.json");
        EXPECT_EQ(result.problems, 0);
        std::vector<engine::GameObject*> roots;
        auto sprite = MakeSprite();
        for (auto& root : result.roots) {
            engine::GameObject* live = world.ActiveScene().AddRoot(std::move(root));
            for (auto* renderer : live->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
                renderer->SetSprite(sprite);
            }
            roots.push_back(live);
        }
        return roots;
    }
    // Every object of that name in the active scene, active or not, not yet destroyed.
    std::vector<engine::GameObject*> Named(const std::string& name) {
        std::vector<engine::GameObject*> out;
        for (const auto& root : world.ActiveScene().roots()) {
            root->Walk(true, [&](const engine::GameObject& o) {
                if (o.name() == name && !o.IsDestroyPending()) {
                    out.push_back(const_cast<engine::GameObject*>(&o));
                }
                return true;
            });
        }
        return out;
    }
    // Screen position of a world point, as the pointer reports it.
    glm::vec2 Screen(glm::vec2 world) const {
        glm::vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // One frame with the primary finger down (or up) at a world point.
    void Finger(bool down, glm::vec2 world) {
        engine::Input::Inject(0, down, Screen(world));
        engine::Input::BeginFrame();
        Frames(1);
    }

    engine::Camera* camera = nullptr;
    std::unique_ptr<engine::RenderDevice> device;
    std::shared_ptr<engine::Texture> image;
};
