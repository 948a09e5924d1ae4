/*
 * Sends simulated touches, mouse moves and wheel turns through the event system and checks which
 * objects hear of them and in what order. Probe components append their events to one shared
 * journal, and tests compare it whole, so an extra, missing or misplaced entry fails them.
 * PointerEvents clears the journal and makes elements that can be hit; ScrollView builds on it
 * with a masked list of buttons. Positions count from the bottom-left corner of the screen. Input
 * injected directly is seen by the event system when Frame() runs next.
 */
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

#include "UiTestSupport.h"

#include <string>
#include <vector>

namespace engine::test {
namespace {

// Global, so entries would carry over from one test to the next; PointerEvents::SetUp() empties
// it. Tests with several phases either clear it in between or compare the running total.
std::vector<std::string> journal;

// Writes every pointer event it gets to the journal as "<object>.<event>".
class PointerProbe : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }

private:
    // The object's name is the prefix, so two probes in one test need different names to be told
    // apart.
    void Note(const char* what) { journal.push_back(name() + "." + what); }
};

// Handles drags but no presses or clicks, so a press that never becomes a drag leaves the journal
// empty. The x position is cut to a whole number, which gives entries such as "Handle.begin@512".
class DragProbe : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData& e) override {
        journal.push_back(name() + ".begin@" + std::to_string(int(e.position.x)));
    }
    void OnDrag(PointerEventData& e) override {
        journal.push_back(name() + ".drag@" + std::to_string(int(e.position.x)));
    }
    void OnEndDrag(PointerEventData&) override { journal.push_back(name() + ".end"); }
};

// Counts the mouse hooks a 2D object gets.
class MouseProbe : public Behaviour {
public:
    void OnMouseDown() override { journal.push_back("mouseDown"); }
    // Comes on each held frame, so it is counted apart and the journal keeps only the press and
    // release hooks.
    void OnMouseDrag() override { ++drags; }
    void OnMouseUp() override { journal.push_back("mouseUp"); }
    void OnMouseUpAsButton() override { journal.push_back("mouseUpAsButton"); }
    int drags = 0;
};

using Journal = std::vector<std::string>;

class PointerEvents : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        journal.clear();
    }
    // T is the listening component and the one returned. The Image gives the raycast something to
    // hit.
    template <class T = PointerProbe>
    T* Element(const std::string& name, RectTransform* parent, glm::vec2 centre, glm::vec2 size) {
        RectTransform* rt = MakeAt(name, parent, centre, size);
        rt->gameObject()->AddComponent<Image>();
        return rt->gameObject()->AddComponent<T>();
    }
};

// Front covers x 450..550 and lies over Back, which covers 300..700, so a tap at 380 reaches only
// Back. The exit that closes each tap comes from the finger leaving the screen, not from a move.
TEST_F(PointerEvents, ATapClicksTheTopmostElementOnly) {
    Element("Back", canvasRect_, {500, 500}, {400, 400});
    Element("Front", canvasRect_, {500, 500}, {100, 100});
    Tap({500, 500});
    EXPECT_EQ(journal, (Journal{"Front.enter", "Front.down", "Front.up", "Front.click", "Front.exit"}));
    journal.clear();
    Tap({380, 500}); // only the back one is there
    EXPECT_EQ(journal, (Journal{"Back.enter", "Back.down", "Back.up", "Back.click", "Back.exit"}));
}

// The label's centre {150, 50} counts from the button's bottom-left corner at {350, 450}, which
// puts it at {500, 500}, right under the tap. It has no handler of its own, so no entry starts
// with "Label".
TEST_F(PointerEvents, EventsBubbleToTheNearestParentWithAHandler) {
    PointerProbe* button = Element("Button", canvasRect_, {500, 500}, {300, 100});
    // A label on the button takes the raycast; the button above it takes the events.
    MakeAt("Label", static_cast<RectTransform*>(button->transform()), {150, 50}, {200, 60})
        ->gameObject()
        ->AddComponent<Image>();
    Tap({500, 500});
    EXPECT_EQ(journal, (Journal{"Button.enter", "Button.down", "Button.up", "Button.click", "Button.exit"}));
}

