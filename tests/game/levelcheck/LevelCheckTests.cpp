// The level check: every template of the main, special and demo levels, loaded as the game loads
// it, must hold nothing a player would trip over (docs/levels.md, "The level check").
#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/FontChain.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

#include "game/app/GameComponents.h"
#include "tests/game/levelcheck/LevelCheck.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace game::test {
namespace {

// Tries the level check on small templates written inline, then applies it to the shipped
// templates and scenes. The fixture loads what the suites share (component types, asset root,
// fonts, cutter mask, string tables) before a suite's first test, and the checks depend on it. For
// the rules, string helpers put JSON together, which is loaded with the log captured and checked
// against a small set of tables of its own. The shipped templates become one parameterised test
// per file found on disk. The last tests check the scenes' canvases and that the inputs were found
// at all.
const char* const kTemplateFolders[] = {"StageLevel", "SpecialLevel", "Demo"};

// "StageLevel/Level_1", ... : every template the check reads, in a stable order.
std::vector<std::string> Templates() {
    std::vector<std::string> out;
    for (const char* folder : kTemplateFolders) {
        // The path comes from GAME_ASSETS and not through engine::Assets, because gtest asks for
        // the parameters before any suite's set-up has called SetRoot. A folder that does not
        // exist makes directory_iterator throw.
        const std::filesystem::path dir = std::filesystem::path(GAME_ASSETS) / "resources" / folder;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() == ".json") {
                out.push_back(std::string(folder) + "/" + entry.path().stem().string());
            }
        }
    }
    // directory_iterator gives its entries in no set order, so the sort is what fixes the order of
    // the tests. It compares text, so Level_10 comes before Level_2.
    std::sort(out.begin(), out.end());
    return out;
}

// The sprite cutter's layer mask, read from the game scene (its LinecastCutterBehaviour); 0 when
// the scene has none.
int CutLayers() {
    std::ifstream in(std::string(GAME_ASSETS) + "/scenes/Game.json");
    // With exceptions turned off, a scene that cannot be read or parsed gives a discarded value.
    // That is neither an object nor structured, so the walk ends at once and the mask stays 0.
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    int mask = 0;
    // A std::function captured by reference, since a lambda cannot call itself by name. It goes
    // down into arrays and objects alike, so it does not matter how deep the component lies; if
    // several match, the last one visited sets the mask.
    std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& j) {
        if (j.is_object() && j.value("type", "") == "LinecastCutterBehaviour") {
            mask = j.value("layerMask", 0);
        }
        if (j.is_structured()) {
            for (const auto& child : j)
                find(child);
        }
    };
    find(scene);
    return mask;
}

class LevelCheckTest : public ::testing::Test {
protected:
    // gtest calls this once for each suite built on the fixture (the rules, the templates, the
    // plain tests), so registering and loading are repeated within one process and must stand
    // that.
    static void SetUpTestSuite() {
        engine::SceneLoader::RegisterPrefabLoader();
        engine::RegisterAudioComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        engine::RegisterAnimComponents();
        RegisterGameComponents();
        engine::Assets::SetRoot(GAME_ASSETS);
        fonts = new engine::FontChain();
        cutLayers = CutLayers();
        // One list is handed to both reads; comparing it with an empty list prints whatever they
        // reported.
        std::vector<std::string> errors;
        for (const char* language : {"en", "zh"}) {
            tables[language] =
                engine::StringTable::Read(std::string(GAME_ASSETS) + "/strings", language, errors);
        }
        EXPECT_EQ(errors, std::vector<std::string>{});
    }
    // The suites run one after another and share this pointer: it is cleared here, and the next
    // suite's set-up makes a new chain.
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
    }
    // The check keeps a reference to the shared font chain, so it must not outlive the suite. The
    // tables are taken by value, so each call copies them.
    LevelCheck Check() const { return LevelCheck(cutLayers, *fonts, tables); }

    // Static, because gtest makes a new fixture object for each test while these are loaded once
    // per suite.
    static inline engine::FontChain* fonts = nullptr;
    static inline int cutLayers = 0;
    static inline LevelCheck::Tables tables;
    engine::World world;
};

