/*
 * Drives the line drawer frame by frame with an injected finger and checks what a stroke does to
 * the markers, the pencil, the drawn line and the win state. A test usually places markers, calls
 * Level, whose frame lets the drawer collect them, and then draws. Stroke presses, moves and lifts
 * in one go, while Trace leaves the finger down, so flags and vertices can be read before Up ends
 * the stroke. Part of the outcome is read from static members such as isWin and isDraw, which
 * belong to no single drawer.
 */
#include "engine/core/Transform.h"

#include "game/drawing/DrawEndEvent.h"
#include "tests/game/drawing/DrawingFixture.h"

#include <vector>

using game::BrushLine;
using game::DrawPhysicsLine;

namespace {

using DrawPhysicsLineTest = DrawingFixture;

// An empty list counts as all on, so the result means something just for a list that holds
// markers.
bool AllOn(const std::vector<BrushLine*>& markers) {
    for (BrushLine* m : markers) {
        if (!m->isOn)
            return false;
    }
    return true;
}

// The first stroke simplifies to 3 vertices against a limit of 2, so it fails although it touched
// the three markers, and their flags survive the failure. The second stroke has 2 vertices and
// touches nothing, so its win can come from the kept flags alone.
TEST_F(DrawPhysicsLineTest, ATooLongStrokeOverEveryMarkerFailsAndKeepsTheFlagsSoAShortOneThenWins) {
    std::vector<BrushLine*> markers{Marker({-1.5f, 0}), Marker({0, 1.5f}), Marker({1.5f, 0})};
    auto* level = Level(2);
    // Level has already run a frame, in which the drawer collected the three tagged markers.
    ASSERT_EQ(line->Points.size(), 3u);

    Stroke({{-1.5f, 0}, {0, 1.5f}, {1.5f, 0}}); // one bend: three vertices after simplification
    EXPECT_TRUE(AllOn(markers));
    EXPECT_FALSE(game::GamePlayController::isWin);
    EXPECT_FALSE(stage->IsOver);
    EXPECT_TRUE(line->gameObject()->activeSelf());
    // A released line is hidden and kept in this list, which is why the second stroke brings the
    // count to 2.
    ASSERT_EQ(line->ListBrushLineDisable.size(), 1u);
    EXPECT_FALSE(line->ListBrushLineDisable[0]->activeSelf()) << "every stroke disappears on release";

    Stroke({{-2, -3}, {-1, -3.5f}}); // straight, far from every marker
    EXPECT_TRUE(game::GamePlayController::isWin);
    EXPECT_TRUE(stage->IsOver) << "a level without end sequences ends at once";
    EXPECT_EQ(game::StageController::LastOutcome, game::StageController::Outcome::Win);
    for (BrushLine* m : markers)
        EXPECT_FALSE(m->isOn);
    EXPECT_FALSE(line->gameObject()->activeSelf()) << "no further strokes in this level";
    EXPECT_EQ(line->ListBrushLineDisable.size(), 2u);
    (void)level;
}

// The marker at (1.5, 2) lies off the path. Missing it clears the two flags already set, unlike a
// stroke that touches the markers but is too long, which leaves them on.
TEST_F(DrawPhysicsLineTest, AStrokeThatMissesOneMarkerClearsTheOthersToo) {
    std::vector<BrushLine*> markers{Marker({-1.5f, 0}), Marker({0, 0}), Marker({1.5f, 2})};
    Level(5);
    // Trace keeps the finger down here because the flags are gone once Up has had the stroke
    // judged.
    Trace({{-1.5f, 0}, {0, 0}});
    EXPECT_TRUE(markers[0]->isOn && markers[1]->isOn) << "flagged while the stroke is drawn";
    Up();
    for (BrushLine* m : markers)
        EXPECT_FALSE(m->isOn);
    EXPECT_FALSE(game::GamePlayController::isWin);
    EXPECT_TRUE(line->gameObject()->activeSelf());
}

// With one step the finger is sampled at x = -2 and x = 2, both far outside the marker's radius of
// 0.3. The marker can be hit just by testing the stretch between two samples, and the win is the
// proof, since the flag reads false again after release.
TEST_F(DrawPhysicsLineTest, AFastSwipeFlagsAMarkerItJumpsAcross) {
    BrushLine* marker = Marker({0, 0});
    Level(5);
    Stroke({{-2, 0}, {2, 0}}, 1); // one frame from far left to far right
    EXPECT_FALSE(marker->isOn) << "cleared again on release: it was the only marker and the line won";
    EXPECT_TRUE(game::GamePlayController::isWin);
}

// The marker at (3, 3) is there so that the drawer has something to collect and will draw; the
// stroke stays away from it.
TEST_F(DrawPhysicsLineTest, HoldingStillAddsNoVertexAndThePencilFollowsTheFinger) {
    Marker({3, 3});
    Level(5);
    Down({0, 0});
    ASSERT_NE(CurrentLine(), nullptr);
    EXPECT_EQ(CurrentLine()->positionCount(), 2) << "a new stroke starts as two points at the finger";
    for (int i = 0; i < 20; ++i)
        Down({0, 0});
    EXPECT_EQ(CurrentLine()->positionCount(), 2);
    // The first frame at the new place adds a vertex and the second, without movement, adds none:
    // 2 becomes 3, and the tip is at index 2.
    Down({1, 0.5f});
    Down({1, 0.5f});
    EXPECT_EQ(CurrentLine()->positionCount(), 3);
    glm::vec3 tip = CurrentLine()->GetPosition(2);
    EXPECT_NEAR(tip.x, 1, 1e-3f);
    EXPECT_NEAR(tip.y, 0.5f, 1e-3f);
    EXPECT_NEAR(pencil->transform()->position().x, 1, 1e-3f);
    EXPECT_EQ(pencil->transform()->localScale(), glm::vec3(1, 1, 1));
    Up();
    // The pencil is hidden by scaling it to zero, not by deactivating it, so its scale tells
    // whether a stroke is held.
    EXPECT_EQ(pencil->transform()->localScale(), glm::vec3(0, 0, 0));
    EXPECT_EQ(CurrentLine(), nullptr);
}

// A count above zero stands for a pointer over a button. It is checked at three moments: when
// pressing, while moving and when lifting.
TEST_F(DrawPhysicsLineTest, ButtonsUnderThePointerPauseTheDrawing) {
    Marker({3, 3});
    BrushLine* crossed = Marker({0.5f, 0});
    Level(5);
    DrawPhysicsLine::OverButtonsCount = 1;
    Stroke({{0, 0}, {1, 0}});
    EXPECT_EQ(line->brushLine.get(), nullptr) << "no stroke starts over a button";
    EXPECT_FALSE(DrawPhysicsLine::isDraw);
    EXPECT_FALSE(crossed->isOn) << "markers are flagged only while a stroke is drawn";

    DrawPhysicsLine::OverButtonsCount = 0;
    Trace({{0, 0}, {1, 0}});
    // The line object is remembered because the later stroke replaces brushLine, and the test must
    // still reach the old one.
    engine::GameObject* first = line->brushLine;
    const int vertices = CurrentLine()->positionCount();
    DrawPhysicsLine::OverButtonsCount = 1; // the finger slides onto a button
    Trace({{1, 0}, {1, -1}});
    EXPECT_EQ(CurrentLine()->positionCount(), vertices) << "the stroke does not grow over a button";
    Up();
    EXPECT_TRUE(DrawPhysicsLine::isDraw) << "released over a button: neither judged nor hidden";
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(line->ListBrushLineDisable.empty());

    DrawPhysicsLine::OverButtonsCount = 0;
    // Lifted away from buttons, this stroke is ended normally: its own line is hidden, while the
    // one released over a button stays visible.
    Stroke({{-1, -2}, {-2, -2}});
    EXPECT_NE(line->brushLine.get(), first);
    EXPECT_TRUE(first->activeSelf()) << "the old line stays beside the new one";
    EXPECT_FALSE(line->brushLine->activeSelf());
}

TEST_F(DrawPhysicsLineTest, TheLevelsColourPicksTheStrokeTemplate) {
    struct Case {
        game::LineColor color;
        const char* stroke;
    };
    // The value 7 matches neither Black nor White and shows that an unknown colour falls back to
    // the White template.
    for (Case c : {Case{game::LineColor::Black, "Black"}, Case{game::LineColor::White, "White"},
                   Case{static_cast<game::LineColor>(7), "White"}}) {
        Marker({3, 3});
        auto* level = Level(5, c.color);
        Trace({{0, 0}, {0.5f, 0}});
        ASSERT_NE(line->brush.get(), nullptr);
        EXPECT_EQ(line->brush->name(), c.stroke);
        EXPECT_TRUE(line->brushLine->activeSelf()) << "the copy of the inactive template is shown";
        Up();
        // The frame after Destroy lets the old level go before the next round creates its own, so
        // the new colour is the one the drawer reads.
        engine::Object::Destroy(level->gameObject());
        Frames(1);
    }
}

// The marker has the component but not the "Point" tag, so it is not collected. With no points,
// "all markers touched" would hold trivially, and the test makes sure that this does not count as
// a win.
TEST_F(DrawPhysicsLineTest, ALevelWithoutMarkersDrawsNothingAndNeverWins) {
    Marker({1, 1}, "Untagged");
    Level(5);
    EXPECT_TRUE(line->Points.empty());
    Stroke({{0, 0}, {2, 0}});
    EXPECT_EQ(line->brushLine.get(), nullptr);
    EXPECT_FALSE(game::GamePlayController::isWin);
}

TEST_F(DrawPhysicsLineTest, WithoutALineAStrokeOverEveryMarkerFails) {
    BrushLine* marker = Marker({0, 0});
    Level(5);
    // The templates are removed after Level's frame, so the markers are already collected and just
    // the line is lacking.
    line->lineTemplates.clear(); // a level template without strokes
    Stroke({{-1, 0}, {1, 0}});
    EXPECT_TRUE(marker->isOn) << "markers are flagged all the same";
    EXPECT_FALSE(game::GamePlayController::isWin);
}

TEST_F(DrawPhysicsLineTest, AddPointsKeepsListedMarkersDropsDestroyedOnesAndAddsTaggedOnesOnce) {
    BrushLine* listed = Marker({0, 0}, "Untagged");
    BrushLine* gone = Marker({1, 0});
    // This marker has no "Point" tag and gets into the list by hand, before Level's frame adds the
    // tagged one behind it.
    line->Points.emplace_back(listed);
    Level(5);
    ASSERT_EQ(line->Points.size(), 2u);
    engine::Object::Destroy(gone->gameObject());
    BrushLine* late = Marker({2, 0});
    // The frame completes the destruction, so AddPoints meets a dead entry. Calling it twice then
    // shows that a marker already listed is not added again: one kept plus one new gives 2.
    Frames(1);
    line->AddPoints();
    line->AddPoints();
    ASSERT_EQ(line->Points.size(), 2u);
    EXPECT_EQ(line->Points[0].get(), listed);
    EXPECT_EQ(line->Points[1].get(), late);
}

TEST_F(DrawPhysicsLineTest, OnlyThePrimaryTouchIsReportedWhileAStrokeIsHeld) {
    Marker({3, 3});
    Level(5);
    ASSERT_TRUE(engine::Input::multiTouchEnabled());
    Trace({{0, 0}, {1, 0}});
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    Up();
    EXPECT_TRUE(engine::Input::multiTouchEnabled()) << "pinches work again once the finger is lifted";
}

TEST_F(DrawPhysicsLineTest, TheEndOfStrokeEventRunsBeforeTheStrokeIsJudged) {
    std::vector<BrushLine*> markers{Marker({0, 0}), Marker({2, 2})};
    Level(5);
    auto* listener = Make("Listener")->AddComponent<game::DrawEndEvent>();
    std::vector<bool> seen;
    // The listener records the flag at the moment of the call. A single true in the list proves
    // both that it ran once and that it ran before the missed marker at (2, 2) had the flags
    // cleared.
    listener->onDrawEnd.AddListener([&] { seen.push_back(markers[0]->isOn); });
    Frames(1);
    Stroke({{-1, 0}, {1, 0}});
    EXPECT_EQ(seen, std::vector<bool>{true}) << "the touched marker was still flagged";
    EXPECT_FALSE(markers[0]->isOn) << "and the missed one cleared it afterwards";
}

} // namespace
