/*
 * Checks cutting a sprite in two at three levels: the quad built from a sprite renderer, the split
 * of that mesh along a line, and the full cut of a game object with its collider, materials and
 * children. The mesh tests compare corners, areas and texture coordinates; the drawing test
 * renders the scene before and after a cut and compares pixels. Scene objects are made and looked
 * up by name through the shared fixture, because a cut leaves a second object with the same name
 * as the first.
 */
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/SceneRenderer.h"

#include "game/cutting/MeshCutter.h"
#include "game/cutting/SpriteCutter.h"
#include "game/cutting/SpriteMeshConstructor.h"
#include "tests/game/cutting/CuttingFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <stdexcept>

namespace {

using game::SpriteCutter;

// Sums half the absolute cross product of each index triple in x and y, so winding does not matter
// and z is ignored. Overlapping triangles would count twice, which is why equal sums before and
// after a cut show that the halves neither overlap nor leave a gap. Writing the bound as t + 2 <
// size keeps an empty index list from wrapping below zero.
float Area(const engine::Mesh& mesh) {
    float area = 0;
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        glm::vec3 a = mesh.vertices[mesh.triangles[t]];
        glm::vec3 b = mesh.vertices[mesh.triangles[t + 1]];
        glm::vec3 c = mesh.vertices[mesh.triangles[t + 2]];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

class SpriteCutterTest : public CuttingFixture {
protected:
    // This overload hides the fixture's MakeSprite, which builds only the image; that is why the
    // tests call the other one with the CuttingFixture:: prefix.
    engine::GameObject* MakeSprite(const char* name, glm::vec2 at, std::shared_ptr<engine::Sprite> sprite) {
        auto* object = Make(name, at);
        object->AddComponent<engine::SpriteRenderer>()->SetSprite(std::move(sprite));
        return object;
    }
    // Each call draws the current scene afresh and reads the device back, so two calls around a
    // cut give comparable pictures.
    engine::PixelBuffer Render() {
        engine::SceneRenderer renderer;
        renderer.Render(*device);
        return device->ReadPixels();
    }
};

TEST(SpriteMeshConstructor, RendererWithoutSpriteThrows) {
    engine::SpriteRenderer renderer;
    try {
        game::SpriteMeshConstructor::ConstructFromRendererBounds(renderer);
        // FAIL leaves the test here, so a call that returns normally cannot pass unnoticed.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot cut from null sprite!");
    }
}

// The image is 16 x 16 pixels, so at 8 pixels per unit the whole sprite is 2 x 2 units and its
// corners lie at 1 and -1. Corners run from the top left clockwise, and both triangles share the
// diagonal from corner 0 to corner 2.
TEST_F(SpriteCutterTest, SpriteQuadHasTheListedCornersAndCoordinates) {
    engine::SpriteRenderer renderer;
    renderer.SetSprite(CuttingFixture::MakeSprite(8));
    engine::Mesh whole = game::SpriteMeshConstructor::ConstructFromRendererBounds(renderer);
    EXPECT_EQ(whole.vertices, (std::vector<glm::vec3>{{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}}));
    EXPECT_EQ(whole.uv, (std::vector<glm::vec2>{{0, 1}, {1, 1}, {1, 0}, {0, 0}}));
    EXPECT_EQ(whole.triangles, (std::vector<int>{0, 1, 2, 0, 2, 3}));

    // Pixels 4..12 across and 2..14 down of the 16 x 16 image: uv 0.25..0.75, v up 0.125..0.875.
    renderer.SetSprite(CuttingFixture::MakeSprite(8, {4, 2, 8, 12}));
    engine::Mesh part = game::SpriteMeshConstructor::ConstructFromRendererBounds(renderer);
    // The part is 8 x 12 pixels, that is 1 x 1.5 units, and it is centred on the origin, so its
    // top left corner is at -0.5, 0.75.
    EXPECT_EQ(part.vertices[0], glm::vec3(-0.5f, 0.75f, 0));
    EXPECT_EQ(part.uv,
              (std::vector<glm::vec2>{{0.25f, 0.875f}, {0.75f, 0.875f}, {0.75f, 0.125f}, {0.25f, 0.125f}}));
}

TEST_F(SpriteCutterTest, MeshHalvesCoverTheWholeAndKeepTheTextureMapping) {
    engine::SpriteRenderer renderer;
    renderer.SetSprite(CuttingFixture::MakeSprite(8, {4, 2, 8, 12}));
    engine::Mesh quad = game::SpriteMeshConstructor::ConstructFromRendererBounds(renderer);
    // The line rises by 0.425 per unit: it enters the quad at y -0.3625 on the left edge and
    // leaves at 0.0625 on the right. That puts 0.6 of the area of 1.5 below the line and 0.9 above
    // it, so both halves are well clear of the 0.1 limit.
    auto halves = game::MeshCutter::Cut(quad, {-2, -1}, {2, 0.7f});
    EXPECT_NEAR(Area(halves.firstSideMesh) + Area(halves.secondSideMesh), Area(quad), 1e-5f);
    EXPECT_GT(Area(halves.firstSideMesh), 0.1f);
    EXPECT_GT(Area(halves.secondSideMesh), 0.1f);
    // On the quad, u = 0.25 + (x + 0.5) / 2 and v = 0.125 + (y + 0.75) / 2: every corner of every
    // piece, old or new, must keep that mapping.
    for (const engine::Mesh* half : {&halves.firstSideMesh, &halves.secondSideMesh}) {
        ASSERT_EQ(half->uv.size(), half->vertices.size());
        for (size_t i = 0; i < half->vertices.size(); ++i) {
            glm::vec3 p = half->vertices[i];
            EXPECT_NEAR(half->uv[i].x, 0.25f + (p.x + 0.5f) / 2, 1e-5f);
            EXPECT_NEAR(half->uv[i].y, 0.125f + (p.y + 0.75f) / 2, 1e-5f);
        }
    }
    // A line passing above the quad leaves the whole mesh on the first side and the second side
    // without triangles; callers can tell a miss by that.
    auto missed = game::MeshCutter::Cut(quad, {-2, 3}, {2, 3});
    EXPECT_TRUE(missed.secondSideMesh.triangles.empty());
    EXPECT_NEAR(Area(missed.firstSideMesh), Area(quad), 1e-5f);
}

// The two pieces, left where the cut made them, draw exactly what the sprite drew: an atlas part
// of the image, and a mirrored sprite on a turned object (the line is taken into its local space).
TEST_F(SpriteCutterTest, PiecesDrawTheSamePixelsAsTheSprite) {
    engine::Screen::SetSize(256, 256);
    // Half the view height is 2 units, so 256 pixels show 4 units and one unit is 64 pixels; the
    // distance further down relies on this factor.
    camera->orthographicSize = 2;
    camera->backgroundColor = engine::Color::Black();
    MakeSprite("Part", {-1.2f, -0.5f}, CuttingFixture::MakeSprite(6, {4, 2, 8, 12}));
    auto* flipped = MakeSprite("Flipped", {1, 0.3f}, CuttingFixture::MakeSprite(8));
    flipped->GetComponent<engine::SpriteRenderer>()->flipX = true;
    flipped->transform()->SetEulerAngles({0, 0, 30});
    flipped->transform()->SetLocalScale({0.9f, 1.2f, 1});
    for (auto* o : {Named("Part").at(0), flipped}) {
        // A cut needs a collider that the line crosses. On the flipped sprite the box is smaller
        // than the 2 x 2 unit image, yet the whole image must still be drawn by the pieces.
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetSize({1.6f, 1.6f});
    }
    engine::PixelBuffer before = Render();

    const glm::vec2 start{-2, -1.5f}, end{2, 1.2f};
    ASSERT_TRUE(SpriteCutter::Cut({Named("Part").at(0), start, end}));
    ASSERT_TRUE(SpriteCutter::Cut({flipped, start, end}));
    ASSERT_EQ(Named("Flipped").size(), 2u);
    engine::PixelBuffer after = Render();

    // Pixels on the cut itself may go to either piece; everywhere else nothing may change.
    glm::vec2 direction = glm::normalize(end - start);
    int compared = 0;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // Row 0 of the buffer is the top of the picture while screen y grows upwards, hence
            // 255 - y; the added 0.5 aims at the pixel's centre.
            glm::vec3 w = camera->ScreenToWorldPoint({x + 0.5f, 255 - y + 0.5f, 0});
            glm::vec2 d = glm::vec2(w) - start;
            // The cross product with a unit vector is the distance from the line in world units,
            // so the direction has to be normalized first.
            float distancePx = std::abs(d.x * direction.y - d.y * direction.x) * 64;
            if (distancePx < 1.5f) {
                continue;
            }
            glm::u8vec4 a = before.At(x, y), b = after.At(x, y);
            for (int c = 0; c < 3; ++c) {
                // A difference of up to 3 steps per channel is allowed for rounding in the
                // drawing.
                ASSERT_LE(std::abs(int(a[c]) - int(b[c])), 3) << "pixel " << x << ", " << y;
            }
            // Only pixels that were not plain background count, so two empty pictures could not
            // pass the test.
            compared += a != glm::u8vec4(0, 0, 0, 255);
        }
    }
    EXPECT_GT(compared, 10000); // the sprites did cover the view
}