// A template with the given children under its root, checked as loaded from text.
class LevelCheckRules : public LevelCheckTest {
protected:
    // `children` becomes the inside of a JSON array, so a caller with several objects joins them
    // with commas. The root's name gives the findings their "Level/..." paths. Texts are measured
    // with kTables and not the shipped tables, so rewording a real prompt cannot change these
    // results.
    std::vector<std::string> Findings(const std::string& children) {
        const std::string text = R"({"root": {"name": "Level", "children": [)" + children + "]}}";
        // The capture has to start before the load, because the loader reports its errors through
        // the log.
        engine::LogCapture log;
        auto result = engine::SceneLoader::LoadText(text, "Level.json");
        // Copied before the check runs, so that only what the loading logged is passed on as
        // loader errors.
        const std::vector<std::string> errors = log.Errors();
        // The empty list returned here would look like "no findings" and satisfy the test that
        // expects none, so the failure is recorded on the spot.
        if (result.roots.empty()) {
            ADD_FAILURE() << "the test template does not load";
            return {};
        }
        return LevelCheck(cutLayers, *fonts, kTables).CheckTree("Test/Level", *result.roots.front(), errors);
    }
    // A few texts in both languages, and one the Chinese table lacks.
    inline static const LevelCheck::Tables kTables{
        {"en",
         {{"test.prompt", "Cheer the boy up!"},
          {"test.long", "Draw ONE long straight line through all of the little stars twice!"},
          {"test.english_only", "Feed the cat!"},
          {"test.wide_in_chinese", "Stop!"}}},
        {"zh",
         {{"test.prompt", "让男孩开心起来！"},
          {"test.long", "画一条直线！"},
          {"test.wide_in_chinese",
           "请你一笔画出一条又长又直的线，穿过所有的小星星两次，然后再画一条线穿过所有的月亮三次！"}}},
    };
};

// The path of a tutorial hand, from (0, 0) down by 0.3; `hand` is where the hand starts.
std::string HandOn(const std::string& hand, const std::string& points = "[[0, 0, 0], [0, -0.3, 0]]") {
    // Both arguments go in as raw JSON arrays, and the hand finds its path through the id "path".
    // A hand at [0.4, 0, 0] is 0.4 from the first point, well over the minDistance of 0.05; one at
    // [0, 0, 0] already stands on it.
    return R"({"name": "Path", "id": "path", "components": [{"type": "LineRenderer", "enabled": false, "positions": )" +
           points + R"(}]}, {"name": "Hand", "transform": {"position": )" + hand +
           R"(}, "components": [{"type": "Tutorial", "minDistance": 0.05, "lineRenderer": "#path"}]})";
}

// An object at a world point with a 1 x 1 box collider and the given extra components.
std::string Piece(const std::string& name, const std::string& at, const std::string& components,
                  const std::string& extra = "") {
    // `components` follows the collider in its array, so it must begin with a comma; `extra`
    // stands before the transform, so it must end with one. A world unit is 192 design px with the
    // origin at the screen's centre: a piece at y 4.5 has its centre at 960 - 864 = 96 and spans y
    // 0..192.
    return R"({"name": ")" + name + R"(", )" + extra + R"("transform": {"position": )" + at +
           R"(}, "components": [{"type": "BoxCollider2D", "size": [1, 1]})" + components + "]}";
}

// The box is as wide as the screen less 80 px, so 1000 px, and 140 px high, with its top edge 220
// px down, where the top bar ends. An empty key leaves the field out instead of writing an empty
// one.
std::string Prompt(const std::string& text, const std::string& key = "test.prompt") {
    return R"({"name": "LevelCanvas", "rect": {}, "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay"},
              {"type": "CanvasScaler", "referenceResolution": [1080, 1920]}], "children": [
              {"name": "Prompt", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
               "sizeDelta": [-80, 140], "anchoredPosition": [0, -220]},
               "components": [{"type": "Text", "text": ")" +
           text + (key.empty() ? std::string() : R"(", "key": ")" + key) +
           R"(", "fontSize": 60, "fontStyle": "Bold"}]}]})";
}

// A prompt (id "prompt") and a piece of the screen dragged out of it, kept above the screen.
std::string WordPiece(const std::string& prompt, const std::string& fields) {
    // The canvas keeps the default key, whose English table text is not `prompt`. The case of the
    // missing word expects the finding to quote `prompt`, the text in the data.
    std::string canvas = Prompt(prompt);
    // Gives the prompt the id that "#prompt" refers to. The searched text must match the spelling
    // in Prompt(); if it is not found, insert throws out_of_range.
    canvas.insert(canvas.find(R"("name": "Prompt")"), R"("id": "prompt", )");
    // Two sibling objects, joined for the children array. At y 6 the piece's centre is at 960 -
    // 1152 = -192 px, wholly above the screen, yet the tests expect no finding about its position.
    return canvas + "," +
           Piece("Word", "[0, 6, 0]", R"(, {"type": "DragObject"}, {"type": "ScreenPiece", )" + fields + "}");
}

