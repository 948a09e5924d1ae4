/*
 * Drives the ad overlay through whole frames of a small game scene and checks what the player
 * would see, what the game underneath receives and what the ad service is told. A test hands an ad
 * straight to the overlay with Present, runs frames of 1/60 second, finds the ad's parts by object
 * name and taps them with injected input. The answers land in RecordingService, and PointerReader
 * and gameClicks show whether a press leaked through to the game. AdOverlayTest builds the scene
 * and its helpers, FullscreenFormats repeats one test over several formats, and InlineSlot adds
 * result screens with slots for rectangles and large banners.
 */
#include "engine/app/Screen.h"
#include "engine/core/Scene.h"
#include "engine/data/Assets.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "game/ads/AdNote.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/BannerAdView.h"
#include "game/ads/FullscreenAdView.h"
#include "game/ads/MrecAdView.h"
#include "tests/game/sound/SoundFixture.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using engine::AdFormat;
using game::AdOverlay;

namespace {

// An ad service that only records what the overlay answers.
class RecordingService : public engine::AdService {
public:
    // The defaulted comparison lets EXPECT_EQ match a whole list of closes, so a test pins down
    // their number and order as well as their values.
    struct Close {
        int id;
        bool watchedToEnd;
        bool operator==(const Close&) const = default;
    };
    // Calls are kept in order and never cleared, so a test that expects one entry also proves that
    // no second call came.
    std::vector<Close> closed;
    std::vector<int> clicked, expanded, collapsed;

    // Returns a reference, so the name has to live in a member; the same goes for configuration().
    const std::string& name() const override { return name_; }
    void SetListener(engine::AdListener*) override {}
    void SetPresenter(engine::AdPresenter*) override {}
    void Initialize(std::function<void(const Configuration&)>) override {}
    bool initialized() const override { return true; }
    const Configuration& configuration() const override { return configuration_; }
    // Loading and showing are stubs that report nothing available, since the tests bypass them and
    // call the overlay's Present themselves.
    int Load(AdFormat, const std::string&) override { return 0; }
    bool IsReady(AdFormat, const std::string&) const override { return false; }
    std::optional<engine::AdInfo> Held(AdFormat, const std::string&) const override { return std::nullopt; }
    bool Show(AdFormat, const std::string&, const std::string&) override { return false; }
    void Hide(AdFormat, const std::string&) override {}
    void Destroy(AdFormat, const std::string&) override {}
    bool IsShowing(AdFormat, const std::string&) const override { return false; }
    bool RegisterNativeView(int, bool) override { return false; }
    void Clicked(int id) override { clicked.push_back(id); }
    void Expanded(int id) override { expanded.push_back(id); }
    void Collapsed(int id) override { collapsed.push_back(id); }
    void Closed(int id, bool watchedToEnd) override { closed.push_back({id, watchedToEnd}); }
    void Update(float) override {}

private:
    std::string name_ = "recording";
    Configuration configuration_;
};

// Counts what a level piece that reads Input directly would see.
class PointerReader : public engine::Behaviour {
public:
    int downs = 0;
    // Polls the button rather than listening for UI events, so a UI element lying on top cannot
    // hide a press from it. It stays at zero under an ad only if Input itself withholds the press.
    void Update() override { downs += engine::Input::GetMouseButtonDown(0) ? 1 : 0; }
};

// A duration of 0 gives an ad that can be closed without waiting. Tests also build a second, equal
// AdInfo to withdraw an ad, so the overlay has to recognise it by its contents and not by its
// address.
engine::AdInfo Ad(int id, AdFormat format, float duration = 0, const std::string& creative = "robot") {
    engine::AdInfo ad;
    ad.id = id;
    ad.format = format;
    ad.networkName = "AppLovin";
    ad.creative = creative;
    ad.duration = duration;
    return ad;
}

// The overlay on its canvas, a game screen canvas under it with a button, and an event system.
class AdOverlayTest : public SoundFixture {
protected:
    // The order matters: the screen size is set before any canvas is made, because Canvas() reads
    // it to choose its scaling, and the event system exists before the first frame runs.
    void SetUp() override {
        SoundFixture::SetUp();
        engine::Assets::SetRoot(GAME_ASSETS);
        engine::Sprite::RegisterLoader();
        engine::Screen::SetSize(1080, 1920);
        // Input is static state shared by the whole test program, so it is reset here and again in
        // TearDown to keep a held button or a captured pointer out of the next test.
        engine::Input::Reset();
        events = std::make_unique<engine::EventSystem>(world);
        gameCanvas = Canvas("GameCanvas", 10);
        // Anchored to the bottom centre with a centred pivot, the button spans 245 - 70 = 175 to
        // 245 + 70 = 315 canvas units above the bottom edge, well inside the area a full-screen ad
        // covers.
        auto* buttonRect = Rect("GameButton", gameCanvas, {0.5f, 0}, {0.5f, 0}, {300, 140}, {0, 245});
        buttonRect->gameObject()->AddComponent<engine::Image>();
        buttonRect->gameObject()->AddComponent<engine::Button>()->onClick.AddListener(
            [this] { ++gameClicks; });
        reader = engine::GameObject::Create("LevelPiece")->AddComponent<PointerReader>();
        // Order 100 against the game canvas's 10 puts the overlay on top, so it gets the first
        // chance at a press.
        engine::RectTransform* root = Canvas("AdOverlay", 100);
        // The component is added while its object is off and starts when the object is switched
        // on; the frame that follows settles the layout before a test begins.
        root->gameObject()->SetActive(false);
        overlay = root->gameObject()->AddComponent<AdOverlay>();
        root->gameObject()->SetActive(true);
        Frames(1);
    }
    void TearDown() override {
        // The scene's objects go first, while the event system they were used with still exists.
        // The screen size is put back because some tests change it.
        world.Clear();
        events.reset();
        engine::Input::Reset();
        engine::Screen::SetSize(1080, 1920);
        SoundFixture::TearDown();
    }

