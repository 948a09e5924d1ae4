/*
 * Checks the shop catalogue: unlock progress, claiming, prices and the rule that a singleton
 * exists once. Calls go through AssetController, and the effects are read from the saved record in
 * DataController, so MakeRoot has to run before either is used. Loose ShopItemData objects test
 * the unlock and price rules without a catalogue entry.
 */
#include "GameFixture.h"

using namespace game;

namespace {

class Catalogue : public GameFixture {};

TEST_F(Catalogue, ProgressNeverGoesDownAndOutOfRangeIdsChangeNothing) {
    MakeRoot();
    AssetController* shop = AssetController::Instance;
    shop->UpdateSkinItemUC(1, 3, true);
    // Lower than the 3 just stored, so both the record and the shop item have to stay at 3.
    shop->UpdateSkinItemUC(1, 2, true);
    EXPECT_EQ(DataController::Instance->Data.SkinUnlockProgress[1], 3);
    EXPECT_EQ(shop->SkinItems.at(1)->ucCurrentCounter(), 3);
    shop->UpdateSkinItemUC(99, 5, true);
    shop->UpdateSkinItemUC(-1, 5, true);
    EXPECT_EQ(DataController::Instance->Data.SkinUnlockProgress.size(), 3u);
}

TEST_F(Catalogue, LevelItemsFollowTheLevelIndexAndTestingUnlocksAll) {
    auto* root = MakeRoot();
    ShopItemData item;
    item.UnlockBy = UnlockConditions::Level;
    item.UCTotal = 5;
    DataController::Instance->Data.LevelIndex = 4;
    EXPECT_FALSE(item.IsUnlocked());
    // Progress does not count for an item unlocked by level: only LevelIndex reaching UCTotal, 5
    // here, opens it.
    item.SetUCCurrent(100);
    EXPECT_FALSE(item.IsUnlocked());
    DataController::Instance->Data.LevelIndex = 5;
    EXPECT_TRUE(item.IsUnlocked());
    ShopItemData locked;
    EXPECT_FALSE(locked.IsUnlocked());
    root->GetComponent<GlobalController>()->ForTesting = true;
    EXPECT_TRUE(locked.IsUnlocked());
}

TEST_F(Catalogue, ClaimsPricesAndTheComparer) {
    MakeRoot();
    AssetController* shop = AssetController::Instance;
    // A claim does not unlock: the skin has to be unlocked first, and until then the list of owned
    // skins stays at 0.
    shop->ClaimSkinID(2); // locked
    EXPECT_EQ(DataController::Instance->Data.SkinIDs, (std::vector<int>{0}));
    shop->UnlockSkin(2);
    shop->ClaimSkinID(2);
    shop->ClaimSkinID(2);
    EXPECT_EQ(DataController::Instance->Data.SkinIDs, (std::vector<int>{0, 2, 2}));
    EXPECT_EQ(DataController::Instance->Data.SkinID, 2);

    ShopItemData video;
    video.UnlockBy = UnlockConditions::VideoReward;
    video.UCTotal = 3;
    video.ValueInCoin = 50;
    video.SetUCCurrent(1);
    // Two of the three steps are still missing, at 50 coins each, which makes 100.
    EXPECT_EQ(video.CoinPrice(), 100);
    video.ValueInCoin = 0;
    EXPECT_EQ(video.CoinPrice(), 3);

    ShopItemData a, b;
    a.SetUCCurrent(5);
    b.SetUCCurrent(5);
    EXPECT_EQ(AssetController::ShopItemComparer(a, b), -1);
    EXPECT_EQ(AssetController::ShopItemComparer(b, a), -1);
    ShopItemData c, d;
    c.UCTotal = d.UCTotal = 2;
    EXPECT_EQ(AssetController::ShopItemComparer(c, d), 1);
    ShopItemData deco;
    deco.Type = ItemType::Deco;
    // A Deco item must not touch the chosen skin, which stays at 2 from the claim above.
    shop->UnlockItem(deco);
    EXPECT_EQ(DataController::Instance->Data.SkinID, 2);
}

class Single : public Singleton<Single> {};

TEST_F(Catalogue, ASecondSingletonDestroysItsOwnObject) {
    auto* first = engine::GameObject::Create("First")->AddComponent<Single>();
    auto* secondObject = engine::GameObject::Create("Second");
    // The Ref turns false once its object is destroyed, so it can be asked after the frame, when
    // the raw pointer must no longer be used.
    engine::Ref<engine::GameObject> second = secondObject;
    secondObject->AddComponent<Single>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(Single::Instance(), first);
}

} // namespace