TEST_F(PointerEvents, ARaycastTargetOffElementLetsTheClickThrough) {
    Element("Back", canvasRect_, {500, 500}, {400, 400});
    auto* front = Element("Front", canvasRect_, {500, 500}, {100, 100});
    front->GetComponent<Image>()->raycastTarget = false;
    Tap({500, 500});
    EXPECT_EQ(journal, (Journal{"Back.enter", "Back.down", "Back.up", "Back.click", "Back.exit"}));
}

TEST_F(PointerEvents, CanvasGroupsBlockOrPassRaycastsAndInteraction) {
    int clicks = 0;
    RectTransform* buttonRect = MakeAt("Button", canvasRect_, {500, 500}, {200, 100});
    buttonRect->gameObject()->AddComponent<Image>();
    auto* button = buttonRect->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([&] { ++clicks; });
    // A full-screen cover in front, in its own group.
    RectTransform* cover = MakeRect("Cover", canvasRect_, {0, 0}, {1, 1}, {0, 0});
    cover->gameObject()->AddComponent<Image>();
    auto* coverGroup = cover->gameObject()->AddComponent<CanvasGroup>();

    Tap({500, 500});
    EXPECT_EQ(clicks, 0) << "the cover blocks input while it blocks raycasts";
    // The cover stays active in front; only its hits are passed over, so the raycast goes on to
    // the button behind it.
    coverGroup->blocksRaycasts = false;
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);

    // A group above the button that is not interactable turns the button off.
    auto* screenGroup = canvasRect_->gameObject()->AddComponent<CanvasGroup>();
    // This group sits on the canvas root, so the flag has to reach the button down through the
    // hierarchy.
    screenGroup->interactable = false;
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->state(), Button::State::Disabled);
    // The group is switched back on first, so the missing click after this can only come from the
    // button's own flag.
    screenGroup->interactable = true;
    button->interactable = false;
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);
    button->interactable = true;
    Tap({500, 500});
    EXPECT_EQ(clicks, 2);
}

// Enter and exit follow the finger, while the up goes to the object that took the down. B is under
// the finger at the release but was not pressed, so it gets no up, and a click needs the press and
// the release on the same object.
TEST_F(PointerEvents, ReleasingElsewhereGivesUpButNoClick) {
    Element("A", canvasRect_, {300, 500}, {100, 100});
    Element("B", canvasRect_, {700, 500}, {100, 100});
    events_->pixelDragThreshold = 10;
    Press({300, 500});
    MoveTo({700, 500});
    Release({700, 500});
    EXPECT_EQ(journal, (Journal{"A.enter", "A.down", "A.exit", "B.enter", "A.up", "B.exit"}));
}

// Reset() drops the pointer without a release, so the next frame has to close the press itself. Up
// and exit still arrive, which keeps them paired with down and enter, and the pointer's record is
// gone afterwards.
TEST_F(PointerEvents, AFingerThatVanishesLetsGoWithoutAClick) {
    Element("Button", canvasRect_, {500, 500}, {200, 200});
    Press({500, 500});
    Input::Reset(); // the input source went away mid-press
    Frame();
    EXPECT_EQ(journal, (Journal{"Button.enter", "Button.down", "Button.up", "Button.exit"}));
    EXPECT_EQ(events_->pointer(0), nullptr);
}