    // The scene takes ownership of the new object, so the returned pointer is only borrowed and is
    // good until the world is cleared. The scaling is worked out once for the present screen size;
    // UseScreen repeats it after a change.
    engine::RectTransform* Canvas(const std::string& name, int order) {
        auto object = engine::GameObject::CreateDetached(name, std::make_unique<engine::RectTransform>());
        auto* rect = static_cast<engine::RectTransform*>(object->transform());
        object->AddComponent<engine::Canvas>()->sortingOrder = order;
        object->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight =
            engine::CanvasScaler::MatchForScreen({engine::Screen::width(), engine::Screen::height()},
                                                 {1080, 1920});
        world.ActiveScene().AddRoot(std::move(object));
        return rect;
    }
    // Builds the object detached and attaches it fully laid out; the parent then owns it. Size is
    // a size delta, so with stretched anchors {0, 0} to {1, 1} a size of {0, 0} means as large as
    // the parent.
    static engine::RectTransform* Rect(const std::string& name, engine::Transform* parent,
                                       glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size,
                                       glm::vec2 position, glm::vec2 pivot = {0.5f, 0.5f}) {
        auto object = engine::GameObject::CreateDetached(name, std::make_unique<engine::RectTransform>());
        auto* rect = static_cast<engine::RectTransform*>(object->transform());
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetPivot(pivot);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        parent->AttachChild(std::move(object));
        return rect;
    }

