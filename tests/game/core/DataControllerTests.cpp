/*
 * Checks what the game loads at launch from stored preferences and what it writes back. Most tests
 * follow one order: put keys into PlayerPrefs, call MakeRoot so that the controllers load them,
 * then read the loaded record, the global flags or the keys. Tests with several cases clear the
 * world before each one, because the values are read when the root is built. The last two tests
 * need no stored data and check date text and coin sums.
 */
#include "engine/core/LogCapture.h"
#include "engine/data/JsonRecord.h"

#include "GameFixture.h"
#include "game/core/Constants.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace game;
using engine::PlayerPrefs;

namespace {

class SaveData : public GameFixture {};

TEST_F(SaveData, FirstLaunchBuildsTheFreshRecordAndStoresOnlyTheMarkerAndTheDay) {
    MakeRoot();
    Frames(1);
    const GameData& d = DataController::Instance->Data;
    EXPECT_EQ(d.LevelIndex, 1);
    EXPECT_EQ(GlobalController::CurrentLevelIndex, 1);
    EXPECT_EQ(d.Levels, (std::vector<int>{1}));
    EXPECT_EQ(d.SkinIDs, (std::vector<int>{0}));
    EXPECT_TRUE(d.WeaponIDs.empty());
    EXPECT_EQ(d.LastUnlockItemByLevel, -1);
    // The default of 1 differs from the expected 0, so a marker that was never written would fail
    // here.
    EXPECT_EQ(PlayerPrefs::GetInt("Data163920210421", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("LastLogin"), "2026-12-23");
    // Launching does not store the record itself; that takes the explicit SaveData below.
    EXPECT_FALSE(PlayerPrefs::HasKey(DataController::dataName()));
    DataController::Instance->SaveData();
    // The key is spelled out instead of calling dataName(), because a changed key would lose the
    // records players already have. The text is compared as a whole, so adding, renaming or
    // reordering a member of the record shows up here.
    EXPECT_EQ(
        PlayerPrefs::GetString("com.zentho.game.gamedata"),
        R"({"ChestKey":0,"Coin":0,"BestScore":0,"LevelCycleCount":0,"LevelIndex":1,"Levels":[1],"SkinID":0,)"
        R"("WeaponID":0,"LastUnlockItemByLevel":-1,"SkinIDs":[0],"SkinUnlockProgress":[0,0,0],"WeaponIDs":[],)"
        R"("WeaponUnlockProgress":[0,0],"DecoItemInUseIDs":[],"DecoItemIDs":[],"ListLevelSpecialPlayed":[]})");
}

// The marker key is missing, so this counts as a first launch and the 500 coins are not taken
// over.
TEST_F(SaveData, AStoredRecordWithoutTheResetMarkerIsIgnored) {
    PlayerPrefs::SetString(DataController::dataName(), R"({"Coin":500,"LevelIndex":9})");
    MakeRoot();
    EXPECT_EQ(DataController::Instance->Data.Coin, 0);
}

TEST_F(SaveData, EmptyLevelsAreRebuiltFromTheLevelIndex) {
    // Index 5 means that levels 1 to 4 come before it. Index 1 has none before it and gives an
    // empty list, unlike the fresh record, which starts with level 1 in it.
    struct Case {
        int levelIndex;
        std::vector<int> levels;
    } cases[] = {{5, {1, 2, 3, 4}}, {1, {}}, {0, {}}};
    for (const auto& c : cases) {
        world.Clear();
        PlayerPrefs::SetInt("Data163920210421", 0);
        PlayerPrefs::SetString(DataController::dataName(),
                               R"({"LevelIndex":)" + std::to_string(c.levelIndex) + R"(,"Levels":[]})");
        MakeRoot();
        EXPECT_EQ(DataController::Instance->Data.Levels, c.levels) << c.levelIndex;
    }
}

TEST_F(SaveData, ProgressListsArePaddedToTheCatalogueAndReplayedIntoIt) {
    PlayerPrefs::SetInt("Data163920210421", 0);
    PlayerPrefs::SetString(DataController::dataName(),
                           R"({"LevelIndex":2,"SkinUnlockProgress":[3],"WeaponUnlockProgress":[1,2,2,2]})");
    // Builds a catalogue of three skins and two weapons. One stored skin value is padded to 3, 0,
    // 0, while four weapon values stay four although only two items can use them.
    MakeRoot(3, 2);
    const GameData& d = DataController::Instance->Data;
    EXPECT_EQ(d.SkinUnlockProgress, (std::vector<int>{3, 0, 0}));
    EXPECT_EQ(d.WeaponUnlockProgress, (std::vector<int>{1, 2, 2, 2})); // a longer list stays longer
    // The stored 3 is enough to unlock skin 0, which shows that progress reaches the items and not
    // just the record.
    EXPECT_TRUE(AssetController::Instance->SkinItems.at(0)->IsUnlocked());
    EXPECT_EQ(AssetController::Instance->WeaponItems.at(1)->UCCurrent(), 2);
}

TEST_F(SaveData, DailyOpening) {
    // The login day runs from 0 to 6 and moves on by one when the stored date lies before today,
    // so 6 becomes 0 and -1 becomes 0. On the same day or with a later stored date, both keys stay
    // as they are.
    struct Case {
        const char* name;
        std::string lastLogin;
        int loginDay;
        bool shown;
        int loginDayAfter;
        std::string lastLoginAfter;
    } cases[] = {
        {"same day", "2026-12-23", 3, true, 3, "2026-12-23"},
        {"later day wraps 6 to 0", "2026-12-20", 6, false, 0, "2026-12-23"},
        {"first advance from -1", "2026-11-01", -1, false, 0, "2026-12-23"},
        {"a future date counts as today", "2027-02-01", 2, true, 2, "2027-02-01"},
    };
    for (const auto& c : cases) {
        world.Clear();
        // Wipes the keys as well as the world, because the previous case has already stored its
        // own date and day.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("LastLogin", c.lastLogin);
        PlayerPrefs::SetInt("LoginDay", c.loginDay);
        MakeRoot();
        EXPECT_EQ(GlobalController::IsDailyShown, c.shown) << c.name;
        // The default of -9 matches no case, so a missing key cannot pass as a right answer.
        EXPECT_EQ(PlayerPrefs::GetInt("LoginDay", -9), c.loginDayAfter) << c.name;
        EXPECT_EQ(PlayerPrefs::GetString("LastLogin"), c.lastLoginAfter) << c.name;
        EXPECT_EQ(GlobalController::LoginDay, c.loginDay) << c.name; // in memory until the next launch
    }
}

TEST_F(SaveData, OnlyOneReadsAsOnForEveryFlag) {
    // A stored 2 tells a test for exactly 1 from a test for anything but 0; with the latter all
    // six flags would read as on.
    for (const char* key : {"RateUs", "TutDone", "IsHapticOn", "IsSoundOn", "IsMusicOn", "IsBgmOn"}) {
        PlayerPrefs::SetInt(key, 2);
    }
    MakeRoot();
    EXPECT_FALSE(GlobalController::IsRated);
    EXPECT_FALSE(GlobalController::IsTutDone);
    EXPECT_FALSE(GlobalController::IsHapticOn);
    EXPECT_FALSE(GlobalController::IsSoundOn);
    EXPECT_FALSE(GlobalController::IsMusicOn);
    EXPECT_FALSE(GlobalController::IsBgmOn);
}

// A record that cannot be read as it stands: each is kept in its own numbered backup file (none
// replaces an earlier one), logged, and the player is to be told; the readable members stay.
TEST_F(SaveData, UnreadableOrMistypedRecordsAreKeptInNumberedBackupsAndThePlayerIsTold) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's directory, and clearing
    // it first makes the backup numbers start at 1.
    fs::path dir = fs::temp_directory_path() / ("data-controller-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // This test needs preferences kept on disk, since it reads the backup files directly.
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    // Each case gives the text, the two members expected after loading and part of the logged
    // error. A text that is not JSON gives the fresh values, a mistyped member falls back alone,
    // and a number too large for int stops at INT_MAX.
    struct Case {
        std::string text;
        int coin;
        int levelIndex;
        const char* error;
    } cases[] = {
        {"{\"Coin\":12,", 0, 1, "could not be read (not JSON)"},
        {R"({"Coin":"many","LevelIndex":7})", 0, 7,
         "could not be read in full (field 'Coin': expected an integer"},
        {R"({"Coin":1e20,"LevelIndex":3})", INT_MAX, 3, "field 'Coin': 1e+20 is outside the integer range"},
        {R"({"Coin":5,"Levels":"all","LevelIndex":4})", 5, 4, "field 'Levels': expected a list"},
        {R"({"Coin":5,"LevelIndex":2000000000})", 5, Constants::MaxLevel,
         "'LevelIndex': 2000000000 is beyond"},
    };
    int n = 0;
    for (const auto& c : cases) {
        world.Clear();
        PlayerPrefs::SetInt("Data163920210421", 0);
        PlayerPrefs::SetString(DataController::dataName(), c.text);
        // Created before MakeRoot so that it catches what is logged while the record loads.
        engine::LogCapture log;
        MakeRoot();
        Frames(1);
        const GameData& d = DataController::Instance->Data;
        EXPECT_EQ(d.Coin, c.coin) << c.text;
        EXPECT_EQ(d.LevelIndex, c.levelIndex) << c.text;
        // The list is rebuilt from the level index, so the index has to be limited first;
        // 2000000000 would otherwise ask for a list of nearly that length.
        EXPECT_LE(d.Levels.size(), static_cast<size_t>(Constants::MaxLevel));
        EXPECT_TRUE(log.HasError(c.error)) << c.text << ": " << (log.Errors().empty() ? "" : log.Errors()[0]);
        if (std::string(c.error).find("beyond") != std::string::npos) {
            continue; // clamped after reading: the stored text itself was readable
        }
        // Counts only the records that are backed up, so after four of them the files end in 1 to
        // 4.
        ++n;
        fs::path kept = dir / ("com.zentho.game.gamedata.unreadable-" + std::to_string(n) + ".txt");
        // Opened as binary so that the bytes compare exactly with the stored text, without any
        // newline conversion.
        std::ifstream in(kept, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, c.text) << kept;
        EXPECT_EQ(DataController::Instance->pendingNotice(), DataController::Notice::Unreadable) << c.text;
    }
    // Closed before the directory under it is removed.
    PlayerPrefs::Close();
    fs::remove_all(dir);
}

TEST_F(SaveData, DateTextRoundTrips) {
    for (int day : {0, 20810, 30000}) {
        EXPECT_EQ(DataController::ParseDate(DataController::DateText(day)), day);
    }
    // Text in another format gives -1, and so does a well-formed date that the calendar does not
    // have, such as 30 February.
    EXPECT_EQ(DataController::ParseDate("23/12/2026"), -1);
    EXPECT_EQ(DataController::ParseDate("2026-02-30"), -1);
}

} // namespace

namespace {

// A stored count near the end of int plus a win's earning, or a purchase from a count near its
// start, stops at the end instead of wrapping round to the other sign.
TEST(GameDataCoins, SumsStopAtTheEndsOfInt) {
    // INT_MAX - 10 plus 50 would pass the end by 40, and INT_MIN + 5 minus 100 by 95. Signed
    // overflow is undefined in C++, so AddCoin cannot simply add in int and look at the sign
    // afterwards. The last two cases show that ordinary sums are exact.
    struct Case {
        int coin, amount, expected;
    } cases[] = {{INT_MAX - 10, 50, INT_MAX},
                 {INT_MAX, INT_MAX, INT_MAX},
                 {INT_MIN + 5, -100, INT_MIN},
                 {100, -30, 70},
                 {0, 25, 25}};
    for (const auto& c : cases) {
        GameData d;
        d.Coin = c.coin;
        d.AddCoin(c.amount);
        EXPECT_EQ(d.Coin, c.expected) << c.coin << " + " << c.amount;
    }
}

} // namespace