TEST_F(PointerEvents, AHoveringMouseEntersAndExitsWithoutAButton) {
    Element("A", canvasRect_, {300, 500}, {100, 100});
    Element("B", canvasRect_, {700, 500}, {100, 100});
    // With hovering on, the pointer outlives the release, so enter and exit follow its position
    // alone. Without it, B.exit would follow B.click at once, as in the tap tests, and not wait
    // for the move to {900, 900}.
    events_->mouseHover = true;
    Input::Inject(0, false, {300, 500}); // moves without a button
    Frame();
    Input::Inject(0, false, {700, 500});
    Frame();
    Tap({700, 500});
    Input::Inject(0, false, {900, 900});
    Frame();
    EXPECT_EQ(journal, (Journal{"A.enter", "A.exit", "B.enter", "B.down", "B.up", "B.click", "B.exit"}))
        << "no second enter at the press and no exit at the release while the mouse stays";
}

TEST_F(PointerEvents, DragBeginsOnlyPastTheThreshold) {
    Element<DragProbe>("Handle", canvasRect_, {500, 500}, {200, 200});
    events_->pixelDragThreshold = 10;
    Press({500, 500});
    MoveTo({506, 500});
    MoveTo({509, 500});
    Release({509, 500});
    EXPECT_TRUE(journal.empty()) << "a press that moves less than the threshold is no drag";

    Press({500, 500});
    // Steps of 5 and 7 are each under the threshold, but 512 is 12 away from the press point, and
    // that total is what counts. Begin and the first drag then arrive together with the same
    // position.
    MoveTo({505, 500});
    MoveTo({512, 500});
    MoveTo({530, 500});
    MoveTo({530, 500}); // no movement: no drag event
    Release({530, 500});
    EXPECT_EQ(journal, (Journal{"Handle.begin@512", "Handle.drag@512", "Handle.drag@530", "Handle.end"}));
}

// A list of buttons inside a vertical scroll view.
class ScrollView : public PointerEvents {
protected:
    void SetUp() override {
        PointerEvents::SetUp();
        RectTransform* viewRect = MakeAt("Scroll", canvasRect_, {540, 960}, {600, 800}); // y 560..1360
        viewRect->gameObject()->AddComponent<Image>();
        viewRect->gameObject()->AddComponent<RectMask2D>();
        scroll_ = viewRect->gameObject()->AddComponent<ScrollRect>();
        scroll_->horizontal = false;
        // Content 2000 high, its top at the view's top.
        content_ = MakeRect("Content", viewRect, {0, 1}, {1, 1}, {0, 2000}, {0, 0}, {0.5f, 1.0f});
        scroll_->content = content_;
        for (int i = 0; i < 10; ++i) {
            // Items are 180 high and 200 apart: item 0 is centred at 1360 - 100 = 1260, item 1 at
            // 1060. Items 0 to 3 start inside the view; item 4 spans 370..550, just below its
            // lower edge at 560.
            RectTransform* item = MakeRect("Item" + std::to_string(i), content_, {0, 1}, {1, 1}, {-40, 180},
                                           {0, -100.0f - 200.0f * i});
            item->gameObject()->AddComponent<Image>();
            auto* button = item->gameObject()->AddComponent<Button>();
            // The index is captured by value, because the loop variable is gone by the time a tap
            // runs the listener.
            button->onClick.AddListener([this, i] { clicked_.push_back(i); });
            buttons_.push_back(button);
        }
        canvas_->UpdateLayout();
    }
    // 0 with the top of the list showing, growing as the content moves up, to 2000 - 800 = 1200 at
    // the far end. A negative value means the list is pulled down past its top.
    float ContentY() const { return content_->anchoredPosition().y; }

    ScrollRect* scroll_ = nullptr;
    RectTransform* content_ = nullptr;
    // Index i holds the button of item i.
    std::vector<Button*> buttons_;
    // Item numbers in the order they were clicked. GoogleTest makes a new fixture for each test,
    // so this starts empty without a clear, unlike the journal.
    std::vector<int> clicked_;
};