    // Input is moved on first, then time, then the world, so a press injected before the call is
    // there for the updates of the frame that follows.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            engine::Time::Advance(1.0f / 60);
            world.Frame();
        }
    }
    // Adding a half rounds to the nearest frame: 4.5 seconds gives 270.5, cut to 270 frames. Plain
    // truncation could lose a frame when the product falls a hair below a whole number.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    // A null result is how the tests tell that a part is off the screen.
    static engine::GameObject* Shown(const std::string& name) { return engine::GameObject::Find(name); }
    // The centre of an active UI object in screen pixels.
    static glm::vec2 Centre(const std::string& name) {
        // Layout may be out of date after a change in the same frame, so it is brought up to date
        // before the corners are read.
        engine::Canvas::ForceUpdateCanvases();
        engine::GameObject* object = Shown(name);
        EXPECT_NE(object, nullptr) << name << " is not on the screen";
        if (!object) {
            // A missing object has already failed the test; the point outside the screen lets the
            // rest run on without a null dereference.
            return {-1, -1};
        }
        auto corners = static_cast<engine::RectTransform*>(object->transform())->GetWorldCorners();
        // Corners 0 and 2 are the bottom-left and top-right ones, so their average is the middle.
        return glm::vec2(corners[0] + corners[2]) * 0.5f;
    }
    // Press and release fall in separate frames so that both edges are seen. The second frame
    // after the release lets the results of the click, such as a view closing, take effect before
    // the test checks them.
    void TapAt(glm::vec2 at) {
        engine::Input::Inject(0, true, at);
        Frames(1);
        engine::Input::Inject(0, false, at);
        Frames(2);
    }
    void Tap(const std::string& name) { TapAt(Centre(name)); }
    // A rectangle of a UI object in the overlay canvas's units (its scale undone).
    engine::Rect OverlayRect(const std::string& name) const {
        // The object must be on the screen, as the lookup is not checked here. Dividing by the
        // canvas scale lets tests compare with layout constants whatever the window size.
        engine::Canvas::ForceUpdateCanvases();
        auto corners = static_cast<engine::RectTransform*>(Shown(name)->transform())->GetWorldCorners();
        const float scale = overlay->GetComponent<engine::Canvas>()->scaleFactor();
        return {glm::vec2(corners[0]) / scale, glm::vec2(corners[2]) / scale};
    }
    // Valid only while the countdown is showing; once it gives way to the close button, tests
    // check Shown for null instead.
    std::string CountdownText() const {
        return Shown("AdCountdown")
            ->transform()
            ->Find("Label")
            ->gameObject()
            ->GetComponent<engine::Text>()
            ->text;
    }
    // Both canvases must get a new match value, since theirs was worked out for the old shape. The
    // frame at the end lets the overlay react to the new size.
    void UseScreen(int width, int height) {
        engine::Screen::SetSize(width, height);
        for (auto* scaler : world.FindObjectsOfType<engine::CanvasScaler>()) {
            scaler->matchWidthOrHeight = engine::CanvasScaler::MatchForScreen({width, height}, {1080, 1920});
        }
        Frames(1);
    }

    std::unique_ptr<engine::EventSystem> events;
    // The raw pointers here are borrowed: the world owns the objects behind them.
    engine::RectTransform* gameCanvas = nullptr;
    PointerReader* reader = nullptr;
    AdOverlay* overlay = nullptr;
    // A fixture member outlives TearDown, so the overlay can still refer to it while the world is
    // being cleared.
    RecordingService service;
    int gameClicks = 0;
};

// Takes a corner and a size, not two corners. Half a unit of tolerance absorbs rounding from the
// canvas scale.
void ExpectRect(const engine::Rect& got, glm::vec2 min, glm::vec2 size) {
    EXPECT_NEAR(got.min.x, min.x, 0.5f);
    EXPECT_NEAR(got.min.y, min.y, 0.5f);
    EXPECT_NEAR(got.width(), size.x, 0.5f);
    EXPECT_NEAR(got.height(), size.y, 0.5f);
}

// Full-screen ads.

class FullscreenFormats : public AdOverlayTest, public ::testing::WithParamInterface<AdFormat> {};

TEST_P(FullscreenFormats, CoverTheWindowAndKeepThePointerFromTheGame) {
    // The duration of 5 keeps the ad in its countdown for the few frames this test runs.
    overlay->Present(service, Ad(1, GetParam(), 5));
    Frames(1);
    EXPECT_TRUE(overlay->IsShowingFullscreen());
    EXPECT_TRUE(engine::Input::pointerCaptured());
    ExpectRect(OverlayRect("AdDimmer"), {0, 0}, {1080, 1920});

    // The button is found by its position although the dimmer covers it; the tap then lands where
    // a player would aim for it.
    const glm::vec2 gameButton = Centre("GameButton");
    TapAt(gameButton);
    EXPECT_EQ(gameClicks, 0) << "the dimmer takes the press meant for the screen below";
    EXPECT_EQ(reader->downs, 0) << "a level piece reading Input sees no press";
    Tap("AdCallToAction");
    EXPECT_EQ(service.clicked, std::vector<int>{1});
    EXPECT_EQ(gameClicks, 0);
}