TEST_F(SpriteCutterTest, CutObjectBecomesTheLowerPieceAndAFullCopyTheUpper) {
    auto* crate = MakeSprite("Crate", {1, 1}, CuttingFixture::MakeSprite(8));
    auto* sprite = crate->GetComponent<engine::SpriteRenderer>();
    sprite->sortingOrder = 7;
    sprite->color = {1, 0.5f, 0.5f, 0.8f};
    crate->AddComponent<engine::Rigidbody2D>();
    auto* box = crate->AddComponent<engine::BoxCollider2D>();
    box->SetSize({2, 2});
    auto* label = Make("Label");
    label->transform()->SetParent(crate->transform(), false);

    // The line at world y 1.5 crosses a crate centred at y 1 and 2 units high. The original object
    // stays as the first side, below the line, and the copy is the second side.
    auto out = SpriteCutter::Cut({crate, {-5, 1.5f}, {5, 1.5f}});
    ASSERT_TRUE(out);
    EXPECT_EQ(out->firstSideGameObject, crate);
    engine::GameObject* copy = out->secondSideGameObject;
    ASSERT_NE(copy, crate);
    EXPECT_EQ(copy->name(), "Crate");
    EXPECT_EQ(copy->transform()->position(), crate->transform()->position());
    ASSERT_EQ(copy->transform()->childCount(), 1);
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name(), "Label");
    EXPECT_NE(copy->GetComponent<engine::Rigidbody2D>(), nullptr);

    for (engine::GameObject* piece : {crate, copy}) {
        EXPECT_FALSE(piece->GetComponent<engine::SpriteRenderer>()->enabled());
        auto* renderer = piece->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_TRUE(renderer->enabled());
        EXPECT_EQ(renderer->sortingOrder, 7);
        EXPECT_EQ(renderer->activeMaterial()->mainTexture(), sprite->sprite.shared());
        EXPECT_EQ(renderer->activeMaterial()->color(), (engine::Color{1, 0.5f, 0.5f, 0.8f}));
        // The old box is switched off at once but destroyed only later, so it must be both
        // disabled and marked for destruction within the same frame.
        EXPECT_FALSE(piece->GetComponent<engine::BoxCollider2D>()->enabled());
        EXPECT_TRUE(piece->GetComponent<engine::BoxCollider2D>()->IsDestroyPending());
    }
    // Local cut at y 0.5: the lower piece is 1.5 high, the upper 0.5.
    EXPECT_NEAR(Area(*crate->GetComponent<engine::MeshFilter>()->sharedMesh), 3, 1e-5f);
    EXPECT_NEAR(Area(*copy->GetComponent<engine::MeshFilter>()->sharedMesh), 1, 1e-5f);
    auto* lowerCollider = crate->GetComponent<engine::PolygonCollider2D>();
    auto* upperCollider = copy->GetComponent<engine::PolygonCollider2D>();
    ASSERT_TRUE(lowerCollider && upperCollider);
    EXPECT_EQ(lowerCollider->GetTotalPointCount(), 4);
    // Collider points are in local space, where the cut lies at y 0.5; the small margin absorbs
    // rounding.
    for (glm::vec2 p : upperCollider->points())
        EXPECT_GE(p.y, 0.5f - 1e-5f);
    // Each piece has its own material, so changing the colour of one leaves the other alone.
    EXPECT_NE(crate->GetComponent<engine::MeshRenderer>()->activeMaterial(),
              copy->GetComponent<engine::MeshRenderer>()->activeMaterial());

    // A piece is cut again from its mesh; the image stays the same.
    std::shared_ptr<engine::Sprite> image = sprite->sprite.shared();
    Frames(1); // the sprite renderers are gone now
    // An upright line at world x 1 runs through the crate's middle. The lower piece of area 3 is
    // split again, while the earlier upper piece stays, which makes three crates.
    auto again = SpriteCutter::Cut({crate, {1, -5}, {1, 5}});
    ASSERT_TRUE(again);
    EXPECT_EQ(Named("Crate").size(), 3u);
    EXPECT_EQ(
        again->secondSideGameObject->GetComponent<engine::MeshRenderer>()->activeMaterial()->mainTexture(),
        image);
    EXPECT_NEAR(Area(*crate->GetComponent<engine::MeshFilter>()->sharedMesh) +
                    Area(*again->secondSideGameObject->GetComponent<engine::MeshFilter>()->sharedMesh),
                3, 1e-4f);
}

// A refused cut is reported by an empty result, not by an exception, even for an object with
// neither sprite nor collider. The line at y 3 passes above the box, which ends at y 1. Since each
// check precedes any change, the lamp keeps its renderer and gains no mesh.
TEST_F(SpriteCutterTest, NothingChangesWhenTheLineMissesOrThereIsNoCollider) {
    auto* lamp = MakeSprite("Lamp", {0, 0}, CuttingFixture::MakeSprite(8));
    EXPECT_FALSE(SpriteCutter::Cut({lamp, {-5, 0}, {5, 0}})); // no collider to cut
    lamp->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
    EXPECT_FALSE(SpriteCutter::Cut({lamp, {-5, 3}, {5, 3}}));
    EXPECT_FALSE(SpriteCutter::Cut({Make("Empty"), {-5, 0}, {5, 0}}));
    EXPECT_EQ(Named("Lamp").size(), 1u);
    EXPECT_TRUE(lamp->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_EQ(lamp->GetComponent<engine::MeshRenderer>(), nullptr);
}

} // namespace