TEST_F(LevelCheckRules, EachFaultIsNamedWithTheTemplateTheObjectAndTheField) {
    // Each row must set off exactly one finding: a second one fails the row just as a missing one
    // does, so the rest of its template has to be faultless.
    struct Case {
        const char* fault;
        std::string children;
        const char* finding; // a fragment of the one finding expected
    };
    const std::string tap = R"(, {"type": "TypePlay", "typesPlay": "Tap"})";
    // The bottom band starts at 1920 - 260 = 1660, so Fish, spanning 1632..1824, reaches into it.
    // Sock's centre is at 540 + 499 = 1039, so its box ends at 1135, past the edge at 1080. Rope's
    // row depends on the game scene's cutter mask including layer 8. Cat counts as a target
    // because the Fish it waits for has a DragObject.
    const Case cases[] = {
        {"a hand on its first point", HandOn("[0, 0, 0]"),
         "Test/Level: object 'Level/Hand' (Tutorial, field 'lineRenderer'): the hand starts on its path's "
         "first point"},
        {"a path of one point", HandOn("[0.4, 0, 0]", "[[0, 0, 0]]"), "the path 'Level/Path' has 1 point(s)"},
        {"a reference that does not resolve",
         R"({"name": "Lamp", "components": [{"type": "TapOnObject", "lstEnable": ["#nowhere"]}]})",
         "Test/Level: the loader reported: Level.json: object 'Lamp'"},
        {"a tap piece under the top bar", Piece("Sun", "[0, 4.5, 0]", tap),
         "object 'Level/Sun' (field 'position'): a tap piece (TypePlay Tap); its collider spans x 444..636, "
         "y 0..192 design "
         "px: under the top bar"},
        {"a dragged piece in the bottom band", Piece("Fish", "[0, -4.0, 0]", R"(, {"type": "DragObject"})"),
         "object 'Level/Fish' (field 'position'): a dragged piece; its collider spans x 444..636, y "
         "1632..1824 design px: "
         "in the bottom band of the in-game buttons"},
        {"a wrong choice past the right edge", Piece("Sock", "[2.6, 0, 0]", R"(, {"type": "FailChoice"})"),
         "'Level/Sock' (field 'position'): a piece that answers a tap; its collider spans x 943..1135"},
        {"a cut target under the top bar", Piece("Rope", "[0, 4.5, 0]", "", R"("layer": 8, )"),
         "'Level/Rope' (field 'position'): a cut target (on the cutter's layer)"},
        {"a drop target of a carried piece in the bottom band",
         Piece("Cat", "[0, -4.2, 0]",
               R"(, {"type": "TypePlay", "typesPlay": "Dragging", "nameCollision": "Fish"})") +
             "," + Piece("Fish", "[0, 0, 0]", R"(, {"type": "DragObject"})"),
         "'Level/Cat' (field 'position'): the drop target of the carried 'Fish' (TypePlay Dragging)"},
        {"a prompt that overflows its box",
         Prompt("Draw ONE long straight line through all of the little stars twice!", "test.long"),
         "object 'Level/LevelCanvas/Prompt' (Text, field 'key', en): \"Draw ONE long straight line"},
        {"a prompt that overflows its box in Chinese only", Prompt("Stop!", "test.wide_in_chinese"),
         "object 'Level/LevelCanvas/Prompt' (Text, field 'key', zh): \"请你一笔画出"},
        {"a prompt without a key", Prompt("Cheer the boy up!", ""),
         "object 'Level/LevelCanvas/Prompt' (Text, field 'key'): \"Cheer the boy up!\" has no key of the "
         "string tables"},
        {"a key the Chinese table lacks", Prompt("Feed the cat!", "test.english_only"),
         "(Text, field 'key'): 'test.english_only' is missing from the zh table (assets/strings/zh); the "
         "English text "
         "shows"},
        {"a screen piece whose word is not in its text",
         WordPiece("Give the snowman a nose!", R"("text": "#prompt", "word": "hat")"),
         "object 'Level/Word' (ScreenPiece, field 'word'): \"hat\" is not in the text \"Give the snowman a "
         "nose!\""},
        {"a screen piece with no part of the screen",
         WordPiece("Give the snowman a nose!", R"("word": "nose")"),
         "object 'Level/Word' (ScreenPiece, field 'screenObject'): neither a text nor a screen object"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> findings = Findings(c.children);
        // Fatal because findings[0] is read next, so the first row with a wrong count ends the
        // test.
        ASSERT_EQ(findings.size(), 1u) << c.fault << ":\n" << ::testing::PrintToString(findings);
        EXPECT_NE(findings[0].find(c.finding), std::string::npos) << c.fault << ":\n" << findings[0];
    }
}

// Near misses that must give an empty list. Floor and Ceiling lie in the bands but carry nothing
// that answers a touch, and Counter waits for an Egg that has no DragObject. A rule that grows too
// strict fails here.
TEST_F(LevelCheckRules, WhatAPlayerNeverTouchesOrCanReachMakesNoNoise) {
    const std::string children[] = {
        HandOn("[0.4, 0, 0]"),                                           // a hand that walks to its path
        Piece("Floor", "[0, -4.8, 0]", ""),                              // a floor under the buttons
        Piece("Ceiling", "[0, 4.8, 0]", R"(, {"type": "Rigidbody2D"})"), // a body nobody touches
        // A trigger at the bottom that only a falling egg reaches.
        Piece("Counter", "[0, -4.2, 0]",
              R"(, {"type": "TypePlay", "typesPlay": "Dragging", "nameCollision": "Egg"})") +
            "," + Piece("Egg", "[0, 2, 0]", R"(, {"type": "Rigidbody2D"})"),
        Piece("Balloon", "[0, 0, 0]", R"(, {"type": "TypePlay", "typesPlay": "Tap"})"), // in the play area
        Prompt("Cheer the boy up!"),
        // A word of the prompt and the level label: placed on the screen when play starts.
        WordPiece("Give the snowman a nose!", R"("text": "#prompt", "word": "nose")"),
        WordPiece("Give the snowman a nose!", R"("screenObject": "LevelLabel", "word": "24")"),
        Prompt("3 + 4 = ?", ""), // numbers and signs need no key
    };
    for (const std::string& c : children) {
        EXPECT_EQ(Findings(c), std::vector<std::string>{}) << c;
    }
}

// One test per template, named after it ("StageLevel_Level_1").
class LevelTemplate : public LevelCheckTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(LevelTemplate, HoldsNothingAPlayerWouldTripOver) {
    // Each finding is a failure of its own, so one run lists all that the check found in a
    // template. The list is returned by value and so outlives the temporary check that made it.
    for (const std::string& finding : Check().CheckTemplate(GetParam())) {
        ADD_FAILURE() << finding;
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, LevelTemplate, ::testing::ValuesIn(Templates()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // gtest allows only letters, digits and underscores in a parameter's
                             // name and wants each name to be unique. The slash is replaced and
                             // the folder kept in front; a file name with a hyphen or a space
                             // would need replacing too.
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

// The screens of the two scenes (their dialogs, shop and selectors come in through prefabs) hold
// their texts in both languages.
TEST_F(LevelCheckTest, TheScreensOfTheScenesFitTheirTextsInBothLanguages) {
    for (const char* scene : {"Game", "Splash"}) {
        std::ifstream in(std::string(GAME_ASSETS) + "/scenes/" + scene + ".json");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        engine::LogCapture log;
        auto result = engine::SceneLoader::LoadText(text, std::string(scene) + ".json");
        ASSERT_FALSE(result.roots.empty()) << scene;
        int canvases = 0;
        for (const auto& root : result.roots) {
            // CheckTexts expects a canvas, so roots with a plain transform are passed over. The
            // count below fails the test if no root qualifies, since the loop would then check
            // nothing.
            if (!dynamic_cast<const engine::RectTransform*>(root->transform()))
                continue;
            ++canvases;
            for (const std::string& finding : Check().CheckTexts(scene, *root)) {
                ADD_FAILURE() << finding;
            }
        }
        EXPECT_GT(canvases, 0) << scene;
    }
}

TEST_F(LevelCheckTest, ReadsTheMainSpecialAndDemoTemplatesAndTheCuttersLayers) {
    const std::vector<std::string> all = Templates();
    // A sample from each folder: a folder that yielded no templates would produce no tests, and so
    // no failures, of its own.
    for (const char* expected :
         {"StageLevel/Level_1", "StageLevel/Level_20", "SpecialLevel/Special_1", "Demo/Mechanics"}) {
        EXPECT_NE(std::find(all.begin(), all.end(), expected), all.end()) << expected;
    }
    // A mask of 0 names no layer, so cut targets in the bands would go unreported in the template
    // tests.
    EXPECT_NE(cutLayers, 0) << "the game scene's sprite cutter was not found";
    ASSERT_TRUE(fonts->ok());
}

} // namespace
} // namespace game::test