// The last argument names each case by its format key, which googletest requires to be unique and
// made of letters, digits or underscores. Without it the cases would be plain numbers.
INSTANTIATE_TEST_SUITE_P(AdOverlay, FullscreenFormats,
                         ::testing::Values(AdFormat::Interstitial, AdFormat::AppOpen, AdFormat::Rewarded),
                         [](const auto& info) { return std::string(engine::AdFormatKey(info.param)); });

TEST_F(AdOverlayTest, TheDimmerReachesTheEdgesOfEveryScreenShape) {
    for (glm::ivec2 size : {glm::ivec2(1080, 2400), glm::ivec2(1536, 2048), glm::ivec2(1920, 1080)}) {
        UseScreen(size.x, size.y);
        overlay->Present(service, Ad(1, AdFormat::Interstitial));
        Frames(1);
        engine::Canvas::ForceUpdateCanvases();
        // Compares raw screen pixels, not overlay units, because the point is to meet the physical
        // edges whatever the scale.
        auto corners = static_cast<engine::RectTransform*>(Shown("AdDimmer")->transform())->GetWorldCorners();
        EXPECT_NEAR(corners[0].x, 0, 0.5f) << size.x << "x" << size.y;
        EXPECT_NEAR(corners[0].y, 0, 0.5f);
        EXPECT_NEAR(corners[2].x, size.x, 0.5f);
        EXPECT_NEAR(corners[2].y, size.y, 0.5f);
        // Withdrawing ends the ad without a tap, leaving the overlay empty for the next shape.
        overlay->Withdraw(service, Ad(1, AdFormat::Interstitial));
        Frames(1);
    }
}

TEST_F(AdOverlayTest, AnInterstitialClosesOnlyAfterItsCountdown) {
    overlay->Present(service, Ad(7, AdFormat::Interstitial, 5));
    Frames(1);
    // The number is rounded up: one frame in, about 4.98 seconds remain and it reads 5. After 4.5
    // more seconds about 0.48 remain and it reads 1, so it does not show 0 while the player still
    // has to wait.
    EXPECT_EQ(CountdownText(), "Close in 5");
    EXPECT_EQ(Shown("AdClose"), nullptr);
    Seconds(4.5f);
    EXPECT_EQ(CountdownText(), "Close in 1");
    EXPECT_EQ(Shown("AdClose"), nullptr);
    Seconds(0.6f);
    EXPECT_EQ(Shown("AdCountdown"), nullptr);
    Tap("AdClose");
    // The flag stays false although the countdown ran out, as this format has no reward to report.
    EXPECT_EQ(service.closed, (std::vector<RecordingService::Close>{{7, false}}));
    EXPECT_FALSE(overlay->IsShowingFullscreen());
    EXPECT_EQ(Shown("AdFullscreen"), nullptr);
    EXPECT_FALSE(engine::Input::pointerCaptured());
    TapAt(Centre("GameButton"));
    EXPECT_EQ(gameClicks, 1) << "the game has its pointer back";
    EXPECT_EQ(reader->downs, 1);
}

TEST_F(AdOverlayTest, TheCountdownRunsOnUnscaledTime) {
    engine::Time::setTimeScale(0);
    overlay->Present(service, Ad(1, AdFormat::AppOpen, 3));
    Seconds(3.1f);
    EXPECT_NE(Shown("AdClose"), nullptr) << "a paused game still counts the ad down";
    // The time scale is global and has to be restored for later tests. The check above is an
    // EXPECT, not an ASSERT, so a failure still reaches this line.
    engine::Time::setTimeScale(1);
}

