// A label with a key shows the string table's text and follows the language.
#include "engine/core/Instantiate.h"
#include "engine/core/LogCapture.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/StringTable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawContext.h"

#include "UiTestSupport.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// Writes an English and a Chinese table with the same two keys into a temporary folder, so a test
// switches language by calling Load again. The process id in the folder's name keeps test
// processes that run side by side from sharing files.
class TextKeyTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        folder_ = fs::temp_directory_path() / ("text_keys_" + std::to_string(::getpid()));
        Write("en/ui.json", R"({"ui.play": "Play", "ui.level": "Level {n}"})");
        Write("zh/ui.json", R"({"ui.play": "开始", "ui.level": "关卡 {n}"})");
    }
    void TearDown() override {
        // The string table is static and outlives the fixture; without this,
        // WithoutATableTheDataTextStays could find a table left by an earlier test.
        StringTable::Clear();
        fs::remove_all(folder_);
        UiTest::TearDown();
    }
    void Write(const std::string& relative, const std::string& json) {
        fs::create_directories((folder_ / relative).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this line,
        // before Load reads it.
        std::ofstream(folder_ / relative) << json;
    }
    void Load(const char* language) { StringTable::Load(folder_.string(), language); }
    // A label as a scene file gives it, attached to the canvas.
    Text* Label(const std::string& fields) {
        // The fields are spliced in after a comma, so they must hold at least one JSON member and
        // no outer braces.
        auto result = SceneLoader::LoadText(
            R"({"root": {"name": "Label", "rect": {}, "components": [{"type": "Text", )" + fields + "}]}}",
            "Label.json");
        EXPECT_EQ(result.roots.size(), 1u);
        // Fetched before the move, while the root is still in the result; the canvas owns the
        // object from the next line on.
        auto* text = result.roots.front()->GetComponent<Text>();
        canvasRect_->AttachChild(std::move(result.roots.front()));
        return text;
    }
    static void Draw(Text* text) {
        UiDrawContext context;
        text->Draw(context);
    }
    fs::path folder_;
};

TEST_F(TextKeyTest, AKeyFromDataIsLookedUpWhenShownAndAgainWhenTheLanguageChanges) {
    Load("zh");
    Text* play = Label(R"("text": "Play", "key": "ui.play")");
    EXPECT_EQ(play->text, "开始");
    Load("en");
    EXPECT_EQ(play->text, "开始"); // not before it is drawn again
    Draw(play);
    EXPECT_EQ(play->text, "Play");
}

TEST_F(TextKeyTest, ATextMadeInCodeKeepsItsNumberAcrossLanguages) {
    Load("en");
    Text* level = Label(R"("text": "")");
    level->SetKey("ui.level", {{"n", "12"}});
    EXPECT_EQ(level->text, "Level 12");
    Load("zh");
    // Drawing looks the key up again and fills {n} with the number kept from SetKey, so 12 need
    // not be passed twice.
    Draw(level);
    EXPECT_EQ(level->text, "关卡 12");
}

TEST_F(TextKeyTest, ACopyOfALabelKeepsItsKeyAndItsNumbers) {
    Load("en");
    Text* level = Label(R"("text": "")");
    level->SetKey("ui.level", {{"n", "7"}});
    Text* copy = Instantiate(*level, canvasRect_);
    EXPECT_EQ(copy->text, "Level 7");
    Load("zh");
    // Only the copy is drawn, so it must hold a key and a number of its own.
    Draw(copy);
    EXPECT_EQ(copy->text, "关卡 7");
}

TEST_F(TextKeyTest, AKeyNoTableHasShowsTheTextOfTheData) {
    Load("zh");
    // Capture starts before the label is loaded, so the error is caught whether the load or the
    // draw reports it.
    LogCapture log;
    Text* label = Label(R"("text": "Well done!", "key": "ui.nowhere")");
    EXPECT_EQ(label->text, "Well done!");
    Load("en");
    Draw(label);
    EXPECT_EQ(label->text, "Well done!");
    EXPECT_TRUE(log.HasError("key 'ui.nowhere' is in no table"));
}

TEST_F(TextKeyTest, WithoutATableTheDataTextStays) {
    Text* label = Label(R"("text": "Play", "key": "ui.play")");
    Draw(label);
    EXPECT_EQ(label->text, "Play");
}

} // namespace
} // namespace engine::test
