/*
 * Checks that a stage backdrop carries a level's room art out to the edge of the window and adapts
 * when the window changes size. The fixture builds a camera, a level with a room under it, a level
 * controller pointing at that level and, last, the backdrop. The test then sets a window size,
 * runs one frame so the backdrop can react, and measures the sprite renderers under the room, so a
 * continuation counts only if it is parented there.
 */
#include "engine/app/Screen.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include "game/stage/LevelController.h"
#include "game/stage/SingleLevelController.h"
#include "game/stage/StageBackdrop.h"
#include "tests/game/GameFixture.h"

namespace {

class StageBackdropTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Assets::SetRoot(GAME_ASSETS);
        engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->orthographicSize = 5;
        auto* levelObject = engine::GameObject::Create("Level");
        room = engine::GameObject::Create("Room");
        room->transform()->SetParent(levelObject->transform(), false);
        auto* renderer = room->AddComponent<engine::SpriteRenderer>();
        renderer->sprite.Set(engine::Sprite::Load("art/levels/level_5/room")); // 1600 px wide
        renderer->sortingOrder = 1;
        auto* levels = engine::GameObject::Create("Levels")->AddComponent<game::LevelController>();
        levels->Level = levelObject->AddComponent<game::SingleLevelController>();
        engine::GameObject::Create("Backdrop")->AddComponent<game::StageBackdrop>();
    }
    void TearDown() override {
        GameFixture::TearDown();
        // The screen size is static and outlives the fixture, so the portrait size is put back for
        // the tests that follow.
        engine::Screen::SetSize(1080, 1920);
    }
    // How far the room and its continuations reach from the centre, in world units.
    float Reach() {
        float reach = 0;
        // Reads the right edge of each renderer, the room's own included, so without continuations
        // the result is the room's half width, 1600 / 192 / 2, or about 4.17.
        for (auto* r : room->GetComponentsInChildren<engine::SpriteRenderer>()) {
            reach = std::max(reach, std::abs(r->bounds().max.x));
        }
        return reach;
    }
    engine::GameObject* room = nullptr;
};

TEST_F(StageBackdropTest, ARoomIsContinuedToTheEdgesOfAWideWindowAndFollowsAResize) {
    ASSERT_NE(room->GetComponent<engine::SpriteRenderer>()->sprite.get(), nullptr);
    engine::Screen::SetSize(1920, 1080);
    Frames(1);
    const float wide = 5.0f * 1920.0f / 1080.0f; // half the visible width
    EXPECT_GE(Reach(), wide);
    engine::Screen::SetSize(2400, 1080);
    Frames(1);
    EXPECT_GE(Reach(), 5.0f * 2400.0f / 1080.0f);
    engine::Screen::SetSize(1080, 1920);
    Frames(1);
    // A portrait window shows less than the room itself: the continuations shrink to a sliver.
    EXPECT_LT(Reach(), 1600.0f / 192.0f / 2.0f + 0.2f);
}

} // namespace