TEST_F(AdOverlayTest, ABadDurationLetsTheAdCloseAtOnce) {
    // Comparisons with NaN are false, so a countdown waiting for its remaining time to drop to
    // zero would never finish and the player would be stuck with the ad.
    overlay->Present(service, Ad(1, AdFormat::Interstitial, std::nanf("")));
    Frames(1);
    Tap("AdClose");
    EXPECT_EQ(service.closed.size(), 1u);
}

TEST_F(AdOverlayTest, ClosingARewardedVideoEarlyAsksAndThenForfeitsTheReward) {
    overlay->Present(service, Ad(3, AdFormat::Rewarded, 15));
    Frames(1);
    EXPECT_EQ(CountdownText(), "Reward in 15");
    Seconds(3);
    // Unlike an interstitial, a rewarded video offers its close button during the countdown;
    // pressing it early opens a question and tells the service nothing yet.
    Tap("AdClose");
    ASSERT_NE(Shown("AdConfirm"), nullptr);
    EXPECT_TRUE(service.closed.empty());
    const float asked = overlay->fullscreenView()->remaining();
    Seconds(2);
    // Two seconds pass with the question open, and the value must not have moved from the one just
    // read.
    EXPECT_FLOAT_EQ(overlay->fullscreenView()->remaining(), asked) << "the countdown waits while it asks";

    Tap("AdKeepWatching");
    EXPECT_EQ(Shown("AdConfirm"), nullptr);
    Seconds(1);
    // At least a full second has run since keep watching; asking for only 0.9 leaves room for
    // frame steps.
    EXPECT_LT(overlay->fullscreenView()->remaining(), asked - 0.9f) << "and goes on after keep watching";

    Tap("AdClose");
    Tap("AdCloseAnyway");
    EXPECT_EQ(service.closed, (std::vector<RecordingService::Close>{{3, false}}));
    EXPECT_FALSE(overlay->IsShowingFullscreen());
}

TEST_F(AdOverlayTest, ARewardedVideoWatchedToItsEndPays) {
    overlay->Present(service, Ad(4, AdFormat::Rewarded, 15));
    // 15.1 seconds is 906 frames, just past the 900 the video needs.
    Seconds(15.1f);
    EXPECT_EQ(CountdownText(), "Reward earned!");
    auto* bar = Shown("AdProgress")->transform()->Find("Fill")->gameObject()->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    Tap("AdClose");
    EXPECT_EQ(Shown("AdConfirm"), nullptr) << "nothing to ask once it has paid";
    // Here the flag is true: the reward rests on the countdown having finished, not on how the
    // view was closed.
    EXPECT_EQ(service.closed, (std::vector<RecordingService::Close>{{4, true}}));
}

TEST_F(AdOverlayTest, FullscreenAdsShowOneAtATimeInTheirOrder) {
    RecordingService other;
    overlay->Present(service, Ad(1, AdFormat::Interstitial));
    // Both ads carry id 1 but come from different services, so an id alone does not identify an
    // ad; the overlay has to keep the service with it.
    overlay->Present(other, Ad(1, AdFormat::Rewarded));
    Frames(1);
    EXPECT_EQ(overlay->fullscreenView()->ad().format, AdFormat::Interstitial);
    Tap("AdClose");
    // An ASSERT, because the next line goes through the pointer. The second ad has already taken
    // the first one's place by the time the tap is over.
    ASSERT_NE(overlay->fullscreenView(), nullptr);
    EXPECT_EQ(overlay->fullscreenView()->service(), &other);
    EXPECT_TRUE(engine::Input::pointerCaptured()) << "the next ad keeps the pointer";
    // The second service is a local that dies before TearDown clears the world, so the overlay
    // must drop its pointer to it here.
    overlay->ForgetService(other);
    Frames(1);
    EXPECT_FALSE(overlay->IsShowingFullscreen());
    EXPECT_TRUE(other.closed.empty()) << "a service that goes away hears nothing more";
}