TEST_F(ScrollView, ATapOnAnItemClicksIt) {
    Tap({540, 1260}); // item 0: 100 below the top (1360)
    Tap({540, 1060}); // item 1
    EXPECT_EQ(clicked_, (std::vector<int>{0, 1}));
    EXPECT_EQ(ContentY(), 0.0f);
}

TEST_F(ScrollView, ADragBegunOnAButtonScrollsTheViewAndDoesNotClick) {
    Press({540, 1060});
    EXPECT_EQ(buttons_[1]->state(), Button::State::Pressed);
    // Fifteen moves of 20: the first crosses the drag threshold and the other 14 carry the
    // content, 14 * 20 = 280.
    for (int y = 1080; y <= 1360; y += 20) {
        MoveTo({540, float(y)});
    }
    EXPECT_NE(buttons_[1]->state(), Button::State::Pressed)
        << "the button lets go when the view takes the drag";
    EXPECT_TRUE(scroll_->isDragging());
    // The drag starts where the finger crossed the threshold (1080) and follows it to 1360.
    EXPECT_NEAR(ContentY(), 280.0f, 0.01f);
    Release({540, 1360});
    EXPECT_TRUE(clicked_.empty());
    EXPECT_FALSE(scroll_->isDragging());
}

TEST_F(ScrollView, InertiaCarriesOnAndElasticEndsSpringBack) {
    // A fast flick upwards: the content keeps moving after release and slows down.
    Swipe({540, 700}, {540, 1300}, 6);
    const float atRelease = ContentY();
    Frame();
    const float next = ContentY();
    EXPECT_GT(next, atRelease);
    // Enough frames for the inertia to run out and for an overshoot to spring back. The velocity
    // is compared exactly, so it has to end at 0 and not just creep towards it.
    for (int i = 0; i < 600; ++i) {
        Frame();
    }
    EXPECT_EQ(scroll_->velocity(), glm::vec2(0.0f));
    // Never past the far end once settled: 2000 - 800 of travel.
    EXPECT_LE(ContentY(), 1200.0f + 0.5f);
    EXPECT_GE(ContentY(), 0.0f);

    // Pulling down past the top follows the finger less and less, then springs back to 0.
    scroll_->SetVerticalNormalizedPosition(1.0f);
    EXPECT_NEAR(ContentY(), 0.0f, 0.01f);
    Press({540, 900});
    // Twenty moves of 20 take the finger 400 down. The checks after it accept a range, -400 to
    // -50, so they do not pin the exact resistance curve.
    for (int y = 880; y >= 500; y -= 20) {
        MoveTo({540, float(y)});
    }
    const float pulled = ContentY();
    EXPECT_LT(pulled, -50.0f);
    EXPECT_GT(pulled, -400.0f) << "elastic resistance: less than the 400 the finger moved";
    Release({540, 500});
    for (int i = 0; i < 120; ++i) {
        Frame();
    }
    EXPECT_NEAR(ContentY(), 0.0f, 1.0f);
}

TEST_F(ScrollView, TheMouseWheelScrollsTheViewUnderThePointer) {
    scroll_->movementType = ScrollMovementType::Clamped;
    Input::Inject(0, false, {540, 900}); // a mouse hovering over the list
    // Two notches move the list by 120, so one is worth 60 units.
    Input::InjectScroll(-2);             // wheel down: further down the list
    Frame();
    EXPECT_NEAR(ContentY(), 120.0f, 0.01f);
    // Five notches back would be 300 units, but only 120 are left above, so the list stops at 0.
    Input::InjectScroll(5);
    Frame();
    EXPECT_NEAR(ContentY(), 0.0f, 0.01f) << "clamped at the top";
    // The list is at its top and has room to move by 120, so staying at 0 shows that a wheel turn
    // outside the view is ignored.
    Input::Inject(0, false, {540, 1500}); // above the view
    Input::InjectScroll(-2);
    Frame();
    EXPECT_NEAR(ContentY(), 0.0f, 0.01f);
}

