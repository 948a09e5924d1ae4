/*
 * Drives the button, input field, rectangle and default collider picker as a player would, through
 * injected touches, keys and text. Objects come either from scene text, which also tests loading
 * and event binding, or from the support header's helpers. Input only takes effect when a frame
 * runs, so each step injects, runs frames and then looks at the component. Screen positions are in
 * pixels on a screen of 1080 by 1920, counted from the bottom left.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LogCapture.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include "UiTestSupport.h"

#include <SDL_keycode.h>

namespace engine::test {
namespace {

// A scene component whose method a button's onClick calls.
class ClickCounter : public Behaviour {
public:
    int total = 0;
    void Reflect(FieldVisitor& v) override {
        v.Field("total", total);
        // The button's "arg" arrives here as n, so each click adds that amount to the total.
        v.Method("Add", [this](int n) { total += n; });
    }
};

using Widgets = UiTest;

TEST_F(Widgets, SceneDataBuildsRectsAndBindsTheButtonToAMethod) {
    // Needed before the load, since the scene names this component only by its string.
    ComponentRegistry::Register<ClickCounter>("ClickCounter");
    const char* scene = R"({"objects": [
      {"name": "Screen", "rect": {}, "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "matchWidthOrHeight": 1}],
       "children": [
        {"id": "play", "name": "Play",
         "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "sizeDelta": [400, 150], "anchoredPosition": [0, 200]},
         "components": [
           {"type": "Image", "color": "#FFCA3A"},
           {"type": "Button", "onClick": [{"target": "#counter", "component": "ClickCounter", "method": "Add", "arg": 2}]}],
         "children": [
           {"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "Text", "text": "关卡 3", "alignment": "MiddleCenter", "fontSize": 60}]}]}]},
      {"id": "counter", "name": "Counter", "components": [{"type": "ClickCounter"}]}]})";
    // The button's target "#counter" stands in a later root than the button, so this also checks
    // that an id is found whatever the order in the data.
    auto result = SceneLoader::LoadText(scene, "ui-test.json");
    ASSERT_TRUE(result.parsed);
    EXPECT_EQ(result.problems, 0);
    std::vector<GameObject*> roots;
    for (auto& root : result.roots) {
        // The scene takes ownership of each root; the raw pointers keep the data's order, so 0 is
        // the screen and 1 the counter.
        roots.push_back(world_->ActiveScene().AddRoot(std::move(root)));
    }
    ASSERT_EQ(roots.size(), 2u);
    auto* play = dynamic_cast<RectTransform*>(roots[0]->transform()->Find("Play"));
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->sizeDelta(), glm::vec2(400, 150));
    EXPECT_EQ(play->GetComponent<Image>()->color, Color::FromHex(0xFFCA3A));
    EXPECT_EQ(play->transform()->Find("Label")->GetComponent<Text>()->alignment, TextAnchor::MiddleCenter);

    // The label covers the button; the tap reaches the button through it.
    Tap({540, 200});
    Tap({540, 400}); // above the button: nothing
    // One hit with argument 2 gives 2; had the second tap counted as well, the total would be 4.
    EXPECT_EQ(roots[1]->GetComponent<ClickCounter>()->total, 2);
}

TEST_F(Widgets, ARectReadsATransformsRotationAndScaleAndPlacesItselfByItsAnchorsAlone) {
    LogCapture log;
    auto result = SceneLoader::LoadText(
        R"({"objects": [{"name": "Screen", "rect": {}, "components": [{"type": "Canvas"}],
      "children": [{"name": "Badge",
        "rect": {"anchoredPosition": [10, 20], "rotation": 30, "scale": [2, 3, 1], "position": [5, 5, 0]}}]}]})",
        "rect-test.json");
    ASSERT_EQ(result.roots.size(), 1u);
    GameObject* screen = world_->ActiveScene().AddRoot(std::move(result.roots[0]));
    auto* badge = dynamic_cast<RectTransform*>(screen->transform()->Find("Badge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->anchoredPosition(), glm::vec2(10, 20));
    // The angle goes through a conversion to and from a rotation, so it is compared with a
    // tolerance, unlike the plain values around it.
    EXPECT_NEAR(badge->localEulerAngles().z, 30, 1e-4);
    EXPECT_EQ(badge->localScale(), glm::vec3(2, 3, 1));
    // An unknown field counts as one problem and is logged, but the object is still built with its
    // other fields applied.
    EXPECT_EQ(result.problems, 1);
    EXPECT_TRUE(log.HasError(
        "rect-test.json: object 'Badge', component RectTransform, field 'position': unknown field"));
}

TEST_F(Widgets, ButtonTintsItsGraphicWhilePressed) {
    RectTransform* rt = MakeAt("Button", canvasRect_, {500, 500}, {200, 100});
    auto* image = rt->gameObject()->AddComponent<Image>();
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->colors.pressedColor = Color{0.5f, 0.5f, 0.5f, 1};
    // A fade of 0.1 s takes six frames at 60 per second. The press plus seven more frames is about
    // 0.13 s, enough for the tint to reach its end value exactly.
    button->colors.fadeDuration = 0.1f;
    Press({500, 500});
    for (int i = 0; i < 7; ++i) {
        MoveTo({500, 500});
    }
    EXPECT_EQ(image->tint(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(image->color, Color::White()) << "the tint leaves the image's own colour alone";
    Release({500, 500});
    for (int i = 0; i < 7; ++i) {
        Frame();
    }
    EXPECT_EQ(image->tint(), Color::White());
    // No touch is involved here: the button must notice the changed flag by itself in the
    // following frames.
    button->interactable = false;
    for (int i = 0; i < 7; ++i) {
        Frame();
    }
    EXPECT_EQ(image->tint(), button->colors.disabledColor);
}

TEST_F(Widgets, InputFieldTakesTypedTextWhileFocused) {
    RectTransform* rt = MakeAt("Field", canvasRect_, {540, 900}, {400, 100});
    rt->gameObject()->AddComponent<Image>();
    auto* field = rt->gameObject()->AddComponent<InputField>();
    auto* label = MakeRect("Text", rt, {0, 0}, {1, 1}, {0, 0})->gameObject()->AddComponent<Text>();
    // The label stretches over the whole field, so it is taken out of hit testing to leave the tap
    // to the field.
    label->raycastTarget = false;
    field->textComponent = label;
    field->contentType = InputContentType::IntegerNumber;
    field->characterLimit = 3;
    int changes = 0, ends = 0;
    field->onValueChanged.AddListener([&] { ++changes; });
    field->onEndEdit.AddListener([&] { ++ends; });

    // If this text were kept until the field has focus, the later check would find it in front of
    // the typed digits.
    InputField::InjectText("7");
    Frame();
    EXPECT_EQ(field->text(), "") << "not focused: typing goes nowhere";

    Tap({540, 900});
    ASSERT_TRUE(field->isFocused());
    InputField::InjectText("1a2.34");
    Frame();
    // From "1a2.34" the letter and the point are dropped, leaving 1234, and the limit of three
    // cuts that to 123.
    EXPECT_EQ(field->text(), "123") << "digits only, three at most";
    // The bar is the caret, which is part of the label's text only while the field is focused;
    // text() never has it.
    EXPECT_EQ(label->text, "123|");
    Input::InjectKey(SDLK_BACKSPACE, true);
    Frame();
    Input::InjectKey(SDLK_BACKSPACE, false);
    EXPECT_EQ(field->text(), "12");
    // All the characters typed in one frame make one change, and the backspace makes the second.
    EXPECT_EQ(changes, 2);
    Input::InjectKey(SDLK_RETURN, true);
    Frame();
    Input::InjectKey(SDLK_RETURN, false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(label->text, "12");

    // A press anywhere else ends the edit too.
    Tap({540, 900});
    EXPECT_TRUE(field->isFocused());
    // The field covers x 340 to 740 and y 850 to 950, so this point is well outside it.
    Tap({100, 100});
    Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, 2);
}

TEST_F(Widgets, TheDefaultPickerFindsThe2DColliderThroughTheMainCamera) {
    RegisterPhysicsComponents();
    // The world only gets a pointer to this local object, so it must be removed again before the
    // test returns.
    PhysicsWorld2D physics;
    world_->AddSystem(&physics);
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    // The view is twice this size high, so 1920 pixels show 10 units.
    cameraObject->AddComponent<Camera>()->orthographicSize = 5; // 192 pixels per unit on 1920
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({2, 1, 0});
    crate->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    struct Downs : Behaviour {
        int n = 0;
        void OnMouseDown() override { ++n; }
    };
    auto* downs = crate->AddComponent<Downs>();

    // The crate at (2, 1) is seen at pixel (924, 1152). Its half width of 0.5 units is 96 pixels,
    // so an offset of 120 misses it while (80, -80) still hits.
    const glm::vec2 centre(540 + 2 * 192, 960 + 1 * 192);
    EXPECT_EQ(EventSystem::PickCollider(centre), crate);
    EXPECT_EQ(EventSystem::PickCollider(centre + glm::vec2(120, 0)), nullptr);
    Tap(centre + glm::vec2(80, -80));
    // The tap runs a frame for the press and one for the release; only the press may call
    // OnMouseDown.
    EXPECT_EQ(downs->n, 1);
    world_->RemoveSystem(&physics);
}

} // namespace
} // namespace engine::test
