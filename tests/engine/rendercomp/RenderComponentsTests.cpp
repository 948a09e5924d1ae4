/*
 * Loads scene text through SceneLoader and checks that the values written in JSON arrive in the
 * fields of the render components. Registration must come first, since the loader finds component
 * types by their names. The first test covers a scene that loads without problems, with asset
 * references resolved from the test asset folders; the second covers a value the loader has to
 * reject and report.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The order of the objects matters, as the test below reaches them by index, from the camera at 0
// to the particles at 4. Enumerators are written by name, colours as hex text with an optional
// alpha pair, vectors as arrays, and sprites and materials as asset paths.
constexpr const char* kScene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "components": [
    {"type": "Camera", "orthographicSize": 8, "orthographic": false, "fieldOfView": 40,
     "clearFlags": "Depth", "backgroundColor": "#102030", "depth": 2, "cullingMask": 5, "rect": [0, 0.5, 1, 0.5]}]},
  {"name": "Badge", "components": [
    {"type": "SpriteRenderer", "sprite": "art/badge", "color": "#FF000080", "flipX": true,
     "drawMode": "Tiled", "size": [3, 2], "sortingLayerName": "Foreground", "sortingOrder": 4}]},
  {"name": "Quad", "components": [
    {"type": "MeshFilter", "mesh": {"vertices": [[0, 0, 0], [1, 0, 0], [1, 1, 0]], "uv": [[0, 0], [1, 0], [1, 1]],
                                    "triangles": [0, 1, 2]}},
    {"type": "MeshRenderer", "material": "materials/scroll"}]},
  {"name": "Line", "components": [
    {"type": "LineRenderer", "positions": [[0, 0, 0], [2, 1, 0]], "startWidth": 0.3, "useWorldSpace": false,
     "textureMode": "Tile", "endColor": "#00FF00"}]},
  {"name": "Sparks", "components": [
    {"type": "ParticleSystem", "bursts": [{"time": 0.5, "count": 7}], "simulationSpace": "World",
     "gravityModifier": 2, "sprite": "art/plain"}]}
]})";

TEST(RenderComponents, LoadFromSceneDataByName) {
    Assets::SetRoot(RENDERCOMP_TEST_ASSETS);
    Assets::SetBakedRoot(RENDERCOMP_TEST_BAKED);
    RegisterRenderComponents();
    for (const char* name :
         {"Camera", "SpriteRenderer", "MeshFilter", "MeshRenderer", "LineRenderer", "ParticleSystem"}) {
        EXPECT_NE(ComponentRegistry::Find(name), nullptr) << name;
    }
    // Starts capturing before the load, so that messages logged while parsing are caught.
    LogCapture log;
    SceneLoader::Result scene = SceneLoader::LoadText(kScene, "render.json");
    ASSERT_TRUE(scene.parsed);
    EXPECT_EQ(scene.problems, 0);
    // Repeats each logged error as a failure of its own, so the test output shows what went wrong
    // and not just a count.
    for (const auto& line : log.Errors()) {
        ADD_FAILURE() << line;
    }
    // Stops the test here on a mismatch, because the code below indexes all five roots.
    ASSERT_EQ(scene.roots.size(), 5u);

    auto* camera = scene.roots[0]->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->orthographic);
    EXPECT_EQ(camera->orthographicSize, 8);
    EXPECT_EQ(camera->fieldOfView, 40);
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::Depth);
    EXPECT_EQ(camera->backgroundColor, Color::FromHex(0x102030));
    // 5 is binary 101, so the mask has bits 0 and 2 set.
    EXPECT_EQ(camera->cullingMask, 5);
    EXPECT_EQ(camera->rect, glm::vec4(0, 0.5f, 1, 0.5f));

    auto* sprite = scene.roots[1]->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(sprite->sprite);
    // The sprite's own size comes from the asset and is separate from the component's size of 3 by
    // 2, which the scene sets for tiled drawing.
    EXPECT_EQ(sprite->sprite->size(), glm::vec2(2, 1));
    EXPECT_EQ(sprite->drawMode, SpriteDrawMode::Tiled);
    EXPECT_TRUE(sprite->flipX);
    EXPECT_EQ(sprite->size, glm::vec2(3, 2));
    EXPECT_EQ(sprite->sortingLayerName, "Foreground");
    EXPECT_EQ(sprite->sortingOrder, 4);
    // The last pair of #FF000080 is the alpha: 0x80 is 128, or about 0.5.
    EXPECT_NEAR(sprite->color.a, 128.0f / 255.0f, 1e-6f);

    auto* filter = scene.roots[2]->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->mesh().triangles, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(filter->mesh().uv.size(), 3u);
    auto* mesh = scene.roots[2]->GetComponent<MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->activeMaterial(), nullptr);
    // This scale is not in the scene text. It comes from the material file, which shows that the
    // path was resolved and loaded.
    EXPECT_EQ(mesh->activeMaterial()->mainTextureScale(), glm::vec2(2, 1));

    auto* line = scene.roots[3]->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), glm::vec3(2, 1, 0));
    EXPECT_FALSE(line->useWorldSpace);
    EXPECT_EQ(line->textureMode, LineTextureMode::Tile);
    EXPECT_EQ(line->endColor, Color::FromHex(0x00FF00));

    auto* particles = scene.roots[4]->GetComponent<ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    ASSERT_EQ(particles->bursts.size(), 1u);
    EXPECT_EQ(particles->bursts[0].count, 7);
    EXPECT_EQ(particles->simulationSpace, ParticleSimulationSpace::World);
    // Only checks that the path led to a sprite.
    EXPECT_TRUE(particles->sprite);
    Resources::Clear<Sprite>();
    Resources::Clear<Material>();
}

TEST(RenderComponents, BadEnumeratorIsReported) {
    RegisterRenderComponents();
    LogCapture log;
    SceneLoader::Result scene = SceneLoader::LoadText(
        R"({"objects": [{"name": "C", "components": [{"type": "Camera", "clearFlags": "Skybox"}]}]})",
        "bad.json");
    // An unknown enumerator name counts as one problem, yet loading still returns a result. The
    // logged error has to name the field, so that the author of a scene can find it.
    EXPECT_EQ(scene.problems, 1);
    // Guards the failure message, since calling front on an empty list is undefined.
    EXPECT_TRUE(log.HasError("clearFlags")) << (log.Errors().empty() ? "" : log.Errors().front());
}

} // namespace
} // namespace engine