TEST_F(ScrollView, ClampedStopsAtTheEndsAndNormalisedPositionMapsTheRange) {
    scroll_->movementType = ScrollMovementType::Clamped;
    // Without inertia the content stops with the finger, so the positions below depend on the
    // drags alone.
    scroll_->inertia = false;
    Swipe({540, 900}, {540, 500}, 10); // pulling down at the top
    EXPECT_NEAR(ContentY(), 0.0f, 0.01f);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1.0f, 1e-4f);

    scroll_->SetVerticalNormalizedPosition(0.0f); // the bottom end
    EXPECT_NEAR(ContentY(), 1200.0f, 0.01f);
    // 1 is the top and 0 the bottom, so y = (1 - n) * 1200, and 0.25 gives 900.
    scroll_->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(ContentY(), 900.0f, 0.01f);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.25f, 1e-4f);

    Swipe({540, 700}, {540, 1300}, 10); // pushing 600 up from 900: stops at 1200
    EXPECT_NEAR(ContentY(), 1200.0f, 0.01f);
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_NEAR(ContentY(), 1200.0f, 0.01f);
    // The view's mask keeps items that scrolled out from taking taps.
    EXPECT_EQ(EventSystem::RaycastUi({540, 1500}), nullptr);
}

TEST_F(PointerEvents, ObjectsWithCollidersGetMouseHooksWhenNoUiIsHit) {
    auto* target = GameObject::Create("Crate");
    auto* probe = target->AddComponent<MouseProbe>();
    // The world picker stands for the 2D collider query: the crate covers the screen's left half.
    events_->SetWorldPicker([&](glm::vec2 p) { return p.x < 540 ? target : nullptr; });
    Element("Panel", canvasRect_, {300, 1500}, {200, 200});

    // The panel covers y 1400..1600 in the crate's half of the screen, so a press at {300, 500}
    // misses it and goes on to the picker.
    Press({300, 500});
    MoveTo({310, 500});
    MoveTo({320, 500});
    Release({320, 500});
    EXPECT_EQ(journal, (Journal{"mouseDown", "mouseUp", "mouseUpAsButton"}));
    EXPECT_EQ(probe->drags, 3); // each frame the press is held: the press frame and two moves

    journal.clear();
    Press({300, 500});
    // The picker returns null at x = 800. The crate took the press and so still gets mouseUp, but
    // mouseUpAsButton needs the release over the crate too.
    Release({800, 500}); // released away from the crate
    EXPECT_EQ(journal, (Journal{"mouseDown", "mouseUp"}));

    journal.clear();
    Tap({300, 1500}); // the UI panel is in front: the crate gets nothing
    EXPECT_EQ(journal, (Journal{"Panel.enter", "Panel.down", "Panel.up", "Panel.click", "Panel.exit"}));
}

TEST_F(PointerEvents, ACapturedPointerStillWorksTheUiButNotTheSceneObjects) {
    auto* target = GameObject::Create("Crate");
    target->AddComponent<MouseProbe>();
    events_->SetWorldPicker([&](glm::vec2 p) { return p.x < 540 ? target : nullptr; });
    Element("Close", canvasRect_, {800, 1500}, {200, 200});
    // The second tap below lands where the picker would return the crate, so only the capture
    // keeps the crate from a press.
    Input::SetPointerCaptured(true);

    Tap({800, 1500});
    Tap({300, 500});
    EXPECT_EQ(journal, (Journal{"Close.enter", "Close.down", "Close.up", "Close.click", "Close.exit"}))
        << "the modal screen's button clicks; the crate under the pointer gets no press";
}

