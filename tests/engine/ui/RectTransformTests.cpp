#include "engine/core/Instantiate.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"

#include "UiTestSupport.h"

#include <functional>

namespace engine::test {
namespace {

using RectTransformLayout = UiTest;

void ExpectCorners(const RectTransform* rt, glm::vec2 min, glm::vec2 max) {
    const auto c = rt->GetWorldCorners();
    EXPECT_NEAR(c[0].x, min.x, 0.01f) << rt->name();
    EXPECT_NEAR(c[0].y, min.y, 0.01f) << rt->name();
    EXPECT_NEAR(c[2].x, max.x, 0.01f) << rt->name();
    EXPECT_NEAR(c[2].y, max.y, 0.01f) << rt->name();
}

TEST_F(RectTransformLayout, AnchorsPivotSizeAndPositionPlaceTheRect) {
    // A 600 x 400 panel whose bottom-left pivot sits 100, 200 from the canvas's bottom-left.
    RectTransform* panel = MakeRect("Panel", canvasRect_, {0, 0}, {0, 0}, {600, 400}, {100, 200}, {0, 0});
    ExpectCorners(panel, {100, 200}, {700, 600});
    EXPECT_EQ(panel->rect().min, glm::vec2(0, 0));

    // Stretched over the panel with 10 units of inset on each side.
    RectTransform* fill = MakeRect("Fill", panel, {0, 0}, {1, 1}, {-20, -20});
    EXPECT_EQ(fill->size(), glm::vec2(580, 380));
    ExpectCorners(fill, {110, 210}, {690, 590});

    // Anchored to the panel's top-right corner, pivot at its own top-right, 5 units in.
    RectTransform* badge = MakeRect("Badge", panel, {1, 1}, {1, 1}, {50, 30}, {-5, -5}, {1, 1});
    ExpectCorners(badge, {645, 565}, {695, 595});

    // A horizontal strip: anchors spread along x only.
    RectTransform* strip = MakeRect("Strip", panel, {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 40});
    ExpectCorners(strip, {250, 380}, {550, 420});
    EXPECT_EQ(strip->anchoredPosition(), glm::vec2(0, 0));
}

TEST_F(RectTransformLayout, MovingTheTransformMovesTheAnchoredPositionAndResizeKeepsIt) {
    RectTransform* panel = MakeRect("Panel", canvasRect_, {0, 0}, {0, 0}, {600, 400}, {300, 200});
    RectTransform* child = MakeRect("Child", panel, {1, 0}, {1, 0}, {100, 100}, {-50, 50});
    ExpectCorners(child, {500, 0}, {600, 100});

    // A tween or a script moving the local position moves the anchored position with it.
    child->SetLocalPosition(child->localPosition() + glm::vec3(-30, 10, 0));
    EXPECT_EQ(child->anchoredPosition(), glm::vec2(-80, 60));

    // The parent grows to the right: the child stays 80 units in from its right edge.
    panel->SetSizeDelta({800, 400});
    canvas_->UpdateLayout();
    EXPECT_EQ(child->anchoredPosition(), glm::vec2(-80, 60));
    ExpectCorners(child, {570, 10}, {670, 110});
}

TEST_F(RectTransformLayout, SizeWithCurrentAnchorsAndHitTesting) {
    RectTransform* panel = MakeRect("Panel", canvasRect_, {0, 0}, {1, 0}, {-100, 300}, {0, 150});
    EXPECT_EQ(panel->size(), glm::vec2(980, 300));
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_EQ(panel->size(), glm::vec2(500, 300));
    EXPECT_EQ(panel->sizeDelta(), glm::vec2(-580, 300));
    EXPECT_TRUE(panel->ContainsWorldPoint({540, 150}));
    EXPECT_TRUE(panel->ContainsWorldPoint({290, 1}));
    EXPECT_FALSE(panel->ContainsWorldPoint({289, 150}));
    EXPECT_FALSE(panel->ContainsWorldPoint({540, 301}));
    // Rotated a quarter turn, the rectangle is 300 wide and 500 high around the same centre.
    panel->SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(panel->ContainsWorldPoint({540, 390}));
    EXPECT_FALSE(panel->ContainsWorldPoint({780, 150}));
}

TEST_F(RectTransformLayout, GridFillsRowsFromTheTopLeftAndTheFitterGrowsTheContent) {
    RectTransform* content = MakeRect("Content", canvasRect_, {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {300, 200};
    grid->spacing = {30, 20};
    grid->padding = {15, 15, 40, 40};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = FitMode::PreferredSize;
    std::vector<RectTransform*> cards;
    for (int i = 0; i < 7; ++i) {
        cards.push_back(MakeRect("Card" + std::to_string(i), content, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}));
    }
    canvas_->UpdateLayout();
    EXPECT_EQ(grid->CellCount(), glm::ivec2(3, 3));
    // Three rows of 200 with two gaps of 20 and 40 of padding above and below.
    EXPECT_NEAR(content->size().y, 40 + 3 * 200 + 2 * 20 + 40, 0.01f);
    // Row 0 starts 15 in from the left and 40 down from the top (the screen's top at 1920).
    ExpectCorners(cards[0], {15, 1920 - 40 - 200}, {315, 1920 - 40});
    ExpectCorners(cards[2], {15 + 2 * 330, 1920 - 240}, {315 + 2 * 330, 1920 - 40});
    ExpectCorners(cards[3], {15, 1920 - 460}, {315, 1920 - 260});
    ExpectCorners(cards[6], {15, 1920 - 680}, {315, 1920 - 480});

    // Inactive children leave no hole.
    cards[1]->gameObject()->SetActive(false);
    canvas_->UpdateLayout();
    ExpectCorners(cards[2], {345, 1920 - 240}, {645, 1920 - 40});
    EXPECT_NEAR(content->size().y, 40 + 2 * 200 + 20 + 40, 0.01f);
}

// The per-frame layout runs only after a change: every kind of change that can move an element
// is laid out by UpdateLayoutIfChanged(), and with none the pass is skipped.
TEST_F(RectTransformLayout, TheFrameLayoutFollowsEveryChangeAndSkipsWhenNothingChanged) {
    RectTransform* content = MakeRect("Content", canvasRect_, {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {300, 200};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    std::vector<RectTransform*> cards;
    for (int i = 0; i < 3; ++i) {
        cards.push_back(MakeRect("Card" + std::to_string(i), content, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}));
    }
    RectTransform* badge = MakeRect("Badge", cards[2], {1, 1}, {1, 1}, {20, 20}, {0, 0});
    canvas_->UpdateLayoutIfChanged();
    ExpectCorners(cards[1], {300, 1720}, {600, 1920});

    struct Case {
        const char* change;
        std::function<void()> apply;
        RectTransform* element;
        glm::vec2 min, max;
    };
    const Case cases[] = {
        {"deactivated", [&] { cards[0]->gameObject()->SetActive(false); }, cards[1], {0, 1720}, {300, 1920}},
        {"activated", [&] { cards[0]->gameObject()->SetActive(true); }, cards[1], {300, 1720}, {600, 1920}},
        {"reordered", [&] { cards[2]->SetAsFirstSibling(); }, cards[2], {0, 1720}, {300, 1920}},
        {"parent resized",
         [&] {
             content->SetSizeDelta({-200, 0});
         },
         badge,
         {390, 1910},
         {410, 1930}},
        {"grid enabled",
         [&] {
             grid->SetEnabled(false);
             canvas_->UpdateLayoutIfChanged();
             grid->constraintCount = 1;
             grid->SetEnabled(true);
         },
         cards[0],
         {100, 1520},
         {400, 1720}},
        {"screen resized", [&] { Screen::SetSize(1200, 1920); }, cards[1], {100, 1320}, {400, 1520}},
        {"destroyed",
         [&] { World::Current().DestroyImmediate(*cards[0]->gameObject()); },
         cards[1],
         {100, 1520},
         {400, 1720}},
    };
    for (const Case& c : cases) {
        c.apply();
        canvas_->UpdateLayoutIfChanged();
        SCOPED_TRACE(c.change);
        ExpectCorners(c.element, c.min, c.max);
    }
    EXPECT_EQ(content->size().x, 1000);

    // Nothing changed since a pass that moved nothing: the next pass is skipped, so a grid field
    // changed from code waits for ForceUpdateCanvases().
    canvas_->UpdateLayoutIfChanged();
    const uint64_t settled = RectTransform::LayoutRevision();
    grid->cellSize = {100, 100};
    canvas_->UpdateLayoutIfChanged();
    EXPECT_EQ(RectTransform::LayoutRevision(), settled);
    ExpectCorners(cards[1], {100, 1520}, {400, 1720});
    Canvas::ForceUpdateCanvases();
    ExpectCorners(cards[1], {100, 1720}, {200, 1820});
}

} // namespace
} // namespace engine::test

namespace engine::test {
namespace {

using RectTransformCopies = UiTest;

// A copy keeps the anchors and anchored position of its original, wherever it is attached.
TEST_F(RectTransformCopies, InstantiateKeepsTheAnchoredPosition) {
    RectTransform* panel = MakeRect("Panel", canvasRect_, {0, 0}, {1, 1}, {-200, -400});
    RectTransform* card = MakeRect("Card", panel, {1, 1}, {1, 1}, {300, 200}, {-200, -150});
    MakeRect("Badge", card, {0, 0}, {1, 0}, {0, 40}, {0, 20});
    canvas_->UpdateLayout();
    const auto original = card->GetWorldCorners();

    GameObject* copy = Instantiate(*card->gameObject(), panel);
    auto* copyRect = static_cast<RectTransform*>(copy->transform());
    canvas_->UpdateLayout();
    EXPECT_EQ(copyRect->anchoredPosition(), glm::vec2(-200, -150));
    const auto corners = copyRect->GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, original[i].x, 0.01f);
        EXPECT_NEAR(corners[i].y, original[i].y, 0.01f);
    }
    auto* badge = static_cast<RectTransform*>(copyRect->Find("Badge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->size(), glm::vec2(300, 40));

    // Under the canvas instead: the same offset from the canvas's top-right corner.
    GameObject* other = Instantiate(*card->gameObject(), canvasRect_);
    canvas_->UpdateLayout();
    const auto c = static_cast<RectTransform*>(other->transform())->GetWorldCorners();
    EXPECT_NEAR(c[2].x, 1080 - 200 + 150, 0.01f);
    EXPECT_NEAR(c[2].y, 1920 - 150 + 100, 0.01f);
}

} // namespace
} // namespace engine::test
