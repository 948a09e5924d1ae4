#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/data/StringTable.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

#include "game/mechanics/DragObject.h"
#include "game/mechanics/ScreenPiece.h"
#include "game/stage/GamePlayController.h"
#include "game/widgets/UIBaseInteractive.h"
#include "game/widgets/WidgetComponents.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

std::vector<char32_t> Codepoints(const std::u32string& s) {
    return {s.begin(), s.end()};
}

TEST(ScreenPieceWord, FindsTheWordAmongTheGlyphs) {
    struct Case {
        std::u32string glyphs;
        std::string word;
        std::pair<int, int> found;
    };
    const Case cases[] = {
        {U"Give the snowman a nose!", "nose", {19, 4}},
        {U"给雪人一个鼻子！", "鼻子", {5, 2}},
        {U"关卡24", "24", {2, 2}},
        {U"Level24", "42", {-1, 0}},
        {U"Level24", "", {-1, 0}},
        {U"ab", "abc", {-1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::ScreenPiece::FindWord(Codepoints(c.glyphs), c.word), c.found) << c.word;
    }
}

TEST(ScreenPieceWord, TakesTheLastNumberOfALabel) {
    const std::pair<std::u32string, std::pair<int, int>> cases[] = {
        {U"关卡 24", {3, 2}}, {U"Level 7", {6, 1}}, {U"Level 124!", {6, 3}},
        {U"2 of 15", {5, 2}}, {U"Level", {-1, 0}},
    };
    for (const auto& [glyphs, found] : cases) {
        EXPECT_EQ(game::ScreenPiece::LastDigits(Codepoints(glyphs)), found);
    }
}

// A 1080 x 1920 screen, the stage camera (192 pixels a unit) and a canvas with a prompt near its
// top and a coin counter.
class ScreenPieceTest : public MechanicsFixture {
protected:
    void SetUp() override {
        MechanicsFixture::SetUp();
        engine::RegisterUiComponents();
        game::RegisterWidgetComponents();
        engine::Screen::SetSize(1080, 1920);
        engine::Input::Reset();
        StageLive(true);
        auto* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        camera->SetTargetSize({1080, 1920});

        canvasRect = MakeRect("Canvas", nullptr, {0, 0}, {0, 0}, {0, 0});
        canvasRect->gameObject()->AddComponent<engine::Canvas>();
        prompt = MakeRect("Prompt", canvasRect, {0, 1}, {1, 1}, {-80, 140}, {0, -220}, {0.5f, 1})
                     ->gameObject()
                     ->AddComponent<engine::Text>();
        prompt->text = "Give the snowman a nose!";
        prompt->fontSize = 60;
        prompt->fontStyle = engine::FontStyle::Bold;
        prompt->alignment = engine::TextAnchor::MiddleCenter;
        prompt->raycastTarget = false;
        counter = MakeRect("CoinText", canvasRect, {1, 1}, {1, 1}, {150, 100}, {-200, -100})
                      ->gameObject()
                      ->AddComponent<engine::Text>();
        counter->text = "12";
        auto* icon = MakeRect("CoinIcon", counter->rectTransform(), {0, 0.5f}, {0, 0.5f}, {72, 72}, {-40, 0});
        icon->gameObject()->AddComponent<engine::Text>()->text = "o";
    }
    void TearDown() override {
        engine::Input::Reset();
        StageLive(false);
        MechanicsFixture::TearDown();
    }
    static void StageLive(bool live) {
        game::StageController::IsStart = live;
        game::GamePlayController::isWin = false;
    }
    static RectTransform* MakeRect(const std::string& name, RectTransform* parent, glm::vec2 anchorMin,
                                   glm::vec2 anchorMax, glm::vec2 sizeDelta, glm::vec2 position = {0, 0},
                                   glm::vec2 pivot = {0.5f, 0.5f}) {
        auto object = GameObject::CreateDetached(name, std::make_unique<RectTransform>());
        auto* rt = static_cast<RectTransform*>(object->transform());
        if (parent)
            parent->gameObject()->transform()->AttachChild(std::move(object));
        else
            engine::World::Current().ActiveScene().AddRoot(std::move(object));
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(sizeDelta);
        rt->SetAnchoredPosition(position);
        return rt;
    }
    game::ScreenPiece* MakePiece(const char* name) {
        auto* o = Make(name, {0, -3});
        box = o->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        return o->AddComponent<game::ScreenPiece>();
    }
    // A finger at a screen point (pixels, origin bottom-left) for one frame.
    void Finger(glm::vec2 at, bool down) {
        engine::Input::Inject(0, down, at);
        engine::Input::BeginFrame();
        Frames(1);
    }
    glm::vec2 OnScreen(game::ScreenPiece* piece) const {
        return glm::vec2(camera->WorldToScreenPoint(piece->transform()->position()));
    }

    engine::Camera* camera = nullptr;
    RectTransform* canvasRect = nullptr;
    engine::Text* prompt = nullptr;
    engine::Text* counter = nullptr;
    engine::BoxCollider2D* box = nullptr;
};

TEST_F(ScreenPieceTest, AWordOfThePromptBecomesAPieceOnItsPlace) {
    auto* piece = MakePiece("WordNose");
    piece->text = prompt;
    piece->word = "nose";
    Frames(2);

    ASSERT_TRUE(piece->placed());
    // The word lies on the prompt's line (220..360 design px from the top), in its right half.
    const glm::vec2 min = piece->screenMin(), max = piece->screenMax();
    EXPECT_GT(min.y, 1920 - 360 - 1);
    EXPECT_LT(max.y, 1920 - 220 + 1);
    EXPECT_GT(min.x, 540);
    EXPECT_LT(max.x, 1040);
    EXPECT_GT(max.x - min.x, 60);
    const glm::vec2 centre = OnScreen(piece);
    EXPECT_NEAR(centre.x, (min.x + max.x) / 2, 0.5f);
    EXPECT_NEAR(centre.y, (min.y + max.y) / 2, 0.5f);
    // A short word still gets a touch box of at least minTouchSize.
    EXPECT_GE(box->size().x * 192, 130 - 0.5f);
    EXPECT_GE(box->size().y * 192, 130 - 0.5f);
    // The prompt keeps its layout with the word undrawn; the copy shows the word alone.
    EXPECT_EQ(prompt->hiddenFirst(), 19);
    EXPECT_EQ(prompt->hiddenCount(), 4);
    ASSERT_NE(piece->copy(), nullptr);
    auto* copyText = piece->copy()->GetComponent<engine::Text>();
    ASSERT_NE(copyText, nullptr);
    EXPECT_EQ(copyText->text, "nose");
    EXPECT_FALSE(copyText->raycastTarget);

    // The copy follows the piece into the picture.
    piece->transform()->SetPosition({1, -2, 0});
    Frames(1);
    const glm::vec3 copyAt = piece->copy()->transform()->position();
    EXPECT_NEAR(copyAt.x, OnScreen(piece).x, 0.5f);
    EXPECT_NEAR(copyAt.y, OnScreen(piece).y, 0.5f);

    // A piece taken by a drop target takes its copy along, unless it is to stay there.
    piece->gameObject()->SetActive(false);
    EXPECT_FALSE(piece->copy()->activeSelf());

    // When the level goes the prompt is whole again and the copy is gone.
    const std::string copyName = piece->copy()->name();
    engine::Object::Destroy(piece->gameObject());
    Frames(1);
    EXPECT_EQ(prompt->hiddenCount(), 0);
    EXPECT_EQ(GameObject::Find(copyName), nullptr);
}

// A prompt and a word given by string-table keys: the word is found as the table spells it, and
// the copy keeps showing the word alone (not the whole prompt its key names) whatever the tables do.
TEST_F(ScreenPieceTest, AKeyedWordIsFoundAndItsCopyShowsTheWordAlone) {
    prompt->key = "level.21.prompt";
    auto* piece = MakePiece("WordNose");
    piece->text = prompt;
    piece->word = "a word no table has";
    piece->key = "level.21.word";
    Frames(3);
    ASSERT_TRUE(piece->placed());
    ASSERT_NE(piece->copy(), nullptr);
    auto* copyText = piece->copy()->GetComponent<engine::Text>();
    // The tables are read again (as a language choice does) and the copy is drawn.
    engine::StringTable::Load(std::string(GAME_ASSETS) + "/strings", "en");
    copyText->Resolve();
    EXPECT_EQ(copyText->text, "nose");
}

TEST_F(ScreenPieceTest, ADraggedWordLetGoGlidesHomeUntouchable) {
    auto* piece = MakePiece("WordNose");
    piece->text = prompt;
    piece->word = "nose";
    auto* drag = piece->gameObject()->AddComponent<game::DragObject>();
    Frames(2);
    ASSERT_TRUE(piece->placed());
    // It glides back to the word's place, not to where the template kept it.
    EXPECT_EQ(drag->startPos, piece->transform()->position());
    const glm::vec3 home = piece->transform()->position();

    drag->isDragging = true;
    piece->transform()->SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_TRUE(box->enabled());
    drag->isDragging = false; // let go: on its way home
    Frames(1);
    EXPECT_FALSE(box->enabled());
    piece->transform()->SetPosition(home);
    Frames(1);
    EXPECT_TRUE(box->enabled());
}

TEST_F(ScreenPieceTest, AWordThatIsNotInTheTextWaitsUntilItIs) {
    auto* piece = MakePiece("WordLabel");
    piece->screenObject = "Prompt";
    piece->word = "24";
    Frames(2);
    EXPECT_FALSE(piece->placed());
    EXPECT_EQ(piece->copy(), nullptr);

    prompt->text = "Level 24";
    Frames(1);
    ASSERT_TRUE(piece->placed());
    EXPECT_EQ(prompt->hiddenFirst(), 6);

    // A label that changes while the piece is home is taken again.
    prompt->text = "Lv 24";
    Frames(1);
    EXPECT_TRUE(piece->placed());
    EXPECT_EQ(prompt->hiddenFirst(), 3);
}

TEST_F(ScreenPieceTest, ASwipeAcrossACuttableWordCutsItOnce) {
    auto* piece = MakePiece("WordNose");
    piece->text = prompt;
    piece->word = "nose";
    piece->cuttable = true;
    int cuts = 0;
    piece->onCut.AddListener([&cuts] { ++cuts; });
    Frames(2);
    ASSERT_TRUE(piece->placed());
    const glm::vec2 min = piece->screenMin(), max = piece->screenMax();
    const float midX = (min.x + max.x) / 2;

    // A swipe that starts on the word is a press, not a cut; one that stops inside cuts nothing.
    Finger({midX, max.y - 5}, true);
    Finger({midX, min.y - 40}, true);
    Finger({midX, min.y - 40}, false);
    Finger({midX, max.y + 40}, true);
    Finger({midX, (min.y + max.y) / 2}, true);
    Finger({midX, (min.y + max.y) / 2}, false);
    EXPECT_EQ(cuts, 0);

    // From above to below in one move: cut. The prompt reads on without the word.
    Finger({midX, max.y + 40}, true);
    Finger({midX, min.y - 40}, true);
    Finger({midX, min.y - 40}, false);
    EXPECT_EQ(cuts, 1);
    EXPECT_TRUE(piece->isCut());
    EXPECT_EQ(prompt->text, "Give the snowman a!");
    EXPECT_EQ(prompt->hiddenCount(), 0);
    EXPECT_FALSE(box->enabled());
    ASSERT_NE(GameObject::Find("WordNoseCopyLeft"), nullptr);
    EXPECT_EQ(GameObject::Find("WordNoseCopyLeft")->GetComponent<engine::Text>()->text, "no");
    EXPECT_EQ(GameObject::Find("WordNoseCopyRight")->GetComponent<engine::Text>()->text, "se");

    Finger({midX, max.y + 40}, true);
    Finger({midX, min.y - 40}, true);
    Finger({midX, min.y - 40}, false);
    EXPECT_EQ(cuts, 1);

    // The text the level started with comes back with the level's end.
    engine::Object::Destroy(piece->gameObject());
    Frames(1);
    EXPECT_EQ(prompt->text, "Give the snowman a nose!");
}

TEST_F(ScreenPieceTest, NoCutWhilePlayIsNotLive) {
    auto* piece = MakePiece("WordNose");
    piece->text = prompt;
    piece->word = "nose";
    piece->cuttable = true;
    Frames(2);
    StageLive(false);
    const glm::vec2 min = piece->screenMin(), max = piece->screenMax();
    Finger({(min.x + max.x) / 2, max.y + 40}, true);
    Finger({(min.x + max.x) / 2, min.y - 40}, true);
    Finger({(min.x + max.x) / 2, min.y - 40}, false);
    EXPECT_FALSE(piece->isCut());
}

TEST_F(ScreenPieceTest, ACoinTakenFromTheCounterShowsOneLessUntilItIsBack) {
    auto* piece = MakePiece("Coin");
    piece->screenObject = "CoinIcon";
    piece->countText = "CoinText";
    piece->leaveOriginal = true;
    Frames(2);
    ASSERT_TRUE(piece->placed());
    EXPECT_EQ(counter->text, "12");
    // The counter's own coin stays on show while its copy is carried away.
    EXPECT_TRUE(GameObject::Find("CoinIcon")->GetComponent<engine::Text>()->enabled());

    const glm::vec3 home = piece->transform()->position();
    piece->transform()->SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(counter->text, "11");
    piece->transform()->SetPosition(home);
    Frames(1);
    EXPECT_EQ(counter->text, "12");

    // Dropped into the picture and taken there, the coin stays spent for the level.
    piece->transform()->SetPosition({0, 0, 0});
    Frames(1);
    piece->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(counter->text, "11");
}

TEST_F(ScreenPieceTest, AnEmptyCounterShowsNoDebt) {
    counter->text = "0";
    auto* piece = MakePiece("Coin");
    piece->screenObject = "CoinIcon";
    piece->countText = "CoinText";
    piece->leaveOriginal = true;
    Frames(2);
    piece->transform()->SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(counter->text, "0");
    engine::Object::Destroy(piece->gameObject());
    Frames(1);
    EXPECT_EQ(counter->text, "0");
}

TEST_F(ScreenPieceTest, AWholeObjectIsHiddenWhileItsCopyStandsIn) {
    auto* piece = MakePiece("Counter");
    piece->screenObject = "CoinText";
    Frames(2);
    ASSERT_TRUE(piece->placed());
    EXPECT_FALSE(counter->enabled());
    // It took the counter's rectangle and its child came along in the copy.
    EXPECT_NEAR(piece->screenMax().x - piece->screenMin().x, 150, 0.5f);
    EXPECT_NE(piece->copy()->transform()->childCount(), 0);
    engine::Object::Destroy(piece->gameObject());
    Frames(1);
    EXPECT_TRUE(counter->enabled());
}

TEST_F(ScreenPieceTest, TheLabelsNumberIsThePieceWhateverTheLevel) {
    prompt->text = "关卡 64";
    auto* piece = MakePiece("LabelNumber");
    piece->screenObject = "Prompt";
    piece->digits = true;
    piece->keepWhenPlaced = true;
    auto* plate = Make("Plate", {1, -1});
    piece->settleOn = plate;
    Frames(2);
    ASSERT_TRUE(piece->placed());
    EXPECT_EQ(piece->copy()->GetComponent<engine::Text>()->text, "64");
    EXPECT_EQ(prompt->hiddenFirst(), 3);

    // Taken by a drop target, the copy stays and settles on the plate.
    piece->transform()->SetPosition({0.8f, -1.2f, 0});
    Frames(1);
    piece->gameObject()->SetActive(false);
    Frames(20);
    ASSERT_TRUE(piece->copy()->activeSelf());
    const glm::vec3 at = piece->copy()->transform()->position();
    const glm::vec3 want = camera->WorldToScreenPoint(plate->transform()->position());
    EXPECT_NEAR(at.x, want.x, 0.5f);
    EXPECT_NEAR(at.y, want.y, 0.5f);
}

TEST_F(ScreenPieceTest, AButtonTakenAsAPieceStillPressesWhenOnlyTapped) {
    auto* buttonRect = MakeRect("SkipButton", canvasRect, {0.5f, 0}, {0.5f, 0}, {300, 140}, {0, 245});
    buttonRect->gameObject()->AddComponent<engine::Text>()->text = "Skip";
    auto* button = buttonRect->gameObject()->AddComponent<game::UIBaseInteractive>();
    int presses = 0;
    button->onPress.AddListener([&presses] { ++presses; });
    auto* piece = MakePiece("SkipPiece");
    piece->screenObject = "SkipButton";
    piece->pressOnTap = true;
    Frames(2);
    ASSERT_TRUE(piece->placed());
    // The copy is a picture of the button: it does not press itself.
    ASSERT_NE(piece->copy()->GetComponent<game::UIBaseInteractive>(), nullptr);
    EXPECT_FALSE(piece->copy()->GetComponent<game::UIBaseInteractive>()->enabled());

    piece->OnMouseUpAsButton();
    EXPECT_EQ(presses, 1);
    piece->transform()->SetPosition({0, 0, 0});
    Frames(1);
    piece->OnMouseUpAsButton(); // let go away from home: a drag, not a tap
    EXPECT_EQ(presses, 1);
}

TEST_F(ScreenPieceTest, APieceWithoutAPartOfTheScreenIsReported) {
    struct Case {
        const char* screenObject;
        const char* field;
    };
    for (const Case c :
         {Case{"", "'text' or 'screenObject'"}, Case{"Nowhere", "no object named 'Nowhere'"}}) {
        engine::LogCapture log;
        auto* piece = MakePiece("Nothing");
        piece->screenObject = c.screenObject;
        Frames(2);
        EXPECT_FALSE(piece->placed());
        ASSERT_EQ(log.Errors().size(), 1u) << c.screenObject;
        EXPECT_NE(log.Errors()[0].find("ScreenPiece on 'Nothing'"), std::string::npos) << log.Errors()[0];
        EXPECT_NE(log.Errors()[0].find(c.field), std::string::npos) << log.Errors()[0];
        engine::Object::Destroy(piece->gameObject());
        Frames(1);
    }
}

} // namespace
