/*
 * Checks texture scrolling on a canvas image and on a mesh, with and without a target to follow.
 * Both components turn the target's movement since the last frame into a texture offset through
 * moveRatio, which depends on the object's length, the canvas width and the world width. Without a
 * target the image scrolls by itself and wraps, while the mesh stands still. Components are
 * configured on inactive objects, since they work out lengths and ratios when enabled.
 */
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RawImage.h"

#include "game/effects/ScrollingBg.h"
#include "game/effects/ScrollingMesh.h"
#include "widgets/WidgetFixture.h"

namespace game::test {
namespace {

// 1080 x 1920: the stage camera shows 5.625 world units across.
constexpr float kWorldWidth = 5.625f;

class Scrolling : public WidgetTest {
protected:
    // A raw image of `size` canvas units with a scrolling background on it, enabled after `setUp`.
    template <class F> ScrollingBg* Background(glm::vec2 size, F&& setUp) {
        engine::RectTransform* rect = Rect("Clouds", canvasRect_, {540, 1500}, size);
        rect->gameObject()->SetActive(false);
        image_ = rect->gameObject()->AddComponent<engine::RawImage>();
        auto* bg = rect->gameObject()->AddComponent<ScrollingBg>();
        bg->bg = image_;
        setUp(*bg);
        rect->gameObject()->SetActive(true);
        return bg;
    }
    engine::GameObject* Target() { return engine::GameObject::Create("Target"); }

    engine::RawImage* image_ = nullptr;
};

// The step is added first and the wrap tested on the result: 0.9 + 0.15 = 1.05 gives 0 - 1.05 - 1
// = -2.05. The next frame adds a plain 0.15.
TEST_F(Scrolling, WithoutATargetTheTextureWrapsFromOneOrMoreToOffsetMinusXMinusOne) {
    ScrollingBg* bg = Background({1080, 300}, [](ScrollingBg& b) { b.moveSpeed = 0.15f; });
    image_->uvRect.x = 0.9f;
    Frame();
    EXPECT_NEAR(image_->uvRect.x, -2.05f, 1e-5f); // xOffset 0: -x - 1, not x - 1
    Frame();
    EXPECT_NEAR(image_->uvRect.x, -1.9f, 1e-5f);
    bg->SetNumTextures(2);
    EXPECT_FLOAT_EQ(bg->xOffset, 0.5f);
    image_->uvRect.x = 0.95f;
    Frame();
    // With xOffset 0.5, 0.95 + 0.15 = 1.1 wraps to 0.5 - 1.1 - 1 = -1.6.
    EXPECT_NEAR(image_->uvRect.x, 0.5f - 1.1f - 1, 1e-5f);
}

TEST_F(Scrolling, TheLengthComesFromTheImageAlongItsDirectionAndSetsTheSpeedAndTheRatio) {
    ScrollingBg* across = Background({1080, 300}, [](ScrollingBg&) {});
    EXPECT_FLOAT_EQ(across->texLength, 1080);
    across->SetSpeedByTime(540);
    // For 540 this gives 0.02 * 540 / 1080 = 0.01 per step, so a larger argument means a faster
    // scroll.
    EXPECT_FLOAT_EQ(across->moveSpeed, 0.02f * 540 / 1080);
    ScrollingBg* down = Background({1080, 300}, [this](ScrollingBg& b) {
        b.scrollingDirection = Direction::Vertical;
        b.target = Target();
        b.targetFollowRatio = 2;
    });
    EXPECT_FLOAT_EQ(down->texLength, 300);
    EXPECT_TRUE(down->isFollowingTarget);
    // The vertical length is the image's height, but it is still divided by the canvas width of
    // 1080: 2 * 0.2778 / 5.625 is about 0.0988.
    EXPECT_FLOAT_EQ(down->moveRatio, 2 * (300.0f / 1080) / kWorldWidth);
}

TEST_F(Scrolling, AFollowedTargetMovesTheTextureOnlyAlongTheDirection) {
    struct Case {
        Direction direction;
        glm::vec2 expectedUv; // after the target moved by (2, 3)
    };
    // For the full-width image the ratio is 1 / 5.625, about 0.178, so a target moving 2 units
    // shifts the texture by about 0.356.
    const float ratio = (1080.0f / 1080) / kWorldWidth;
    for (const Case& c : {Case{Direction::Horizontal, {2 * ratio, 0}},
                          Case{Direction::Vertical, {0, 3 * (300.0f / 1080) / kWorldWidth}}}) {
        engine::GameObject* target = Target();
        ScrollingBg* bg = Background({1080, 300}, [&](ScrollingBg& b) {
            b.scrollingDirection = c.direction;
            b.target = target;
        });
        // The target moves after the background was enabled, so the gap is measured from the
        // origin, where it stood then.
        target->transform()->SetPosition({2, 3, 0});
        Frame();
        EXPECT_NEAR(image_->uvRect.x, c.expectedUv.x, 1e-5f);
        EXPECT_NEAR(image_->uvRect.y, c.expectedUv.y, 1e-5f);
        // The gap holds the movement on both axes, although just one of them scrolls the texture.
        EXPECT_EQ(bg->targetGap, glm::vec3(2, 3, 0));
        EXPECT_EQ(bg->lastTargetPos, glm::vec3(2, 3, 0));
        Frame(); // the target stays: nothing moves
        EXPECT_NEAR(image_->uvRect.x, c.expectedUv.x, 1e-5f);
        EXPECT_NEAR(image_->uvRect.y, c.expectedUv.y, 1e-5f);
    }
}

class MeshScrolling : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        material_ = std::make_shared<engine::Material>();
        // Starting at 0.25 instead of zero shows that scrolling adds to the existing offset and
        // does not overwrite it.
        material_->SetMainTextureOffset({0.25f, 0});
    }
    ScrollingMesh* Mesh(engine::GameObject* target, Direction direction, float scaleX = 14) {
        auto* object = engine::GameObject::Create("Trees");
        object->SetActive(false);
        object->transform()->SetLocalScale({scaleX, 1, 1});
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(material_);
        auto* mesh = object->AddComponent<ScrollingMesh>();
        mesh->meshRenderer = renderer;
        mesh->target = target;
        mesh->scrollingDirection = direction;
        mesh->targetFollowRatio = 10;
        object->SetActive(true);
        return mesh;
    }
    std::shared_ptr<engine::Material> material_;
};

