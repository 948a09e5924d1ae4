/*
 * Draws a button and a pop-up and compares single pixels with the colours expected there. The
 * fixture works on a 540 x 960 canvas, where one unit is a pixel, and stacks the scene from back
 * to front: sky, button, pop-up. Tests bring the widgets into a state, run the frames of the
 * animation, render, and then probe points chosen clear of the labels.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include "WidgetPixelTest.h"
#include "game/widgets/PopUp.h"
#include "game/widgets/UIButton.h"

#include <cstdlib>
#include <filesystem>

namespace game::test {
namespace {

const engine::Color kSky = engine::Color::FromHex(0x8ECAE6);
const engine::Color kSun = engine::Color::FromHex(0xFFCA3A);
const engine::Color kPaper = engine::Color::FromHex(0xFFF8EC);
const engine::Color kSkyDeep = engine::Color::FromHex(0x219EBC);

// The game's widgets: a button and a pop-up over the sky.
class WidgetPixels : public WidgetPixelTest {
protected:
    void SetUp() override {
        WidgetPixelTest::SetUp();

        Rect("Sky", canvasRect_, {270, 480}, {540, 960})->gameObject()->AddComponent<engine::Image>()->color =
            kSky;
        play_ = Widget<UIButton>("Play", {270, 120}, {300, 90}, kSun);
        Label(play_->transform(), "Play", {150, 45}, engine::Color::FromHex(0x2B2D42));

        engine::RectTransform* root = Rect("PopUp", canvasRect_, {270, 480}, {540, 960});
        popUp_ = root->gameObject()->AddComponent<PopUp>();
        auto* dim = Rect("Dim", root, {270, 480}, {540, 960})->gameObject()->AddComponent<engine::Image>();
        dim->gameObject()->SetActive(false);
        // Spans x 50 to 490 and y 370 to 670 on the screen.
        engine::RectTransform* body = Rect("Body", root, {270, 520}, {440, 300});
        body->gameObject()->AddComponent<engine::Image>()->color = kPaper;
        auto* group = body->gameObject()->AddComponent<engine::CanvasGroup>();
        group->alpha = 0;
        auto* text = Label(body, "", {220, 200}, engine::Color::FromHex(0x2B2D42));
        auto* yes = Widget<UIButton>("Yes", {220, 70}, {240, 80}, kSkyDeep, body);
        Label(yes->transform(), "Yes", {120, 40}, kPaper);
        popUp_->bg = dim;
        popUp_->content = group;
        popUp_->txtContent = text;
        popUp_->callButton = play_;
        popUp_->yesButton = yes;
        Frame();
    }
    engine::Text* Label(engine::Transform* parent, const std::string& text, glm::vec2 centre,
                        engine::Color color) {
        auto* label = Rect("Label", static_cast<engine::RectTransform*>(parent), centre, {240, 70})
                          ->gameObject()
                          ->AddComponent<engine::Text>();
        label->text = text;
        label->fontSize = 30;
        label->fontStyle = engine::FontStyle::Bold;
        label->alignment = engine::TextAnchor::MiddleCenter;
        label->color = color;
        // Keeps the text out of hit tests, so a touch on it reaches the button.
        label->raycastTarget = false;
        return label;
    }
    static engine::Color Scaled(engine::Color c, float f) { return {c.r * f, c.g * f, c.b * f, 1}; }

    UIButton* play_ = nullptr;
    PopUp* popUp_ = nullptr;
};

TEST_F(WidgetPixels, APressedButtonIsDarkerSunkAndSmaller) {
    Render("widgets_button_normal.png");
    ExpectNear(270, 160, kSun); // near its top edge
    Press({270, 120});
    Frames(6);
    Render("widgets_button_pressed.png");
    // Right of the pressed button's left edge at 123 and left of the label, which begins at 150.
    ExpectNear(140, 120, Scaled(kSun, 0.5f));
    // 90 x 300 at 0.98 and 5 lower: the top edge moves from 165 to about 159, the left edge from
    // 120 to 123.
    ExpectNear(270, 162, kSky);
    ExpectNear(121, 120, kSky);
}

TEST_F(WidgetPixels, AShownPopUpDimsTheScreenBehindItsPanel) {
    popUp_->SetContent("Skip this level?");
    popUp_->Show();
    Frames(6);
    Render("widgets_popup.png");
    // Outside the panel: black at 0.8 alpha leaves 0.2 of the sky.
    ExpectNear(40, 900, Scaled(kSky, 0.2f));
    // At the starting scale of 1 / 1.1 the panel's left edge is at 270 - 220 / 1.1 = 70, which
    // misses this point; at full scale it is at 50.
    ExpectNear(60, 500, kPaper);
}

} // namespace
} // namespace game::test
