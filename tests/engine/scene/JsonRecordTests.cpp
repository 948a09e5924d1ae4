/*
 * Writes a record to JSON text and reads it back through the same Reflect() method. Reading goes
 * by field name and changes only what the text holds, while writing follows the order of the
 * Field() calls. The tests pin the exact text, the handling of partial or unknown input, and that
 * rejected text leaves the record alone.
 */
#include "engine/data/JsonRecord.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The saved progress record's shape.
struct Progress {
    int ChestKey = 0, Coin = 0, BestScore = 0, LevelCycleCount = 0, LevelIndex = 0;
    std::vector<int> Levels;
    int SkinID = 0, WeaponID = 0, LastUnlockItemByLevel = 0;
    std::vector<int> SkinIDs, SkinUnlockProgress, WeaponIDs, WeaponUnlockProgress, DecoItemInUseIDs;
    std::vector<std::string> DecoItemIDs;
    std::vector<int> ListLevelSpecialPlayed;

    // The order of these calls is the order of keys in the output, so moving one breaks the byte
    // comparison with kFresh. The names are the keys in saved text: a renamed key would no longer
    // be found in older text, and its member would keep its default.
    void Reflect(FieldVisitor& v) {
        v.Field("ChestKey", ChestKey);
        v.Field("Coin", Coin);
        v.Field("BestScore", BestScore);
        v.Field("LevelCycleCount", LevelCycleCount);
        v.Field("LevelIndex", LevelIndex);
        v.Field("Levels", Levels);
        v.Field("SkinID", SkinID);
        v.Field("WeaponID", WeaponID);
        v.Field("LastUnlockItemByLevel", LastUnlockItemByLevel);
        v.Field("SkinIDs", SkinIDs);
        v.Field("SkinUnlockProgress", SkinUnlockProgress);
        v.Field("WeaponIDs", WeaponIDs);
        v.Field("WeaponUnlockProgress", WeaponUnlockProgress);
        v.Field("DecoItemInUseIDs", DecoItemInUseIDs);
        v.Field("DecoItemIDs", DecoItemIDs);
        v.Field("ListLevelSpecialPlayed", ListLevelSpecialPlayed);
    }
};

const char* kFresh =
    R"({"ChestKey":0,"Coin":0,"BestScore":0,"LevelCycleCount":0,"LevelIndex":1,"Levels":[1],"SkinID":0,)"
    R"("WeaponID":0,"LastUnlockItemByLevel":-1,"SkinIDs":[0],"SkinUnlockProgress":[0,0,0],"WeaponIDs":[],)"
    R"("WeaponUnlockProgress":[0,0],"DecoItemInUseIDs":[],"DecoItemIDs":[],"ListLevelSpecialPlayed":[]})";

TEST(JsonRecord, WritesTheFreshRecordByteForByte) {
    // Only values that differ from the defaults are set; the rest must still be written, as zeros
    // and empty arrays.
    Progress p;
    p.LevelIndex = 1;
    p.Levels = {1};
    p.LastUnlockItemByLevel = -1;
    p.SkinIDs = {0};
    p.SkinUnlockProgress = {0, 0, 0};
    p.WeaponUnlockProgress = {0, 0};
    EXPECT_EQ(JsonRecord::ToJson(p), kFresh);
}

TEST(JsonRecord, ReadsByNameInAnyOrderKeepingDefaultsAndIgnoringUnknowns) {
    Progress p;
    // The text below has no Coin, so 99 must survive the read. Extra is unknown and skipped, and
    // the escaped quote must come back as a plain one.
    p.Coin = 99;
    ASSERT_TRUE(
        JsonRecord::FromJson(R"({"Levels":[1,2],"Extra":{"x":1},"LevelIndex":3,"DecoItemIDs":["a\"b"]})", p));
    EXPECT_EQ(p.LevelIndex, 3);
    EXPECT_EQ(p.Levels, (std::vector<int>{1, 2}));
    EXPECT_EQ(p.Coin, 99);
    EXPECT_EQ(p.DecoItemIDs, (std::vector<std::string>{"a\"b"}));
    Progress back;
    // Comparing the two texts checks all the fields at once, as Progress has no equality operator.
    ASSERT_TRUE(JsonRecord::FromJson(JsonRecord::ToJson(p), back));
    EXPECT_EQ(JsonRecord::ToJson(back), JsonRecord::ToJson(p));
}

TEST(JsonRecord, RejectsTextThatIsNotAnObjectAndLeavesTheRecord) {
    Progress p;
    p.Coin = 5;
    std::string error;
    // Empty text, an object cut off in the middle of Coin, valid JSON whose root is an array, and
    // plain words. The second one already names Coin, so the 5 checked below shows that nothing is
    // written before the whole text is accepted.
    for (const char* bad : {"", "{\"Coin\":", "[1,2]", "garbage"}) {
        EXPECT_FALSE(JsonRecord::FromJson(bad, p, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(p.Coin, 5);
}

} // namespace