// A mesh has no speed of its own, unlike the image background, so after five frames the offset is
// still the starting one.
TEST_F(MeshScrolling, WithoutATargetTheTextureNeverMoves) {
    ScrollingMesh* mesh = Mesh(nullptr, Direction::Horizontal);
    Frames(5);
    EXPECT_FALSE(mesh->isFollowingTarget);
    EXPECT_EQ(material_->mainTextureOffset(), glm::vec2(0.25f, 0));
}

TEST_F(MeshScrolling, TheSharedMaterialFollowsTheTargetAlongTheDirectionOnly) {
    auto* target = engine::GameObject::Create("Breeze");
    ScrollingMesh* across = Mesh(target, Direction::Horizontal);
    EXPECT_EQ(across->texName, "_MainTex");
    // The ratio is 10 * (14 / 1080) / 5.625, about 0.023. A move of 1.5 units thus takes the
    // offset from 0.25 to about 0.2846.
    const float ratio = 10 * (14.0f / 1080) / kWorldWidth;
    EXPECT_FLOAT_EQ(across->moveRatio, ratio);
    target->transform()->SetPosition({1.5f, 4, 0});
    Frame();
    EXPECT_NEAR(material_->mainTextureOffset().x, 0.25f + 1.5f * ratio, 1e-5f);
    EXPECT_FLOAT_EQ(material_->mainTextureOffset().y, 0);
    EXPECT_EQ(across->moveGap, glm::vec3(1.5f * ratio, 0, 0));

    // Both meshes write to the same material, so the first one is switched off to leave the second
    // as the sole writer.
    across->gameObject()->SetActive(false);
    auto* other = engine::GameObject::Create("Breeze2");
    Mesh(other, Direction::Vertical);
    const glm::vec2 before = material_->mainTextureOffset();
    other->transform()->SetPosition({3, 0, 0}); // sideways: no scroll
    Frame();
    EXPECT_EQ(material_->mainTextureOffset(), before);
    other->transform()->SetPosition({3, 1, 0});
    Frame();
    // The same ratio holds vertically although the mesh's y scale is 1, so its length is taken
    // from the x scale of 14 in both directions, unlike the image background.
    EXPECT_NEAR(material_->mainTextureOffset().y, ratio, 1e-5f);
}

} // namespace
} // namespace game::test