TEST_F(AdOverlayTest, TheMusicDucksWhileAFullscreenAdPlaysAndComesBackAsTheGameMeantIt) {
    MakeController();
    // A volume other than 1 shows that ducking scales what the game had set and later restores
    // that value, not a fixed full volume.
    music->volume = 0.8f;
    auto* bgmObject = engine::GameObject::Create("Music");
    // The object stays off until the manager's sources and clips are filled in, so that it starts
    // with them in place.
    bgmObject->SetActive(false);
    auto* manager = bgmObject->AddComponent<game::SoundManager>();
    engine::AudioSource* bgm = Source(bgmObject, 0);
    manager->audioSource = bgm;
    manager->audioSourceLevel = Source(bgmObject, 0);
    manager->audioClips = {engine::Asset<engine::AudioClip>(Clip("menu", 60))};
    bgmObject->SetActive(true);
    Frames(1); // the menu music starts fading in

    overlay->Present(service, Ad(1, AdFormat::Interstitial, 2));
    Frames(1);
    EXPECT_FLOAT_EQ(music->volume, 0.8f * game::MusicDucker::kFraction);
    Seconds(1); // the fade in ends under the ad
    // The fade finishes at 1.0 in the game's terms, so what is heard under the ad is 1.0 times the
    // fraction.
    EXPECT_FLOAT_EQ(bgm->volume, game::MusicDucker::kFraction);
    // With the earlier frame and second this makes 127 frames, about 2.12 seconds, so the
    // two-second countdown is over and the close button is there.
    Seconds(1.1f);
    Tap("AdClose");
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
    EXPECT_FLOAT_EQ(bgm->volume, 1.0f) << "the fade's end value, not the volume it had when the ad came";
    // Ducking works on volumes alone and must leave the player's sound switches as they were.
    EXPECT_TRUE(game::GlobalController::IsBgmOn);
    EXPECT_TRUE(game::GlobalController::IsSoundOn);
}

TEST_F(AdOverlayTest, GoingAwayGivesThePointerAndTheMusicBack) {
    MakeController();
    music->volume = 0.6f;
    overlay->Present(service, Ad(1, AdFormat::Rewarded, 15));
    Frames(1);
    // The overlay is destroyed with its ad still open, so no close button or withdrawal does the
    // clean-up. The overlay pointer must not be used after this.
    engine::Object::Destroy(overlay->gameObject());
    Frames(2);
    EXPECT_FALSE(engine::Input::pointerCaptured());
    EXPECT_FLOAT_EQ(music->volume, 0.6f);
}

// Banners and medium rectangles.

TEST_F(AdOverlayTest, ABannerIsABandAlongTheBottomOfEveryScreen) {
    for (glm::ivec2 size : {glm::ivec2(1080, 1920), glm::ivec2(1080, 2400), glm::ivec2(1536, 2048)}) {
        UseScreen(size.x, size.y);
        overlay->Present(service, Ad(2, AdFormat::Banner));
        Frames(1);
        // The canvas width in its own units changes with the screen shape, so it is read from the
        // canvas rather than taken as 1080.
        const float width = overlay->GetComponent<engine::Canvas>()->rectTransform()->size().x;
        ExpectRect(OverlayRect("AdBanner"), {0, 0}, {width, game::BannerAdView::kHeight});
        overlay->Withdraw(service, Ad(2, AdFormat::Banner));
        Frames(1);
        EXPECT_EQ(Shown("AdBanner"), nullptr);
    }
    overlay->Present(service, Ad(2, AdFormat::Banner));
    // No frame runs between Present and this tap, so the banner has to exist as soon as Present
    // returns.
    Tap("AdBanner");
    EXPECT_EQ(service.clicked, std::vector<int>{2});
}

