/*
 * Plays a drawing quiz frame by frame and checks what a completed answer sets off. The fixture
 * wires a controller, a sliding panel and its pages. A test then marks points as passed, calls
 * CheckPoint itself and steps the world, so no pointer input is involved. From there it reads the
 * panel's height, the scale of the points, the active page and the stage outcome. The waits are
 * cumulative: each For call continues from where the last one stopped, so inserting or removing
 * one shifts every later expectation in that test.
 */
#include "engine/anim/AnimComponents.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/render/SpriteRenderer.h"

#include "game/characters/BoneAnimController.h"
#include "game/drawing/BrushLine.h"
#include "game/quiz/ActionPoints.h"
#include "game/quiz/VideoLevelController.h"
#include "tests/game/mechanics/MechanicsFixture.h"

#include <array>
#include <vector>

using game::ActionPoints;
using game::BrushLine;
using game::StageController;
using game::VideoLevelController;

namespace {

// A quiz of three pages on a panel that starts out of sight; each page holds one group of hidden
// points: two for the right answer and one for a wrong one.
class QuizTest : public MechanicsFixture {
protected:
    // Only the first page starts active. The frame at the end runs after everything is wired, so
    // each test body begins with a world that has already been stepped once.
    void SetUp() override {
        MechanicsFixture::SetUp();
        quiz = Make("Quiz")->AddComponent<VideoLevelController>();
        panel = engine::GameObject::Create("Panel", quiz->transform());
        panel->transform()->SetLocalPosition({0, VideoLevelController::kHiddenY, 0});
        quiz->popup = panel;
        for (int i = 0; i < 3; ++i) {
            Page& page = pages[static_cast<size_t>(i)];
            page.object = engine::GameObject::Create("Page", panel->transform());
            page.object->SetActive(i == 0);
            quiz->listPopup.emplace_back(page.object);
            auto* group = engine::GameObject::Create("Answers", page.object->transform());
            page.right = Answer(group, 2, true);
            page.wrong = Answer(group, 1, false);
        }
        Frames(1);
    }
    // The set lives on an object of its own while its points hang under the page's group, so the
    // points are hidden along with the page but the set is not. Points start at scale zero, which
    // is how the tests tell hidden points from revealed ones. The tick starts inactive so that its
    // activation proves lstEnable was applied.
    ActionPoints* Answer(engine::GameObject* group, int points, bool right) {
        auto* set = Make(right ? "Right" : "Wrong")->AddComponent<ActionPoints>();
        set->isRight = right;
        set->videoLevelController = quiz;
        for (int i = 0; i < points; ++i) {
            auto* point = engine::GameObject::Create("Point", group->transform());
            point->transform()->SetLocalScale({0, 0, 0});
            set->Points.emplace_back(point->AddComponent<BrushLine>());
        }
        auto* tick = Make("Tick");
        tick->SetActive(false);
        set->lstEnable.emplace_back(tick);
        return set;
    }
    void Answer(int rights, bool wrongLast);
    // Passes every point before the check, because a check with even one point missing clears them
    // all.
    static void Draw(ActionPoints* set) {
        for (BrushLine* p : set->Points)
            p->isOn = true;
        set->CheckPoint();
    }
    float PanelY() const { return panel->transform()->localPosition().y; }
    static float ScaleOf(BrushLine* p) { return p->transform()->localScale().x; }
    // Frames up to game time `seconds` after now.
    void For(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    // These are plain pointers to objects in the world, so they must not be used once those
    // objects are destroyed.
    struct Page {
        engine::GameObject* object = nullptr;
        ActionPoints* right = nullptr;
        ActionPoints* wrong = nullptr;
    };
    VideoLevelController* quiz = nullptr;
    engine::GameObject* panel = nullptr;
    std::array<Page, 3> pages;
};

TEST_F(QuizTest, ASetCompletesOnlyWithEveryPointPassedAndOnlyOnce) {
    auto* set = Make("Set")->AddComponent<ActionPoints>();
    auto* after = Make("After");
    after->SetActive(false);
    auto* before = Make("Before");
    set->lstEnableAfterDraw.emplace_back(after);
    set->lstDisableAfterDraw.emplace_back(before);

    // "Every point passed" is trivially true of an empty list, so this case needs its own check.
    set->CheckPoint();
    EXPECT_FALSE(set->isDone) << "a set without points never completes";

    std::vector<BrushLine*> points;
    for (int i = 0; i < 3; ++i)
        points.push_back(Make("P")->AddComponent<BrushLine>());
    for (BrushLine* p : points)
        set->Points.emplace_back(p);
    // Two of three points are on. The failed check must clear these two as well, so a later
    // attempt cannot build on an earlier one.
    points[0]->isOn = points[1]->isOn = true;
    set->CheckPoint();
    EXPECT_FALSE(set->isDone);
    for (BrushLine* p : points)
        EXPECT_FALSE(p->isOn) << "all but one passed: every point cleared";

    // The test leaves the destroyed point's entry in Points. The two remaining points have to be
    // switched on again because the failed check above cleared them, and now two out of two is
    // enough.
    engine::Object::Destroy(points[2]->gameObject());
    Frames(1);
    points[0]->isOn = points[1]->isOn = true;
    set->CheckPoint();
    EXPECT_TRUE(set->isDone) << "a destroyed point no longer counts";
    EXPECT_TRUE(after->activeSelf());
    EXPECT_FALSE(before->activeSelf());
    EXPECT_EQ(StageController::LastOutcome, StageController::Outcome::None) << "outside a quiz nothing ends";
}

TEST_F(QuizTest, TheOpeningSlideShowsTheFirstPagesPointsOnceThePanelHasSettled) {
    For(2);
    EXPECT_FLOAT_EQ(PanelY(), VideoLevelController::kHiddenY) << "nothing before play starts";
    // The clock for the slide starts here: the next waits reach 1.1 s, 1.9 s and 2.9 s after the
    // start, which fall during the slide, after the panel's arrival and after the points have
    // appeared.
    StageController::IsStart = true;
    For(1.1f);
    EXPECT_GT(PanelY(), VideoLevelController::kHiddenY) << "sliding up 1 s after the start";
    For(0.8f);
    EXPECT_FLOAT_EQ(PanelY(), VideoLevelController::kShownY);
    EXPECT_EQ(ScaleOf(pages[0].right->Points[0]), 0) << "points wait 1 s after the panel arrives";
    For(1.0f);
    EXPECT_EQ(ScaleOf(pages[0].right->Points[0]), 1);
    EXPECT_EQ(ScaleOf(pages[0].wrong->Points[0]), 1);
    EXPECT_EQ(ScaleOf(pages[1].right->Points[0]), 0) << "only the page shown";
}

TEST_F(QuizTest, ARightAnswerWithQuestionsLeftBringsTheNextPageOnTheTimeline) {
    // Placing the panel at its shown height and setting isFirstStart by hand begins the test from
    // a settled page, without playing the opening slide.
    panel->transform()->SetLocalPosition({0, VideoLevelController::kShownY, 0});
    quiz->isFirstStart = true;
    Draw(pages[0].right);
    EXPECT_EQ(quiz->countShow, 1);
    EXPECT_TRUE(pages[0].right->lstEnable[0]->activeSelf()) << "the answer's pictures switch at once";
    EXPECT_FALSE(stage->IsOver);

    // At 60 frames a second this is 45 frames, three short of the 48 that make up 0.8 s, so the
    // panel must not have moved yet.
    For(0.75f);
    EXPECT_FLOAT_EQ(PanelY(), VideoLevelController::kShownY) << "0.8 s before the panel moves";
    For(0.9f); // 1.65 s: down
    EXPECT_FLOAT_EQ(PanelY(), VideoLevelController::kHiddenY);
    // The old page is still active although the panel is already down: the swap comes later, while
    // the panel is out of sight.
    EXPECT_TRUE(pages[0].object->activeSelf());
    For(1.0f); // 2.65 s: the next page, sliding up
    EXPECT_FALSE(pages[0].object->activeSelf());
    EXPECT_TRUE(pages[1].object->activeSelf());
    EXPECT_GT(PanelY(), VideoLevelController::kHiddenY);
    For(0.8f); // 3.45 s: up
    EXPECT_FLOAT_EQ(PanelY(), VideoLevelController::kShownY);
    EXPECT_EQ(ScaleOf(pages[1].right->Points[0]), 0);
    For(1.0f); // 4.45 s: its points
    EXPECT_EQ(ScaleOf(pages[1].right->Points[0]), 1);

    Draw(pages[0].right);
    EXPECT_EQ(quiz->countShow, 1) << "a completed set does not score again";
}

// Answers `rights` questions right, then (with `wrongLast`) the next one wrong, 5 s apart.
void QuizTest::Answer(int rights, bool wrongLast) {
    // The 5 s gap outlasts the 4.45 s timeline that brings in the next page, so each answer is
    // drawn on a settled page. No wait follows the last answer, which lets callers check what
    // happens at once. There are three pages, so `rights` can be at most 3, or 2 with `wrongLast`.
    panel->transform()->SetLocalPosition({0, VideoLevelController::kShownY, 0});
    quiz->isFirstStart = true;
    for (int i = 0; i < rights; ++i) {
        if (i > 0)
            For(5);
        EXPECT_FALSE(stage->IsOver);
        Draw(pages[static_cast<size_t>(i)].right);
    }
    if (wrongLast) {
        For(5);
        Draw(pages[static_cast<size_t>(rights)].wrong);
    }
}

TEST_F(QuizTest, TheThirdRightAnswerWinsAndThePanelStaysDown) {
    Answer(3, false);
    EXPECT_TRUE(stage->IsOver) << "ends at once";
    EXPECT_EQ(StageController::LastOutcome, StageController::Outcome::Win);
    // Ten seconds is more than twice the time a next page would need, so a panel that came back up
    // would be caught.
    For(10);
    EXPECT_FLOAT_EQ(PanelY(), VideoLevelController::kHiddenY) << "slides down and does not come back";
    EXPECT_TRUE(pages[2].object->activeSelf());
}

TEST_F(QuizTest, AWrongAnswerLosesAtOnceAndThePanelStaysDown) {
    Answer(1, true);
    EXPECT_TRUE(stage->IsOver);
    EXPECT_EQ(StageController::LastOutcome, StageController::Outcome::Lose);
    // The one right answer still counts; the wrong one adds nothing.
    EXPECT_EQ(quiz->countShow, 1);
    For(10);
    EXPECT_FLOAT_EQ(PanelY(), VideoLevelController::kHiddenY);
    EXPECT_TRUE(pages[1].object->activeSelf()) << "no page after the loss";
}

TEST_F(QuizTest, ACompletedSetPlaysItsAnimationThenLoopsTheSecond) {
    engine::Assets::SetRoot(GAME_ASSETS);
    engine::RegisterAnimComponents();
    auto* boy = Make("Boy");
    // The object stays inactive until the skeleton data and the rig reference are set, so its
    // components do not become active half configured. The assertion after activation guards the
    // later calls on rig->state().
    boy->SetActive(false);
    auto* rig = boy->AddComponent<engine::SkeletonAnimation>();
    rig->player.skeletonData.Assign("skeletons/boy");
    auto* anim = boy->AddComponent<game::BoneAnimController>();
    anim->RigData = rig;
    boy->SetActive(true);
    ASSERT_TRUE(rig->player.valid());

    // This set has no videoLevelController, so completing it drives the animations without a quiz
    // around it.
    auto* set = Make("Set")->AddComponent<ActionPoints>();
    set->Points.emplace_back(Make("P")->AddComponent<BrushLine>());
    set->boneAnim = anim;
    set->anim1 = "win";
    set->anim2 = "idle";
    Draw(set);
    Frames(1);
    EXPECT_EQ(anim->CurrentAnimationName(), "win");
    EXPECT_FALSE(rig->state()->GetCurrent(0)->loop);
    // Two seconds are enough for "win" to play through once, after which "idle" must have taken
    // over the same track, this time looping.
    For(2);
    EXPECT_EQ(anim->CurrentAnimationName(), "idle");
    EXPECT_TRUE(rig->state()->GetCurrent(0)->loop);
}

} // namespace