TEST_F(PointerEvents, ACaptureLetsGoOfTheSceneObjectUnderAHeldPress) {
    auto* target = GameObject::Create("Crate");
    auto* probe = target->AddComponent<MouseProbe>();
    // The crate is found at any position, so a missing mouseUpAsButton comes from the capture and
    // not from the pointer leaving it.
    events_->SetWorldPicker([&](glm::vec2) { return target; });
    Press({300, 500});
    // Set while the press is held. The crate still gets its mouseUp, so an object that keeps state
    // from mouseDown can let go of it.
    Input::SetPointerCaptured(true);
    MoveTo({310, 500});
    MoveTo({320, 500});
    Release({320, 500});
    EXPECT_EQ(journal, (Journal{"mouseDown", "mouseUp"})) << "no click as a button";
    EXPECT_EQ(probe->drags, 1) << "dragged only before the capture";
}

} // namespace
} // namespace engine::test

namespace engine::test {
namespace {

using HorizontalScroll = PointerEvents;

// A horizontal strip three views wide: only x moves, vertical finger motion is ignored.
TEST_F(HorizontalScroll, DragsAlongXOnlyAndClampsAtBothEnds) {
    RectTransform* view = MakeAt("Strip", canvasRect_, {540, 500}, {600, 300}); // x 240..840
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->movementType = ScrollMovementType::Clamped;
    scroll->inertia = false;
    // Held at the view's left edge and as high as the view, so x starts at 0 and falls to -(1800 -
    // 600) = -1200 at the right end, while the normalised position goes from 0 to 1.
    RectTransform* content = MakeRect("Content", view, {0, 0}, {0, 1}, {1800, 0}, {0, 0}, {0, 0.5f});
    scroll->content = content;
    canvas_->UpdateLayout();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-4f);

    Swipe({700, 500}, {400, 600}, 10); // left by 300 (the first 30 go to the threshold), up by 100
    EXPECT_NEAR(content->anchoredPosition().x, -270.0f, 0.01f);
    EXPECT_EQ(content->anchoredPosition().y, 0.0f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 270.0f / 1200.0f, 1e-4f);

    // Ten steps of 50, the first spent on the threshold, would carry x from -270 to 180; the clamp
    // holds it at 0.
    Swipe({300, 500}, {800, 500}, 10); // right past the left end
    EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 0.01f);
    scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(content->anchoredPosition().x, -1200.0f, 0.01f);
    Swipe({800, 500}, {250, 500}, 10); // left past the right end
    EXPECT_NEAR(content->anchoredPosition().x, -1200.0f, 0.01f);
}

} // namespace
} // namespace engine::test

namespace engine::test {
namespace {

using CanvasOrder = PointerEvents;

TEST_F(CanvasOrder, TheCanvasDrawnLastTakesThePointer) {
    Element("Under", canvasRect_, {500, 500}, {200, 200});
    // A second root canvas. Its zero size does not matter, because a screen canvas sizes its own
    // root rectangle to the screen, so both elements lie under the same point.
    RectTransform* popupRect = MakeRect("Popup", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    auto* popup = popupRect->gameObject()->AddComponent<Canvas>();
    Element("Over", popupRect, {500, 500}, {200, 200});

    canvas_->sortingOrder = 1; // the first canvas now draws over the popup
    Tap({500, 500});
    popup->sortingOrder = 2;
    Tap({500, 500});
    // A canvas on a camera draws under every overlay canvas, whatever its order.
    auto* camera = GameObject::Create("UI Camera")->AddComponent<Camera>();
    popup->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    popup->worldCamera = camera;
    popup->sortingOrder = 100;
    Tap({500, 500});
    // The journal is not cleared between the taps, so it lists three winners in turn: order 1
    // against the popup's default, 1 against 2, then an overlay at 1 against a camera canvas at
    // 100.
    EXPECT_EQ(journal, (Journal{"Under.enter", "Under.down", "Under.up", "Under.click", "Under.exit",
                                "Over.enter", "Over.down", "Over.up", "Over.click", "Over.exit",
                                "Under.enter", "Under.down", "Under.up", "Under.click", "Under.exit"}));
}

} // namespace
} // namespace engine::test
