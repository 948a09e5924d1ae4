/*
 * Checks the drag components by moving a simulated finger and calling their mouse handlers
 * directly. Finger turns a world point into a screen position through the main camera and feeds it
 * to engine::Input; the handler called next works from that position. A test must therefore place
 * the finger before each handler call, and press before it drags. Input is shared between tests,
 * so the fixture resets it before and after each one.
 */
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include "game/mechanics/DragHorizontal2D.h"
#include "game/mechanics/DragObject.h"
#include "game/mechanics/DragVertically.h"
#include "game/stage/GamePlayController.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace {

// A portrait orthographic main camera 10 units high (192 pixels a unit) looking at the origin.
class DragTest : public MechanicsFixture {
protected:
    void SetUp() override {
        MechanicsFixture::SetUp();
        engine::Input::Reset();
        auto* o = engine::GameObject::Create("Main Camera");
        o->SetTag("MainCamera");
        o->transform()->SetLocalPosition({0, 0, -10});
        camera = o->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        camera->SetTargetSize({1080, 1920});
    }
    void TearDown() override {
        engine::Input::Reset();
        MechanicsFixture::TearDown();
    }
    // Puts the finger on the screen point showing world (x, y) and returns that exact world point.
    glm::vec3 Finger(float x, float y) {
        glm::vec3 screen = camera->WorldToScreenPoint({x, y, 0});
        engine::Input::Inject(0, true, {screen.x, screen.y});
        engine::Input::BeginFrame();
        // The point is read back from Input and converted again, so expected values rest on the
        // position Input reports and not on the arguments.
        glm::vec2 at = engine::Input::mousePosition();
        return camera->ScreenToWorldPoint({at.x, at.y, 0});
    }
    static glm::vec3 Pos(engine::Component* c) { return c->transform()->position(); }

    engine::Camera* camera = nullptr;
};

void ExpectNear(glm::vec3 a, glm::vec3 b) {
    // Only x and y are compared; z plays no part in these drags.
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(DragTest, DragObjectHoldsTheObjectNumYAboveTheFingerAndGlidesBack) {
    for (bool dropStays : {false, true}) {
        auto* o = Make("Piece", {1, 1});
        auto* sprite = o->AddComponent<engine::SpriteRenderer>();
        sprite->sortingOrder = 3;
        auto* drag = o->AddComponent<game::DragObject>();
        drag->isDragAndDrop = dropStays;
        Frames(1);
        glm::vec3 down = Finger(1.2f, 0.8f);
        drag->OnMouseDown();
        glm::vec3 to = Finger(2.0f, -1.0f);
        drag->OnMouseDrag();
        // The piece keeps its offset from the grab point and is lifted by numY, here 1. With the
        // finger going from (1.2, 0.8) to (2, -1), it lands at x = 1 - 1.2 + 2 = 1.8 and y = 1 -
        // 0.8 - 1 + 1 = 0.2.
        glm::vec3 held = glm::vec3(1, 1, 0) - down + to + glm::vec3(0, 1, 0);
        ExpectNear(Pos(drag), held);
        EXPECT_EQ(sprite->sortingOrder, 100);
        drag->OnMouseUp();
        if (!dropStays) {
            // It glides back: part of the way after 0.1 s, home after 0.3 s.
            const glm::vec3 home(1, 1, 0);
            Frames(6);
            EXPECT_GT(glm::distance(Pos(drag), home), 0.05f);
            EXPECT_LT(glm::distance(Pos(drag), home), glm::distance(held, home));
            Frames(12);
        }
        ExpectNear(Pos(drag), dropStays ? held : glm::vec3(1, 1, 0));
        EXPECT_EQ(sprite->sortingOrder, 3);
        EXPECT_FALSE(drag->isDragging);
    }
}

TEST_F(DragTest, DragObjectIgnoresADragBegunAfterTheEndAndStopsFollowingAtTheEnd) {
    auto* drag = Make("Piece")->AddComponent<game::DragObject>();
    drag->numY = 0.5f;
    Frames(1);
    stage->IsOver = true;
    Finger(0, 0);
    // Pressing while the level is over must not start a drag. The same press with IsOver cleared
    // does, which shows that the flag alone made the difference.
    drag->OnMouseDown();
    EXPECT_FALSE(drag->isDragging);
    stage->IsOver = false;
    drag->OnMouseDown();
    Finger(1, 0);
    drag->OnMouseDrag();
    ExpectNear(Pos(drag), {1, 0.5f, 0});
    stage->IsOver = true;
    Finger(3, 0);
    drag->OnMouseDrag();
    drag->OnMouseUp();
    ExpectNear(Pos(drag), {1, 0.5f, 0});
}

TEST_F(DragTest, DragHorizontalFollowsXOnlyAndStaysWithinItsLimits) {
    auto* drag = Make("Slider")->AddComponent<game::DragHorizontal2D>();
    drag->isLimit = true;
    drag->posX_Min = 0;
    drag->posX_Max = 5;
    Finger(0, 0);
    drag->OnMouseDown();
    Finger(2, 3);
    drag->OnMouseDrag();
    ExpectNear(Pos(drag), {2, 0, 0});
    // A step of 5 from x = 2 would reach 7, so the limit holds the slider at 5.
    Finger(7, 3);
    drag->OnMouseDrag();
    ExpectNear(Pos(drag), {5, 0, 0});
    // The finger moves back by 3 and the slider goes from 5 to 2. Each drag adds the finger's
    // latest step to the clamped position, so the slider turns back at once instead of waiting for
    // the finger to return to the limit.
    Finger(4, 1);
    drag->OnMouseDrag();
    ExpectNear(Pos(drag), {2, 0, 0});
}

TEST_F(DragTest, AnAxisDragPlacedOutsideItsRangeNeverMoves) {
    // Starts at 6, beyond the maximum of 5. It is neither moved nor pulled back into range, even
    // by a drag towards it.
    auto* drag = Make("Slider", {6, 0})->AddComponent<game::DragHorizontal2D>();
    drag->isLimit = true;
    drag->posX_Max = 5;
    Finger(0, 0);
    drag->OnMouseDown();
    Finger(-3, 0);
    drag->OnMouseDrag();
    ExpectNear(Pos(drag), {6, 0, 0});
    drag->isLimit = false;
    // The finger has not moved since the refused drag, yet the slider now goes from 6 to 3. The
    // refused call must therefore leave the last finger position alone; recording it would make
    // this step 0.
    drag->OnMouseDrag();
    ExpectNear(Pos(drag), {3, 0, 0});
}

TEST_F(DragTest, DragVerticallyFollowsYAndStopsOnceTheLevelIsWon) {
    auto* drag = Make("Lift")->AddComponent<game::DragVertically>();
    Finger(0, 0);
    drag->OnMouseDown();
    // The finger also moves 2 to the side, which must leave x at 0.
    Finger(2, -1.5f);
    drag->OnMouseDrag();
    ExpectNear(Pos(drag), {0, -1.5f, 0});
    game::GamePlayController::isWin = true;
    Finger(2, 2);
    drag->OnMouseDrag();
    ExpectNear(Pos(drag), {0, -1.5f, 0});
}

} // namespace
