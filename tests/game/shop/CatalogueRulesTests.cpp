// The unlock rules of the catalogue, on the game's own skins and weapons.
#include "engine/anim/SkeletonData.h"

#include "ShopFixture.h"
#include "game/characters/CharacterLiveAssetController.h"
#include "game/characters/HeldWeapon.h"
#include "game/characters/HeroOutfit.h"

#include <set>

using namespace game;

namespace {

// The values are catalogue IDs, used as keys into SkinItems and as positions in the saved progress
// lists, so their order must follow the catalogue. The enum is unscoped so that a name can be
// passed straight as an int.
enum Skin { kRed, kBlue, kStriker, kPirate, kChef, kAstronaut, kKnight, kHero, kDino };
enum Weapon { kHand, kSword, kPistol, kBalloon, kWand, kHammer, kNet };

class CatalogueRules : public ShopFixture {
protected:
    // MakeGameRoot has to run first, since it creates the controller that this reaches through
    // Instance.
    AssetController& Catalogue() { return *AssetController::Instance; }
    // Returns the live item, not a copy: progress set through the reference changes what the
    // catalogue reports afterwards.
    ShopItemData& SkinItem(int id) { return *Catalogue().SkinItems.at(id); }
    ShopItemData& WeaponItem(int id) { return *Catalogue().WeaponItems.at(id); }
};

TEST_F(CatalogueRules, EveryItemHasItsPictureAndAConditionTheGameAdvances) {
    MakeGameRoot();
    const AssetController& catalogue = Catalogue();
    ASSERT_GE(catalogue.ListSkinItemData.size(), 8u);
    ASSERT_GE(catalogue.ListWeaponItemData.size(), 6u);
    EXPECT_EQ(catalogue.ListSkinSprites.size(), catalogue.ListSkinItemData.size());
    EXPECT_EQ(catalogue.ListHeadsetSprites.size(), catalogue.ListWeaponItemData.size());
    // Sets drop duplicates, so the size checks after the loop ask for different prices and video
    // counts, not merely for several items.
    std::set<int> coinPrices, videoCounts;
    for (const auto* list : {&catalogue.ListSkinItemData, &catalogue.ListWeaponItemData}) {
        for (size_t i = 0; i < list->size(); ++i) {
            const ShopItemData& item = (*list)[i];
            EXPECT_EQ(item.ID, static_cast<int>(i)) << "IDs index the saved progress lists";
            EXPECT_TRUE(item.AvatarSprite) << item.ID << " " << item.AvatarSprite.path();
            EXPECT_TRUE(item.UnlockBy == UnlockConditions::Coin ||
                        item.UnlockBy == UnlockConditions::VideoReward ||
                        item.UnlockBy == UnlockConditions::Level)
                << item.ID;
            if (item.UnlockBy == UnlockConditions::Coin)
                coinPrices.insert(item.ValueInCoin);
            if (item.UnlockBy == UnlockConditions::VideoReward)
                videoCounts.insert(item.UCTotal);
            // Only totals above 1 are held to this rule. An item that opens at level 10, for
            // example, needs 10 in both fields, or its card would name a different level from the
            // one that unlocks it.
            if (item.UnlockBy == UnlockConditions::Level && item.UCTotal > 1) {
                EXPECT_EQ(item.LevelLimit, item.UCTotal)
                    << item.ID << ": the card names the level it unlocks at";
            }
        }
    }
    EXPECT_GE(coinPrices.size(), 3u);
    EXPECT_GE(videoCounts.size(), 2u);
    // A first launch owns the classic shirt and empty hands, and equips them.
    EXPECT_TRUE(SkinItem(0).IsUnlocked());
    EXPECT_TRUE(WeaponItem(0).IsUnlocked());
    // Starts at 1 because skin 0 is the one owned from the beginning.
    for (int id = 1; id < static_cast<int>(catalogue.ListSkinItemData.size()); ++id) {
        EXPECT_FALSE(SkinItem(id).IsUnlocked()) << id;
    }
}

TEST_F(CatalogueRules, TheSavedRecordIsReplayedAndProgressNeverGoesDown) {
    // Two videos of three towards the chef, one of three towards the wand, at level 12.
    MakeGameRoot(R"({"Coin":40,"LevelIndex":12,"SkinIDs":[0],"SkinUnlockProgress":[0,0,0,0,2],)"
                 R"("WeaponUnlockProgress":[0,0,0,0,1]})");
    // The saved lists stop at position 4, which is the chef among the skins and the wand among the
    // weapons; the later items have no stored progress at all.
    EXPECT_EQ(SkinItem(kChef).UCCurrent(), 2);
    EXPECT_EQ(WeaponItem(kWand).UCCurrent(), 1);
    EXPECT_FALSE(SkinItem(kChef).IsUnlocked());
    // Level items follow the saved level index: the knight (10) and the net (12) yes, the dino (15) not.
    EXPECT_TRUE(SkinItem(kKnight).IsUnlocked());
    // The net needs level 12 and the saved index is exactly 12, so the limit itself counts as
    // reached.
    EXPECT_TRUE(WeaponItem(kNet).IsUnlocked());
    EXPECT_FALSE(SkinItem(kDino).IsUnlocked());
    // The lists grew to the whole catalogue.
    EXPECT_EQ(Saved().SkinUnlockProgress, (std::vector<int>{0, 0, 0, 0, 2, 0, 0, 0, 0}));
    // Five stored entries are padded with zeros to nine skins and seven weapons. The places of the
    // knight and the net stay 0 although both are unlocked, so a zero here does not mean that a
    // level item is locked.
    EXPECT_EQ(Saved().WeaponUnlockProgress, (std::vector<int>{0, 0, 0, 0, 1, 0, 0}));

    // Both updates are lower than what is stored, 1 against 2 and 0 against 1, and must leave the
    // progress alone. The later update to 3 is higher; it completes the chef and reaches the
    // stored record.
    Catalogue().UpdateSkinItemUC(kChef, 1, true);
    Catalogue().UpdateWeaponItemUC(kWand, 0, true);
    EXPECT_EQ(SkinItem(kChef).UCCurrent(), 2);
    EXPECT_EQ(Saved().SkinUnlockProgress[kChef], 2);
    EXPECT_EQ(WeaponItem(kWand).UCCurrent(), 1);
    Catalogue().UpdateSkinItemUC(kChef, 3, true);
    EXPECT_TRUE(SkinItem(kChef).IsUnlocked());
    EXPECT_NE(StoredRecord().find(R"("SkinUnlockProgress":[0,0,0,0,3,0,0,0,0])"), std::string::npos)
        << StoredRecord();
}

TEST_F(CatalogueRules, ClaimsNeedAnUnlockedItem) {
    MakeGameRoot();
    Catalogue().ClaimSkinID(kAstronaut);
    Catalogue().ClaimWeaponID(kHammer);
    EXPECT_EQ(Saved().SkinIDs, (std::vector<int>{0}));
    EXPECT_TRUE(Saved().WeaponIDs.empty());
    // Unlocking comes first, as the same claim had no effect while the item was locked. The claim
    // then both adds the weapon to the owned list and equips it.
    Catalogue().UnlockWeapon(kHammer);
    Catalogue().ClaimWeaponID(kHammer);
    EXPECT_EQ(Saved().WeaponIDs, (std::vector<int>{kHammer}));
    EXPECT_EQ(Saved().WeaponID, kHammer);
}

TEST_F(CatalogueRules, APriceIsThePerUnitPriceOfWhatIsMissing) {
    MakeGameRoot();
    struct Case {
        ShopItemData* item;
        int watched;
        int price;
    } cases[] = {
        {&SkinItem(kBlue), 0, 100}, {&SkinItem(kAstronaut), 0, 800}, {&SkinItem(kChef), 0, 450},
        {&SkinItem(kChef), 2, 150}, {&SkinItem(kHero), 1, 800},      {&WeaponItem(kWand), 1, 200},
        {&SkinItem(kPirate), 0, 2}, {&WeaponItem(kSword), 0, 150},
    };
    // The chef costs 450 for three videos, or 150 each, so after two videos one is missing and the
    // price is 150. The wand with one of three watched lacks two units at 100 each, which gives
    // 200.
    for (const Case& c : cases) {
        // Progress is written to the shared item before its price is read, so the two chef rows
        // depend on this call and not on the state left by the row before.
        c.item->SetUCCurrent(c.watched);
        EXPECT_EQ(c.item->CoinPrice(), c.price)
            << "item " << c.item->ID << " after " << c.watched << " videos";
    }
}

TEST_F(CatalogueRules, TheComparerPutsUnlockedFirstThenTheLowerLevelThenTheFewerUnits) {
    // At level index 3 the hero (6) and the knight (10) are both still locked, so their comparison
    // is decided by the level and not by one being unlocked.
    MakeGameRoot(R"({"LevelIndex":3})");
    auto order = [](const ShopItemData& x, const ShopItemData& y) {
        return AssetController::ShopItemComparer(x, y);
    };
    EXPECT_EQ(order(SkinItem(kRed), SkinItem(kBlue)), -1);
    EXPECT_EQ(order(SkinItem(kBlue), SkinItem(kRed)), 1);
    EXPECT_EQ(order(SkinItem(kHero), SkinItem(kKnight)), -1); // level 6 before level 10
    EXPECT_EQ(order(SkinItem(kKnight), SkinItem(kHero)), 1);
    EXPECT_EQ(order(SkinItem(kPirate), SkinItem(kChef)), -1); // 2 videos before 3
    EXPECT_EQ(order(SkinItem(kChef), SkinItem(kPirate)), 1);
    EXPECT_EQ(order(SkinItem(kBlue), SkinItem(kStriker)), 1); // equal: never 0
    EXPECT_EQ(order(SkinItem(kStriker), SkinItem(kBlue)), 1);
    // Among unlocked items the first argument wins whichever way round they are passed, while
    // equal locked items give 1 both ways. Swapping the arguments therefore does not flip the sign
    // in a tie.
    EXPECT_EQ(order(WeaponItem(kHand), SkinItem(kRed)), -1); // two unlocked ones, both ways
    EXPECT_EQ(order(SkinItem(kRed), WeaponItem(kHand)), -1);
}

// Works on the authored catalogue and the prefab alone, so it needs no game root. The size checks
// tie the outfit's lists to the catalogue: an item added there needs a skin name or a weapon here
// too.
TEST_F(CatalogueRules, EverySkinAndWeaponIsDrawnOnTheBoy) {
    auto boy = engine::Resources::LoadAsset<engine::SkeletonData>("skeletons/boy");
    ASSERT_NE(boy, nullptr);
    auto outfit =
        engine::Resources::LoadAsset<engine::Prefab>(std::string("resources/") + HeroOutfit::kPrefab);
    ASSERT_NE(outfit, nullptr);
    const auto* looks = outfit->root().GetComponent<HeroOutfit>();
    ASSERT_NE(looks, nullptr);
    EXPECT_EQ(looks->skins.size(), Authored().ListSkinItemData.size());
    for (const std::string& skin : looks->skins) {
        EXPECT_NE(boy->FindSkin(skin), nullptr) << skin;
    }
    const auto* live = outfit->root().GetComponent<CharacterLiveAssetController>();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->weapons.size(), Authored().ListWeaponItemData.size());
    // Weapon attachments are looked up in the skeleton's default skin, not in the single outfits,
    // so that a weapon can be held whichever skin is worn.
    const engine::Skin* shared = boy->defaultSkin();
    const int hand = boy->FindSlotIndex("weapon");
    // Stops the test before a negative slot index could be used in the lookups below.
    ASSERT_GE(hand, 0);
    for (const auto& weapon : live->weapons) {
        ASSERT_TRUE(weapon);
        const auto* held = weapon->GetComponent<HeldWeapon>();
        ASSERT_NE(held, nullptr) << weapon->name();
        // An empty attachment name is valid and stands for bare hands; a name that is given must
        // exist in the weapon slot.
        EXPECT_TRUE(held->attachment.empty() || shared->GetAttachment(hand, held->attachment))
            << held->attachment;
    }
}

} // namespace
