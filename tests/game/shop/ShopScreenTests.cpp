// The shop screen built from its prefab over the game's catalogue: card states, purchases, videos.
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include "ShopFixture.h"
#include "game/characters/CharacterLiveAssetController.h"
#include "game/characters/HeroOutfit.h"
#include "game/shop/UIConfetti.h"
#include "game/widgets/BackStack.h"

using namespace game;

namespace {

// The values are catalogue ids and also index SkinUnlockProgress, so their order matters: kBlue is
// 1, and buying it changes entry 1 of the nine in the stored record.
enum Skin { kRed, kBlue, kStriker, kPirate, kChef, kAstronaut, kKnight, kHero, kDino };
// As with the skins, the position is the id; WeaponUnlockProgress holds one entry for each of
// these seven.
enum Weapon { kHand, kSword, kPistol, kBalloon, kWand, kHammer, kNet };

// A null reference counts as hidden, so a false result alone does not prove that the card has the
// part.
bool On(const engine::Ref<engine::GameObject>& part) {
    return part && part->activeSelf();
}

// A larger value is higher on the card. The part must have a RectTransform, because the result of
// the cast is used unchecked.
float PlaceOf(const engine::Ref<engine::GameObject>& part) {
    return dynamic_cast<engine::RectTransform*>(part->transform())->anchoredPosition().y;
}

class ShopScreen : public ShopFixture {
protected:
    // A first launch's record, changed by `edit` before the shop opens.
    void Open(const std::function<void(GameData&)>& edit = nullptr) {
        // The order matters: the root is made first, then the edit changes the saved record, and
        // the shop is built and shown last, so its first card states already come from the edited
        // record.
        MakeGameRoot();
        if (edit)
            edit(Saved());
        shop = MakeShop();
        ASSERT_NE(shop, nullptr);
        shop->Show();
        Frames(2);
    }
    ShopItem* SkinCard(int id) { return Card(*shop, ItemType::Skin, id); }
    ShopItem* WeaponCard(int id) { return Card(*shop, ItemType::Weapon, id); }
    // A shop without a confetti object counts as one whose confetti is not flying.
    bool ConfettiFlying() const { return shop->eConfetti && shop->eConfetti->IsPlaying(); }
    // Looked up from the mannequin's object on each call, so a test reads the figure's present
    // skin and slots and not a copy taken earlier.
    engine::Skeleton* Figure() const {
        return shop->manequine->gameObject()->GetComponentInParent<engine::SkeletonGraphic>()->skeleton();
    }
    Shop* shop = nullptr;
};

// The record puts the cards on both sides of their conditions: 450 coins lie between the prices
// 100 and 800, level 5 is one short of the hero's level 6, and the chef has one of his three
// videos behind him.
TEST_F(ShopScreen, EveryCardShowsWhatItsConditionAndTheProgressOffer) {
    Open([](GameData& d) {
        d.Coin = 450;
        d.LevelIndex = 5;
        d.SkinUnlockProgress[kChef] = 1;
    });
    // The edit above set the count in the record; this sets the same 1 in the catalogue's item.
    // Refresh then redraws the cards, which were first drawn when the shop opened.
    AssetController::Instance->UpdateSkinItemUC(kChef, 1, false); // one video watched before
    shop->Refresh();
    // The cost text is compared even where no purchase button shows, so each row needs one: the
    // pirate's "2" equals his videos left, and the knight's "10" is the level that unlocks him.
    // The chef's 300 is 150 for each of the two videos left.
    struct Case {
        ItemType type;
        int id;
        bool buy, video, use, select, unlockAt;
        const char* cost;
        const char* videosLeft; // nullptr: the counter is hidden
    } cases[] = {
        {ItemType::Skin, kRed, false, false, false, true, false, "1", nullptr},
        {ItemType::Skin, kBlue, true, false, false, false, false, "100", nullptr},
        {ItemType::Skin, kAstronaut, true, false, false, false, false, "800", nullptr},
        {ItemType::Skin, kChef, true, true, false, false, false, "300", "2"},
        {ItemType::Skin, kPirate, false, true, false, false, false, "2", "2"},
        {ItemType::Skin, kKnight, false, false, false, false, true, "10", nullptr},
        {ItemType::Skin, kHero, false, false, false, false, true, "1000", "5"},
        {ItemType::Weapon, kHand, false, false, false, true, false, "1", nullptr},
        {ItemType::Weapon, kHammer, false, false, false, false, true, "600", nullptr},
    };
    for (const Case& c : cases) {
        ShopItem* card = Card(*shop, c.type, c.id);
        ASSERT_NE(card, nullptr);
        // Adds the card's name to any failure below, since the rows share the same lines.
        SCOPED_TRACE(card->gameObject()->name());
        EXPECT_EQ(On(card->btnPurchase), c.buy);
        EXPECT_EQ(On(card->btnWatchAds), c.video);
        EXPECT_EQ(On(card->btnUse), c.use);
        EXPECT_EQ(On(card->select), c.select);
        EXPECT_EQ(card->txtUnlockAtLevel->gameObject()->activeSelf(), c.unlockAt);
        EXPECT_EQ(card->txtCost->text, c.cost);
        // The counter does not follow the video button: the hero shows "5" while his level still
        // hides the button.
        EXPECT_EQ(card->txtUC->gameObject()->activeSelf(), c.videosLeft != nullptr);
        if (c.videosLeft) {
            EXPECT_EQ(card->txtUC->text, c.videosLeft);
        }
        // The expected badge comes from the item itself and not from the table, so the card and
        // its data must agree.
        EXPECT_EQ(On(card->lockBadge), !card->Data()->IsUnlocked());
    }
    // The markup is part of the text. The two levels differ from the cost texts checked above only
    // for the hero, who costs 1000 but opens at level 6.
    EXPECT_EQ(SkinCard(kKnight)->txtUnlockAtLevel->text, "UNLOCK AT\n<size=60>Lv.10</size>");
    EXPECT_EQ(SkinCard(kHero)->txtUnlockAtLevel->text, "UNLOCK AT\n<size=60>Lv.6</size>");
    // Coins and videos both: the video button goes above; alone, it takes the lower place.
    EXPECT_GT(PlaceOf(SkinCard(kChef)->btnWatchAds), PlaceOf(SkinCard(kChef)->btnPurchase));
    // Compared exactly, because the lone video button must take over the purchase button's very
    // position.
    EXPECT_EQ(PlaceOf(SkinCard(kPirate)->btnWatchAds), PlaceOf(SkinCard(kChef)->btnPurchase));
    // 800 is above the 450 coins: dimmed and deaf; 100 is not.
    EXPECT_FLOAT_EQ(SkinCard(kAstronaut)->btnPurchaseCanvasGroup->alpha, ShopItem::kDimmedAlpha);
    EXPECT_FALSE(SkinCard(kAstronaut)->btnPurchaseCanvasGroup->interactable);
    EXPECT_FLOAT_EQ(SkinCard(kBlue)->btnPurchaseCanvasGroup->alpha, 1.0f);
    EXPECT_TRUE(SkinCard(kBlue)->btnPurchaseCanvasGroup->interactable);
}

// Level 10 is past the hero's 6 and exactly the knight's 10, so it also shows that reaching the
// level is enough.
TEST_F(ShopScreen, AtItsLevelAnItemTradesTheLabelForItsButtons) {
    Open([](GameData& d) { d.LevelIndex = 10; });
    EXPECT_FALSE(SkinCard(kHero)->txtUnlockAtLevel->gameObject()->activeSelf());
    EXPECT_TRUE(On(SkinCard(kHero)->btnWatchAds));
    EXPECT_TRUE(On(SkinCard(kHero)->btnPurchase));
    // The knight unlocks at level 10: no purchase, no video, only the use button.
    ShopItem* knight = SkinCard(kKnight);
    EXPECT_FALSE(On(knight->btnPurchase) || On(knight->btnWatchAds) || On(knight->lockBadge));
    EXPECT_TRUE(On(knight->btnUse));
    knight->OnUse();
    EXPECT_EQ(Saved().SkinID, kKnight);
    // The leading 0 is the red skin, owned from the first launch. Using the knight appends his id,
    // and a second use must not append it again.
    EXPECT_EQ(Saved().SkinIDs, (std::vector<int>{0, kKnight})); // used once, claimed once
    knight->OnUse();
    EXPECT_EQ(Saved().SkinIDs, (std::vector<int>{0, kKnight}));
}

// The price is 100, so this is the lowest balance that can pay, and it must end at 0 and not
// below.
TEST_F(ShopScreen, BuyingWithExactlyTheCoinsEquipsClaimsAndSavesIt) {
    Open([](GameData& d) { d.Coin = 100; });
    ShopItem* blue = SkinCard(kBlue);
    blue->OnPurchase();
    EXPECT_EQ(Saved().Coin, 0);
    EXPECT_EQ(Saved().SkinID, kBlue);
    EXPECT_TRUE(On(blue->select));
    EXPECT_FALSE(On(blue->btnPurchase));
    // The highlight moves to the new card. The red skin stays owned, so it gets the use button
    // back and no purchase button.
    EXPECT_FALSE(On(SkinCard(kRed)->select));
    EXPECT_TRUE(On(SkinCard(kRed)->btnUse));
    EXPECT_EQ(shop->CurrentSkinItem.get(), blue);
    EXPECT_TRUE(ConfettiFlying());
    EXPECT_EQ(Figure()->skin()->name(), "blue");
    // The whole text is compared, so a field added, renamed or moved in the record fails here.
    // Besides the coins and the worn skin, the purchase appends 1 to SkinIDs and raises the blue
    // skin's progress entry from 0 to 1.
    EXPECT_EQ(
        StoredRecord(),
        R"({"ChestKey":0,"Coin":0,"BestScore":0,"LevelCycleCount":0,"LevelIndex":1,"Levels":[1],"SkinID":1,)"
        R"("WeaponID":0,"LastUnlockItemByLevel":-1,"SkinIDs":[0,1],"SkinUnlockProgress":[0,1,0,0,0,0,0,0,0],)"
        R"("WeaponIDs":[0],"WeaponUnlockProgress":[0,0,0,0,0,0,0],"DecoItemInUseIDs":[],"DecoItemIDs":[],)"
        R"("ListLevelSpecialPlayed":[]})");
    Frames(70); // the panel's balance counts down to the new coins
    EXPECT_EQ(shop->txtCoin->text, "0");
}

// 99 coins are one short of the price of 100, the other side of the limit from the test above.
TEST_F(ShopScreen, TooFewCoinsChangeNothing) {
    Open([](GameData& d) { d.Coin = 99; });
    // Taken before the attempt, so the later comparison covers fields that the single checks do
    // not name.
    const std::string before = StoredRecord();
    engine::LogCapture log;
    SkinCard(kBlue)->OnPurchase();
    EXPECT_TRUE(log.HasError("Not enough coin"));
    EXPECT_EQ(StoredRecord(), before);
    EXPECT_EQ(Saved().Coin, 99);
    EXPECT_EQ(Saved().SkinID, kRed);
    EXPECT_EQ(Saved().SkinUnlockProgress[kBlue], 0);
    EXPECT_FALSE(SkinCard(kBlue)->Data()->IsUnlocked());
    EXPECT_FALSE(ConfettiFlying());
    // Read without running frames: with no coins spent there is no countdown to wait for.
    EXPECT_EQ(shop->txtCoin->text, "99");
}

// OnWatchAds is called directly as the reward for a finished video, while WatchAds asks for a
// video to be shown. The chef needs three rewards, so the loop covers the first two and the third
// is checked on its own.
TEST_F(ShopScreen, EachWatchedVideoIsOneStepAndTheLastUnlocksEquipsAndClaims) {
    Open();
    ShopItem* chef = SkinCard(kChef);
    EXPECT_EQ(chef->txtUC->text, "3");
    chef->WatchAds(); // no ad service: no video, so no reward
    EXPECT_EQ(chef->txtUC->text, "3");
    for (const char* left : {"2", "1"}) {
        chef->OnWatchAds();
        EXPECT_EQ(chef->txtUC->text, left);
        EXPECT_FALSE(chef->Data()->IsUnlocked());
        EXPECT_EQ(Saved().SkinID, kRed);
        EXPECT_FALSE(ConfettiFlying());
    }
    // Progress counts up while the label counts down: 2 watched of 3 leaves "1", and the price
    // falls from 300 with two left to 150 with one.
    EXPECT_EQ(Saved().SkinUnlockProgress[kChef], 2);
    EXPECT_EQ(chef->txtCost->text, "150"); // cheaper with each video
    chef->OnWatchAds();
    EXPECT_TRUE(chef->Data()->IsUnlocked());
    EXPECT_EQ(Saved().SkinID, kChef);
    EXPECT_EQ(Saved().SkinIDs, (std::vector<int>{0, kChef}));
    // The last reward also stores the full count, 3, next to the claimed id.
    EXPECT_EQ(Saved().SkinUnlockProgress[kChef], 3);
    EXPECT_TRUE(On(chef->select));
    EXPECT_TRUE(ConfettiFlying());
}

TEST_F(ShopScreen, OpeningShowsTheSkinTabWithBothListsBackAtTheStart) {
    Open();
    // Starts from the opposite state, with the other tab chosen and both lists at their far end,
    // so that the checks after reopening cannot pass by default.
    shop->OnTabSelect(0);
    // Lays the lists out first, because a normalized position depends on the sizes of the content
    // and the viewport.
    engine::Canvas::ForceUpdateCanvases();
    for (const auto& scroll : shop->scrolls)
        scroll->SetHorizontalNormalizedPosition(1);
    shop->Hide();
    Frames(10);
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    // Created after the first opening, so the message it finds must come from the second Show.
    engine::LogCapture log;
    shop->Show();
    EXPECT_TRUE(log.HasInfo("interstitial Shop"));
    for (int frame = 0; frame < 40; ++frame) {
        engine::Canvas::ForceUpdateCanvases(); // what drawing a frame does
        Frames(1);
    }
    // Index 1 is the skin tab; the tab that is not chosen is dimmed to half.
    EXPECT_FLOAT_EQ(shop->tabCanvasGroups[1]->alpha, 1.0f);
    EXPECT_FLOAT_EQ(shop->tabCanvasGroups[0]->alpha, 0.5f);
    EXPECT_TRUE(shop->tabContents[1]->activeSelf());
    EXPECT_FALSE(shop->tabContents[0]->activeSelf());
    // Both lists are checked, including the one on the hidden tab.
    for (const auto& scroll : shop->scrolls)
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_TRUE(shop->canvasGroup->blocksRaycasts);
    EXPECT_FLOAT_EQ(shop->canvasGroup->alpha, 1.0f);
    // The back key closes it like the game's other pop-ups.
    EXPECT_TRUE(BackStack::CloseTop());
    // Input is cut off at once, while the object itself is checked as inactive ten frames later.
    EXPECT_FALSE(shop->canvasGroup->blocksRaycasts);
    Frames(10);
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    EXPECT_FALSE(BackStack::Contains(shop));
}

TEST_F(ShopScreen, CoinPacksGrantTheirCoins) {
    // The last id names no pack and must add nothing. The running totals are 400, 1300, 2700, 4700
    // and again 4700.
    const std::pair<CoinPackID, int> packs[] = {{CoinPackID::smallpouch, 400},
                                                {CoinPackID::mediumpouch, 900},
                                                {CoinPackID::bigpouch, 1400},
                                                {CoinPackID::hugepouch, 2000},
                                                {static_cast<CoinPackID>(7), 0}};
    Open();
    int coins = 0;
    for (const auto& [pack, granted] : packs) {
        shop->OnCoinPackPurchaseSuccessful(pack);
        coins += granted;
        EXPECT_EQ(Saved().Coin, coins) << static_cast<int>(pack);
    }
    Frames(70);
    EXPECT_EQ(shop->txtCoin->text, std::to_string(coins));
    // The 4700 coins exceed the astronaut's 800, so his button has come alive without the test
    // calling Refresh.
    EXPECT_TRUE(On(SkinCard(kAstronaut)->btnPurchase));
    EXPECT_TRUE(SkinCard(kAstronaut)->btnPurchaseCanvasGroup->interactable);
}

// Trying on moves CurrentSkinItem and the figure only. The record, and the highlight that follows
// it, stay with the red skin.
TEST_F(ShopScreen, TheFigureTriesOnTheSelectedCardsWithoutChangingWhatIsEquipped) {
    Open();
    const std::string before = StoredRecord();
    SkinCard(kPirate)->OnSelect(); // locked: only tried on
    EXPECT_EQ(StoredRecord(), before);
    EXPECT_EQ(shop->CurrentSkinItem.get(), SkinCard(kPirate));
    EXPECT_TRUE(On(SkinCard(kRed)->select)); // the highlight stays on the equipped card
    EXPECT_FALSE(On(SkinCard(kPirate)->select));
    Frames(2);
    EXPECT_EQ(Figure()->skin()->name(), "pirate");
    EXPECT_EQ(Figure()->FindSlot("weapon")->attachmentName(), "water_pistol"); // the pirate's own
    // Once a weapon card is selected its weapon is shown, and it stays in the hand when the skin
    // changes afterwards.
    WeaponCard(kWand)->OnSelect();
    SkinCard(kChef)->OnSelect();
    Frames(2);
    EXPECT_EQ(Figure()->skin()->name(), "chef");
    EXPECT_EQ(Figure()->FindSlot("weapon")->attachmentName(), "magic_wand");
    EXPECT_EQ(Saved().WeaponID, kHand);
}

} // namespace
