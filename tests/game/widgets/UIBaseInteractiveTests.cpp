/*
 * Checks how a touch widget turns pointer input into down, up and press events, and when movement,
 * switching off or a scroll view takes the press away. Listeners append to a journal, so the tests
 * compare the order of events as well as their number. Gestures go through injected input and the
 * event system, one frame per step, and the widget's own fields such as isDragged and dragY are
 * read afterwards. A second fixture places a widget inside a scroll view to see the drag passed
 * on.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"

#include "WidgetFixture.h"
#include "game/widgets/HandleButtonEvent.h"
#include "game/widgets/UIBaseInteractive.h"

#include <algorithm>
#include <vector>

namespace game::test {
namespace {

// A scene-side receiver for persistent event calls.
class PressCounter : public engine::Behaviour {
public:
    int count = 0;
    void Reflect(engine::FieldVisitor& v) override {
        v.Method("Count", [this] { ++count; });
    }
};

class Interactive : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        widget_ = Widget<UIBaseInteractive>("Button", kCentre, {300, 150});
        widget_->onPress.AddListener([this] { journal_.push_back("press"); });
        widget_->onFingerDown.AddListener([this] { journal_.push_back("down"); });
        widget_->onFingerUp.AddListener([this] { journal_.push_back("up"); });
        Frame();
    }
    static constexpr glm::vec2 kCentre{540, 960};
    UIBaseInteractive* widget_ = nullptr;
    std::vector<std::string> journal_;
};

using Journal = std::vector<std::string>;

TEST_F(Interactive, ATapFiresDownUpAndPressOnce) {
    Tap(kCentre);
    EXPECT_EQ(journal_, (Journal{"down", "up", "press"}));
}

TEST_F(Interactive, AClickFiresTheCallBoundInSceneDataOnce) {
    // The call below names its component and method as strings, so the type has to be known under
    // that name first.
    engine::ComponentRegistry::Register<PressCounter>("PressCounter");
    auto* receiver = engine::GameObject::Create("Receiver")->AddComponent<PressCounter>();
    widget_->onPress.AddCall({engine::RefBase(receiver->gameObject()), "PressCounter", "Count", {}});
    Tap(kCentre);
    EXPECT_EQ(receiver->count, 1);
    Frames(10);
    EXPECT_EQ(receiver->count, 1);
}

struct MoveCase {
    glm::vec2 offset;
    bool taps;
};

class TapOrDrag : public Interactive, public ::testing::WithParamInterface<MoveCase> {};

// A press that comes back to the button after moving still counts only when it stayed within the
// press thresholds (100 px per axis) on its way.
TEST_P(TapOrDrag, MovingPastThePressThresholdIsNoTap) {
    const MoveCase c = GetParam();
    Drag(kCentre, kCentre + c.offset, 6);
    // Lifted at a tenth of the offset, well inside the button: for (120, 0) that is 12 px from the
    // centre. A missing press is then due to the path, not to the place of release.
    Release(kCentre + glm::vec2(c.offset.x * 0.1f, c.offset.y * 0.1f));
    const bool pressed = std::find(journal_.begin(), journal_.end(), "press") != journal_.end();
    EXPECT_EQ(pressed, c.taps);
    EXPECT_EQ(widget_->isDragged, !c.taps);
}

// The limit holds per axis and starts at exactly 100: (0, -100) is a drag, while (99, 99), about
// 140 px away and above the button's edge, still taps.
INSTANTIATE_TEST_SUITE_P(Moves, TapOrDrag,
                         ::testing::Values(MoveCase{{90, 0}, true}, MoveCase{{120, 0}, false},
                                           MoveCase{{0, 60}, true}, MoveCase{{0, -100}, false},
                                           MoveCase{{99, 99}, true}));

TEST_F(Interactive, MovingPastTheDragThresholdLetsGoWhileHeldAndAgainAtRelease) {
    // Six steps of 65 px end at 390, past the press threshold but short of the drag threshold,
    // which lies between 390 and 420.
    Drag(kCentre, kCentre + glm::vec2(0, 390), 6);
    EXPECT_FALSE(widget_->currentDragFinished);
    EXPECT_EQ(journal_, (Journal{"down"}));
    MoveTo(kCentre + glm::vec2(0, 420));
    EXPECT_TRUE(widget_->currentDragFinished);
    EXPECT_EQ(journal_, (Journal{"down", "up"})) << "released visually with the finger still down";
    MoveTo(kCentre + glm::vec2(0, 600));
    EXPECT_EQ(journal_, (Journal{"down", "up"})) << "only once per press";
    Release(kCentre + glm::vec2(0, 600));
    // The real release sends a second up, and no press follows.
    EXPECT_EQ(journal_, (Journal{"down", "up", "up"}));
    EXPECT_FLOAT_EQ(widget_->dragY, 600.0f);
    EXPECT_FLOAT_EQ(widget_->dragX, 0.0f);
}

TEST_F(Interactive, AOneTimeWidgetFiresOnceAndADragDoesNotUseItUp) {
    widget_->IsOneTimeInteractable = true;
    // 150 px is past the press threshold, so this gesture ends without a press although it is
    // released on the centre.
    Drag(kCentre, kCentre + glm::vec2(150, 0), 4);
    Release(kCentre);
    EXPECT_FALSE(widget_->isTapped);
    Tap(kCentre);
    Tap(kCentre);
    Tap(kCentre);
    EXPECT_TRUE(widget_->isTapped);
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "press"), 1);
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "down"), 4) << "later taps still press it";
}

TEST_F(Interactive, ADisabledWidgetOrOneUnderANonInteractableGroupIgnoresTaps) {
    widget_->SetEnabled(false);
    Tap(kCentre);
    EXPECT_TRUE(journal_.empty());

    widget_->SetEnabled(true);
    auto* group = canvasRect_->gameObject()->AddComponent<engine::CanvasGroup>();
    group->interactable = false;
    Tap(kCentre);
    EXPECT_TRUE(journal_.empty());

    group->interactable = true;
    Tap(kCentre);
    EXPECT_EQ(journal_, (Journal{"down", "up", "press"}));
}

TEST_F(Interactive, SwitchingItOffDuringAPressEndsThePress) {
    Press(kCentre);
    // The up is sent right here, without waiting for a frame, so the later release has nothing
    // left to end.
    widget_->SetEnabled(false);
    EXPECT_EQ(journal_, (Journal{"down", "up"}));
    EXPECT_FALSE(widget_->IsPressed());
    Release(kCentre);
    EXPECT_EQ(journal_, (Journal{"down", "up"}));
}

// The line drawer draws nothing while this counter is above zero.
TEST_F(Interactive, AFingerOnTheWidgetHoldsTheLineDrawerOffUntilItLeavesOrTheWidgetGoes) {
    int& over = HandleButtonEvent::OverButtonsCount;
    // The counter is static and outlives a test, so it starts from a known zero.
    over = 0;
    Press(kCentre);
    EXPECT_EQ(over, 1);
    MoveTo({540, 1500}); // slides off while held
    EXPECT_EQ(over, 0);
    MoveTo(kCentre);
    EXPECT_EQ(over, 1);
    Release(kCentre);
    EXPECT_EQ(over, 0);

    Press(kCentre);
    widget_->gameObject()->SetActive(false); // the screen hides under the finger: no exit event
    EXPECT_EQ(over, 0);
    Release(kCentre);
    EXPECT_EQ(over, 0) << "nothing is given back twice";
    widget_->gameObject()->SetActive(true);
    Tap(kCentre);
    EXPECT_EQ(over, 0);
}

// A list of widgets in a scroll view: the drag that begins on one moves the list.
class InScrollView : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        engine::RectTransform* view = Rect("Scroll", canvasRect_, {540, 960}, {600, 800}); // y 560..1360
        view->gameObject()->AddComponent<engine::Image>();
        scroll_ = view->gameObject()->AddComponent<engine::ScrollRect>();
        scroll_->horizontal = false;
        // Without inertia or limits at the edges, the content moves by the finger's travel alone.
        scroll_->inertia = false;
        scroll_->movementType = engine::ScrollMovementType::Unrestricted;
        content_ = Rect("Content", view, {300, 400}, {600, 2000});
        scroll_->content = content_;
        // The content's bottom-left corner lies at (240, -40) on the canvas, so (300, 1000) inside
        // it is (540, 960), the point the tests touch.
        item_ = Widget<UIBaseInteractive>("Item", {300, 1000}, {500, 300}, engine::Color::White(), content_);
        // The widget receives the drag itself and passes it to this scroll view.
        item_->draggableRoot = scroll_;
        item_->onPress.AddListener([this] { ++presses_; });
        item_->rootOnBeginDrag = [this](engine::PointerEventData&) { journal_.push_back("begin"); };
        item_->rootOnEndDrag = [this](engine::PointerEventData&) { journal_.push_back("end"); };
        Frame();
    }
    engine::ScrollRect* scroll_ = nullptr;
    engine::RectTransform* content_ = nullptr;
    UIBaseInteractive* item_ = nullptr;
    int presses_ = 0;
    std::vector<std::string> journal_;
};

TEST_F(InScrollView, ADragBegunOnAWidgetScrollsTheViewAndTellsTheCallbacks) {
    const float before = content_->anchoredPosition().y;
    Drag({540, 960}, {540, 1260}, 10);
    EXPECT_TRUE(scroll_->isDragging());
    EXPECT_GT(content_->anchoredPosition().y - before, 250.0f);
    EXPECT_EQ(journal_, (Journal{"begin"}));
    Release({540, 1260});
    EXPECT_FALSE(scroll_->isDragging());
    EXPECT_EQ(journal_, (Journal{"begin", "end"}));
    // The item travels with the content and is still under the finger at release, so it is the
    // drag that rules out a press.
    EXPECT_EQ(presses_, 0);
}

TEST_F(InScrollView, ATapOnAWidgetInAListStillPressesIt) {
    Tap({540, 960});
    EXPECT_EQ(presses_, 1);
    EXPECT_FALSE(scroll_->isDragging());
}

} // namespace
} // namespace game::test
