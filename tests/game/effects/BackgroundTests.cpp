/*
 * Checks how backgrounds choose their colours and sprites, and how an object turns towards the
 * camera. The fixture gives the camera, the skyline, the plane and the landmark known starting
 * looks, so a test can tell whether a component touched them. Make builds a background on an
 * inactive object, fills its fields and then activates it, because the components act on being
 * enabled. Random draws are seeded, which keeps the distribution test repeatable.
 */
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include "game/effects/FacingCamera.h"
#include "game/effects/GradientBackground.h"
#include "game/effects/PlaneBackground.h"
#include "tests/game/GameFixture.h"

#include <glm/geometric.hpp>

#include <map>

namespace game {
namespace {

const engine::Color kSky = engine::Color::FromHex(0x8ECAE6);
const engine::Color kInk = engine::Color::FromHex(0x2B2D42);

class Backgrounds : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->backgroundColor = kSky;
        skyline = engine::GameObject::Create("Skyline")->AddComponent<engine::SpriteRenderer>();
        skyline->color = kInk;
        // The test keeps its own handle to the shared material, so it can tell a tint of the
        // plane's own copy from a change to the shared one.
        shared = std::make_shared<engine::Material>();
        plane = engine::GameObject::Create("Plane")->AddComponent<engine::MeshRenderer>();
        plane->SetSharedMaterial(shared);
        landmark = engine::GameObject::Create("Landmark")->AddComponent<engine::SpriteRenderer>();
        tree = engine::Sprite::Load("art/home/tree");
        house = engine::Sprite::Load("art/home/house");
        // Without both sprites the swap checks would compare empty pointers and could pass for
        // nothing.
        ASSERT_TRUE(tree && house);
        landmark->SetSprite(tree);
    }
    // The object is inactive while `fill` runs, so the component is enabled with its fields set.
    // Adding it to an active object would let it act on empty fields first.
    template <class T, class F> T* Make(F&& fill) {
        auto* object = engine::GameObject::Create("Background");
        object->SetActive(false);
        T* component = object->AddComponent<T>();
        fill(*component);
        object->SetActive(true);
        return component;
    }
    engine::Camera* camera = nullptr;
    engine::SpriteRenderer* skyline = nullptr;
    std::shared_ptr<engine::Material> shared;
    engine::MeshRenderer* plane = nullptr;
    engine::SpriteRenderer* landmark = nullptr;
    std::shared_ptr<engine::Sprite> tree, house;
};

TEST_F(Backgrounds, EmptyPairListsLeaveTheCameraTheSkylineThePlaneAndTheSpriteAlone) {
    Make<GradientBackground>([&](GradientBackground& g) {
        g.bgCamera = camera;
        g.skyline = skyline;
    });
    PlaneBackground* p = Make<PlaneBackground>([&](PlaneBackground& b) {
        b.planeMesh = plane;
        b.background = landmark;
        // autoStart makes the plane try a change on its own, and ChangeColor below asks for one
        // explicitly, so both routes meet the empty list.
        b.autoStart = true;
    });
    p->ChangeColor();
    EXPECT_EQ(camera->backgroundColor, kSky);
    EXPECT_EQ(skyline->color, kInk);
    EXPECT_EQ(plane->material()->color(), engine::Color::White());
    EXPECT_EQ(landmark->sprite.shared(), tree);
}

// A pair has to be applied as a whole. A white camera with a kSky skyline, for example, belongs to
// no entry, leaves index at -1 and stops the test.
TEST_F(Backgrounds, AGradientDrawsOneWholePairUniformlyWhenFirstEnabled) {
    const std::vector<ColorPair> pairs = {{kSky, kInk}, {kInk, kSky}, {engine::Color::White(), kInk}};
    std::map<int, int> drawn;
    for (uint64_t seed = 1; seed <= 90; ++seed) {
        engine::Random::Seed(seed);
        GradientBackground* g = Make<GradientBackground>([&](GradientBackground& b) {
            b.colorPairs = pairs;
            b.bgCamera = camera;
            b.skyline = skyline;
        });
        // Backgrounds from earlier rounds are still in the scene, so Instance has to move on to
        // the newest one.
        EXPECT_EQ(GradientBackground::Instance, g);
        int index = -1;
        for (size_t i = 0; i < pairs.size(); ++i) {
            if (camera->backgroundColor == pairs[i].CameraColor && skyline->color == pairs[i].SkylineColor) {
                index = static_cast<int>(i);
            }
        }
        ASSERT_GE(index, 0) << "a camera colour and a skyline colour of different pairs";
        ++drawn[index];
        g->gameObject()->SetActive(false); // a second enable draws nothing new
        // The colour is overwritten while the object is off, so a fresh draw on enabling could
        // show as kInk or white. A redraw of the first pair would go unnoticed in one round, but
        // hardly in 90.
        camera->backgroundColor = kSky;
        g->gameObject()->SetActive(true);
        EXPECT_EQ(camera->backgroundColor, kSky);
    }
    for (int i = 0; i < 3; ++i) {
        // Ninety draws over three pairs average 30 each. The bound of 15 leaves room for chance
        // and still catches a pair that is hardly drawn.
        EXPECT_GT(drawn[i], 15) << i;
    }
}

TEST_F(Backgrounds, APlaneTintsItsOwnMaterialAndSwapsTheSpriteOnlyWithAutoStartOrWhenAsked) {
    const engine::Color grass = engine::Color::FromHex(0x8AC926);
    PlaneBackground* p = Make<PlaneBackground>([&](PlaneBackground& b) {
        // A list of one pair makes the draw certain, so no seed is needed.
        b.colorSpritePairs = {{engine::Asset<engine::Sprite>(house), grass}};
        b.planeMesh = plane;
        b.background = landmark;
    });
    EXPECT_EQ(landmark->sprite.shared(), tree); // autoStart is off
    p->ChangeColor();
    EXPECT_EQ(landmark->sprite.shared(), house);
    EXPECT_EQ(plane->material()->color(), grass);
    // Reading plane->material() gives the renderer's own material, and the tint went there. Other
    // renderers using the shared one would keep their white.
    EXPECT_EQ(shared->color(), engine::Color::White()); // the shared material keeps its colour
}

// Facing means that forward points away from the camera, in the direction the camera looks. An
// object straight ahead therefore keeps its rotation, and right() staying at +x rules out a half
// turn that would show it mirrored.
TEST_F(Backgrounds, AFacingObjectTurnsItsFaceToTheCameraWithoutMirroring) {
    auto* object = engine::GameObject::Create("Sun");
    object->AddComponent<FacingCamera>();
    object->transform()->SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_NEAR(object->transform()->forward().z, 1, 1e-5f); // straight ahead: no turn
    EXPECT_NEAR(object->transform()->right().x, 1, 1e-5f);
    object->transform()->SetPosition({2, 0, 0});
    Frames(1);
    // From the camera at z = -10 to the object at x = 2 the offset is (2, 0, 10), about (0.196, 0,
    // 0.981) when normalised. A dot product of 1 means that forward matches it.
    const glm::vec3 away = glm::normalize(glm::vec3(2, 0, 0) - glm::vec3(0, 0, -10));
    EXPECT_NEAR(glm::dot(object->transform()->forward(), away), 1, 1e-5f);
}

} // namespace
} // namespace game