class InlineSlot : public AdOverlayTest {
protected:
    void SetUp() override {
        AdOverlayTest::SetUp();
        // Stretched over the whole game canvas; its CanvasGroup alpha is what tests change to show
        // or hide the result screen.
        screen = Rect("ResultWin", gameCanvas, {0, 0}, {1, 1}, {0, 0}, {0, 0})
                     ->gameObject()
                     ->AddComponent<engine::CanvasGroup>();
        // With its pivot at the bottom centre the slot starts 170 units up. On a canvas 1080 wide
        // its left edge is 540 - 390 = 150, which is where the tests' {150, 170} comes from.
        Rect("MRECSlot", screen->transform(), {0.5f, 0}, {0.5f, 0}, {780, 650}, {0, 170}, {0.5f, 0});
        // The other result screen waits hidden with a slot of its own.
        auto* hidden = Rect("ResultFail", gameCanvas, {0, 0}, {1, 1}, {0, 0}, {0, 0})
                           ->gameObject()
                           ->AddComponent<engine::CanvasGroup>();
        // The object stays active and is merely transparent, and its slot has the same name as the
        // real one. The overlay must therefore judge a slot by visibility and not take any match
        // by name.
        hidden->alpha = 0;
        Rect("MRECSlot", hidden->transform(), {0, 0}, {0, 0}, {100, 100}, {0, 0}, {0, 0});
    }
    engine::CanvasGroup* screen = nullptr;
};

TEST_F(InlineSlot, AMediumRectangleFillsTheShowingSlotOnEveryScreen) {
    for (glm::ivec2 size : {glm::ivec2(1080, 1920), glm::ivec2(1080, 2400), glm::ivec2(1536, 2048)}) {
        UseScreen(size.x, size.y);
        overlay->Present(service, Ad(5, AdFormat::MediumRectangle));
        Seconds(0.3f); // popped in
        const float width = overlay->GetComponent<engine::Canvas>()->rectTransform()->size().x;
        ExpectRect(OverlayRect("AdMrec"), {(width - 780) / 2, 170}, {780, 650});
        overlay->Withdraw(service, Ad(5, AdFormat::MediumRectangle));
        Frames(1);
        EXPECT_EQ(Shown("AdMrec"), nullptr);
    }
}

TEST_F(InlineSlot, WithoutASlotShowingAMediumRectangleSitsJustAboveTheBanner) {
    screen->alpha = 0; // the result screen has gone
    overlay->Present(service, Ad(5, AdFormat::MediumRectangle));
    Seconds(0.3f);
    // The fallback place is centred, with its lower edge at the banner's height plus a gap, even
    // though no banner is showing in this test.
    ExpectRect(OverlayRect("AdMrec"),
               {(1080 - AdOverlay::kMrecSize.x) / 2, game::BannerAdView::kHeight + AdOverlay::kMrecGap},
               AdOverlay::kMrecSize);
    screen->alpha = 1; // and it comes back: the rectangle follows
    // One frame is enough: a rectangle already on screen moves to the slot without popping in
    // again.
    Frames(1);
    ExpectRect(OverlayRect("AdMrec"), {150, 170}, {780, 650});
    Tap("AdMrec");
    EXPECT_EQ(service.clicked, std::vector<int>{5});
}

TEST_F(InlineSlot, ACollapsibleBannerOpensOverTheSlotAndCollapsesToTheBand) {
    engine::AdInfo ad = Ad(6, AdFormat::Banner);
    ad.collapsible = true;
    overlay->Present(service, ad);
    Seconds(0.3f);
    // The band and the large view are two forms of one banner, so the band is absent while the
    // large one is open.
    EXPECT_EQ(Shown("AdBanner"), nullptr);
    ExpectRect(OverlayRect("AdBannerLarge"), {150, 170}, {780, 650});
    EXPECT_EQ(service.expanded, std::vector<int>{6});

    Tap("AdCollapse");
    EXPECT_EQ(service.collapsed, std::vector<int>{6});
    EXPECT_EQ(Shown("AdBannerLarge"), nullptr);
    ExpectRect(OverlayRect("AdBanner"), {0, 0}, {1080, game::BannerAdView::kHeight});
    // The slot is still visible during these frames, so the overlay has ten chances to open the
    // large view again and must take none.
    Frames(10);
    EXPECT_EQ(service.expanded.size(), 1u) << "collapsed by the player, it stays a band";
    // A press on the collapse button lies within the ad but must not count as a click on it.
    EXPECT_TRUE(service.clicked.empty());
}

