// The shop played through the real scenes: coins won in levels buy a skin the hero then wears.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/Application.h"
#include "engine/data/PlayerPrefs.h"

#include "game/app/GameMain.h"
#include "game/characters/HeroOutfit.h"
#include "game/stage/LevelController.h"
#include "game/stage/SingleLevelController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace game;

namespace {

struct Seen {
    std::string level;
    std::string boySkin;   // the skeleton skin of the level's boy ("-" without one)
    std::string boyWeapon; // what his hand slot shows
    std::string gameData;
};

// Plays `script` from the data folder `name` (emptied first unless `keepData`) and reports the end.
Seen Play(const std::string& name, const std::string& script, bool keepData = false) {
    std::string dir = std::string(PLAY_TEST_OUTPUT) + "/" + name;
    if (!keepData)
        std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/script.txt") << script;
    // Interstitials never fill and videos fill at once, so nothing but the shop is on the screen.
    std::vector<std::string> args = {"game",       "--headless",
                                     "--assets",   GAME_ASSETS,
                                     "--data-dir", dir + "/data",
                                     "--script",   dir + "/script.txt",
                                     "--ads",      GAME_ASSETS "/../tests/shop/quiet.json"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    Seen seen{"", "-", "-", ""};
    int status = RunGame(static_cast<int>(argv.size()), argv.data(), [&seen](engine::Application&) {
        seen.gameData = engine::PlayerPrefs::GetString("com.zentho.game.gamedata");
        LevelController* levels = LevelController::Instance();
        if (!levels || !levels->Level)
            return;
        seen.level = levels->Level->name();
        for (auto* rig :
             levels->Level->gameObject()->GetComponentsInChildren<engine::SkeletonAnimation>(true)) {
            if (rig->player.skeletonData.path() == "skeletons/boy" && rig->skeleton()) {
                seen.boySkin = rig->skeleton()->skin() ? rig->skeleton()->skin()->name() : "";
                seen.boyWeapon = rig->skeleton()->FindSlot("weapon")->attachmentName();
            }
        }
    });
    EXPECT_EQ(status, 0) << name;
    return seen;
}

// Levels 1 to 5 won from a first launch, each left by the Next button (the rate-us dialog after
// level 3 is put off): 125 coins. Level 6 then
// offers a special level; its skip button comes after 3 s.
const std::string kFiveWins = R"(wait 6
wait 1.5
tap @Balloon
wait 6
tap @NextButton
wait 2.5
drag @Fish @CatTarget 0.6
wait 6
tap @NextButton
wait 2.5
pinch @Sun 60 400 0.6
wait 8
tap @NextButton
wait 1
tap @NotNowButton
wait 2.5
tap @AlarmClock
wait 0.3
tap @AlarmClock
wait 0.3
tap @AlarmClock
wait 6
tap @NextButton
wait 2.5
drag @CatFood 780 1380 0.8
wait 7
tap @NextButton
wait 4.5
tap @OfferSkip
wait 1
)";

TEST(ShopRoad, FiveWinsBuyTheBlueShirtThatTheBoyOfLevelSixWearsAfterARelaunchToo) {
    Seen bought = Play("blue", kFiveWins + "tap @ShopButton\nwait 0.5\ntap @SkinItem1Buy\nwait 1.5\n"
                                           "tap @ShopClose\nwait 1\n");
    EXPECT_EQ(bought.level, "Level_6");
    EXPECT_EQ(bought.boySkin, "blue");
    EXPECT_EQ(bought.boyWeapon, "");
    const std::string record =
        R"({"ChestKey":0,"Coin":25,"BestScore":0,"LevelCycleCount":0,"LevelIndex":6,"Levels":[1,1,2,3,4,5],)"
        R"("SkinID":1,"WeaponID":0,"LastUnlockItemByLevel":-1,"SkinIDs":[0,1],"SkinUnlockProgress":[0,1,0,0,0,0,0,0,0],)"
        R"("WeaponIDs":[0],"WeaponUnlockProgress":[0,0,0,0,0,0,0],"DecoItemInUseIDs":[],"DecoItemIDs":[],)"
        R"("ListLevelSpecialPlayed":[]})";
    EXPECT_EQ(bought.gameData, record);

    // Relaunched: the home screen; Play goes on with level 6, the boy still in blue.
    Seen again = Play("blue", "wait 6\nwait 1.5\ntap @PlayButton\nwait 2\n", true);
    EXPECT_EQ(again.level, "Level_6");
    EXPECT_EQ(again.boySkin, "blue");
    EXPECT_EQ(again.gameData, record);
}

TEST(ShopRoad, AWeaponWonByAVideoIsInTheBoysHandWhenTheShopCloses) {
    // In level 1, from the shop's weapon tab: the balloon dog takes one video (15 s).
    Seen seen = Play("balloon", R"(wait 6
wait 2
tap @ShopButton
wait 0.5
tap @ShopTabWeapons
wait 0.5
drag 900 1500 300 1500 0.5
wait 1
tap @WeaponItem3Video
wait 16
tap @AdClose
wait 1
tap @ShopClose
wait 1
)");
    EXPECT_EQ(seen.level, "Level_1");
    EXPECT_EQ(seen.boyWeapon, "balloon_dog");
    EXPECT_NE(seen.gameData.find(R"("WeaponID":3,)"), std::string::npos) << seen.gameData;
    EXPECT_NE(seen.gameData.find(R"("WeaponIDs":[0,3],"WeaponUnlockProgress":[0,0,0,1,0,0,0])"),
              std::string::npos)
        << seen.gameData;
}

} // namespace
