/*
 * Checks the table of interface texts: loading a language from the JSON files of its folder,
 * falling back to English, reporting faulty files and filling placeholders. Load puts a language
 * into the shared table that Get reads, while Read returns the entries of one language and hands
 * its complaints back in a list. Because that table is shared by the whole process, the fixture
 * clears it after each test and writes its files to a folder of its own.
 */
#include "engine/core/LogCapture.h"
#include "engine/data/StringTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A strings folder of its own per test, with `en` and `zh` tables written file by file.
class StringTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() / ("strings_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
    }
    void TearDown() override {
        StringTable::Clear();
        fs::remove_all(folder_);
    }
    void Write(const std::string& relative, const std::string& json) {
        fs::create_directories((folder_ / relative).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a test loads it.
        std::ofstream(folder_ / relative) << json;
    }
    std::string folder() const { return folder_.string(); }

private:
    fs::path folder_;
};

TEST_F(StringTableTest, ALanguageIsEveryFileOfItsFolderAndFallsBackToEnglish) {
    Write("en/ui.json", R"({"ui.play": "Play", "ui.home": "Home"})");
    Write("en/levels_1_5.json", R"({"level.1.prompt": "Cheer the boy up!"})");
    Write("zh/ui.json", R"({"ui.play": "开始"})");
    Write("zh/levels_1_5.json", R"({"level.1.prompt": "让男孩开心起来！"})");

    LogCapture log;
    ASSERT_TRUE(StringTable::Load(folder(), "zh"));
    EXPECT_EQ(StringTable::Language(), "zh");
    EXPECT_EQ(StringTable::Get("ui.play"), "开始");
    EXPECT_EQ(StringTable::Get("level.1.prompt"), "让男孩开心起来！");
    EXPECT_TRUE(log.Errors().empty());

    // A missing entry shows the English text, reported once; a key no table has shows the
    // caller's own text, never the key.
    EXPECT_FALSE(StringTable::Has("ui.home"));
    EXPECT_EQ(StringTable::Get("ui.home"), "Home");
    // Asked twice on purpose: the text comes back both times, but the count below allows one
    // report.
    EXPECT_EQ(StringTable::Get("ui.home"), "Home");
    EXPECT_EQ(StringTable::Get("ui.nowhere", "Fallback"), "Fallback");
    EXPECT_EQ(log.Count(LogLevel::Error, "key 'ui.home' is missing; showing the 'en' text"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "key 'ui.nowhere' is in no table"), 1);
}

TEST_F(StringTableTest, EveryLoadIsANewRevisionAndReplacesTheLanguage) {
    Write("en/ui.json", R"({"ui.play": "Play"})");
    Write("zh/ui.json", R"({"ui.play": "开始"})");
    const unsigned before = StringTable::Revision();
    StringTable::Load(folder(), "zh");
    const unsigned zh = StringTable::Revision();
    StringTable::Load(folder(), "en");
    // Only a difference is asked for, not a step of one. Code that remembers a revision can tell
    // from it that the texts were loaded anew.
    EXPECT_NE(before, zh);
    EXPECT_NE(zh, StringTable::Revision());
    EXPECT_EQ(StringTable::Get("ui.play"), "Play");
}

TEST_F(StringTableTest, BadFilesAndTwiceDefinedKeysAreReportedWithTheFileAndTheKey) {
    Write("en/a.json", R"({"ui.play": "Play", "ui.count": 3})");
    Write("en/b.json", R"({"ui.play": "Go"})");
    Write("en/c.json", R"(["not", "a", "table"])");
    // Read appends to this list. Files are taken in name order, so the faults of a, b and c stand
    // at 0, 1 and 2.
    std::vector<std::string> errors;
    const StringTable::Entries en = StringTable::Read(folder(), "en", errors);
    // Has to stop the test on a wrong count, since the three entries are indexed below.
    ASSERT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
    EXPECT_NE(
        errors[0].find("a.json: field 'ui.count': expected a text string, found 3; the key is left out"),
        std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("b.json: field 'ui.play': defined twice, also in "), std::string::npos)
        << errors[1];
    // The message for a key defined twice names both files, so either can be corrected.
    EXPECT_NE(errors[1].find("a.json"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("c.json: expected a JSON object of key and text"), std::string::npos)
        << errors[2];
    EXPECT_EQ(en.at("ui.play"), "Play"); // the first file in name order keeps it
}

TEST_F(StringTableTest, ALanguageWithoutATableShowsTheFallback) {
    Write("en/ui.json", R"({"ui.play": "Play"})");
    LogCapture log;
    // Load returns false for a language without files but has loaded the English texts all the
    // same, as the Get below shows.
    EXPECT_FALSE(StringTable::Load(folder(), "fr"));
    EXPECT_TRUE(log.HasError("no texts for the language 'fr'"));
    EXPECT_EQ(StringTable::Get("ui.play"), "Play");
}

TEST(StringTableSubstitute, FillsNamedPlaceholders) {
    // Values are text already, so numbers are turned into strings by the caller. The cases below
    // cover a name used twice, doubled braces that become single ones, a name not in this list and
    // a brace that is never closed; the last two leave the text as it is.
    const StringTable::Args args{{"n", "12"}, {"coins", "25"}};
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Level {n}", "Level 12"},
        {"关卡 {n}", "关卡 12"},
        {"+{coins} coins, level {n}", "+25 coins, level 12"},
        {"{n}{n}", "1212"},
        {"{{n}} is literal", "{n} is literal"},
        {"{missing} stays", "{missing} stays"},
        {"an open { brace", "an open { brace"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringTable::Substitute(c.text, args), c.expected) << c.text;
    }
}

} // namespace
} // namespace engine