TEST_F(InlineSlot, ACollapsibleBannerWithNoSlotStartsCollapsed) {
    screen->alpha = 0;
    engine::AdInfo ad = Ad(6, AdFormat::Banner);
    ad.collapsible = true;
    overlay->Present(service, ad);
    Frames(1);
    EXPECT_NE(Shown("AdBanner"), nullptr);
    // With no visible slot there is no room for the large view, so the service must not hear that
    // it opened.
    EXPECT_TRUE(service.expanded.empty());
}

TEST_F(InlineSlot, AMediumRectangleKeepsTheSlotFromABannersLargeView) {
    engine::AdInfo banner = Ad(6, AdFormat::Banner);
    banner.collapsible = true;
    overlay->Present(service, Ad(5, AdFormat::MediumRectangle));
    // The slot is visible here, so the rectangle presented first is the sole reason the banner
    // stays a band.
    overlay->Present(service, banner);
    Frames(1);
    EXPECT_NE(Shown("AdBanner"), nullptr);
    EXPECT_TRUE(service.expanded.empty());
}

// The note and the native images.

TEST_F(AdOverlayTest, ANoteShowsAboveEverythingForAMomentThenFades) {
    overlay->Present(service, Ad(1, AdFormat::Interstitial, 5));
    overlay->ShowMessage("No video right now. Try again in a moment.");
    Frames(1);
    const game::AdNote* note = overlay->note();
    EXPECT_TRUE(note->showing());
    EXPECT_EQ(note->text(), "No video right now. Try again in a moment.");
    // Later siblings are drawn on top, so the note's parent must be the overlay's last child. New
    // children added to the overlay have to keep it last.
    EXPECT_EQ(Shown("AdNote")->transform()->parent()->GetSiblingIndex(),
              overlay->transform()->childCount() - 1)
        << "drawn after the full-screen ads";
    // This check comes 145 frames in, about 2.4 seconds, and the last one at 175 frames, about
    // 2.9, so the note has to finish fading between those two points.
    Seconds(2.4f);
    EXPECT_TRUE(note->showing());
    Seconds(0.5f);
    EXPECT_FALSE(note->showing());
}

// A plain TEST without the scene, as the path function is static and needs nothing more than the
// asset root.
TEST(AdOverlayNativeImages, AreTheBakedPicturesOfTheHouseAds) {
    engine::Assets::SetRoot(GAME_ASSETS);
    EXPECT_EQ(AdOverlay::NativeImagePath("robot", {1200, 627}), "art/ads/robot/native_1200x627");
    EXPECT_EQ(AdOverlay::NativeImagePath("cat", {1200, 1200}), "art/ads/cat/native_1200x1200");
    // 600 by 500 is a ratio of 1.2, closer to the square's 1.0 than to about 1.91 for 1200 by 627,
    // so the square picture is chosen.
    EXPECT_EQ(AdOverlay::NativeImagePath("boy", {600, 500}), "art/ads/boy/native_1200x1200")
        << "the nearest shape";
    // An empty path means there is no picture. The creative's name has to be a known one as it
    // stands, so a known name with a path step in front gets nothing either.
    EXPECT_EQ(AdOverlay::NativeImagePath("house", {1200, 627}), "");
    EXPECT_EQ(AdOverlay::NativeImagePath("../robot", {1200, 627}), "");
    for (const char* creative : {"robot", "specials", "cat", "boy"}) {
        for (glm::ivec2 size : {glm::ivec2(1200, 627), glm::ivec2(1200, 1200)}) {
            // The paths carry no extension, so .png is offered here and an empty answer means the
            // file was not found. Four creatives in two sizes make eight pictures that must exist.
            EXPECT_FALSE(
                engine::Assets::Resolve(AdOverlay::NativeImagePath(creative, size), {".png"}).empty())
                << creative << " " << size.x << "x" << size.y << " is not baked";
        }
    }
}

} // namespace
