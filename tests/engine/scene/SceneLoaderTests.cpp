/*
 * Feeds small JSON texts to SceneLoader and checks the object trees, the problem count and the
 * logged reports that come back. Most tests go through the fixture's Load, whose result owns
 * detached roots; a few use Resources::Load to read level files from the test data folder. Field
 * values, references and events are checked on the Mover component, whose methods record their
 * calls. A LogCapture has to exist before the load it watches, so tests that expect reports open
 * one first.
 */
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Prefab.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"

#include "TestComponents.h"

#include <gtest/gtest.h>

#include <climits>

using namespace engine;

namespace {

class SceneLoading : public ::testing::Test {
protected:
    // Component names and the prefab loader have to be registered before a text that uses them is
    // loaded. Loaded prefabs are shared between calls, so the cache is emptied here; otherwise a
    // level read by an earlier test would be handed out again without its reports being logged
    // anew.
    void SetUp() override {
        RegisterTestComponents();
        SceneLoader::RegisterPrefabLoader();
        Assets::SetRoot(SCENE_TEST_DATA);
        Resources::Clear<Prefab>();
    }
    // The second argument is the name that reports begin with, so expected messages start with
    // test.json although the text comes from memory. The result owns the roots: pointers taken
    // from them hold only as long as it does, unless a root is moved into a scene.
    SceneLoader::Result Load(const std::string& text) { return SceneLoader::LoadText(text, "test.json"); }
    World world;
};

// The hero refers to #door, which is defined after it in the text, so this passes only if
// references are resolved once the later objects exist too.
TEST_F(SceneLoading, ReadsEveryFieldKindAndResolvesReferences) {
    auto result = Load(R"({"objects": [
      {"id": "hero", "name": "Hero", "tag": "Player", "layer": 5,
       "transform": {"position": [1, 2, 3], "rotation": 90, "scale": [2, 2, 1]},
       "components": [{"type": "Mover", "id": "m", "count": 7, "speed": 2.5, "loop": true, "label": "关卡",
                       "target": [4, 5, 6], "tint": "#FF924C80", "mood": "Angry", "other": "#door",
                       "partner": "#door", "numbers": [3, 1, 2], "steps": [{"duration": 0.5, "anim": "walk"}],
                       "list": ["#door", "#hero"],
                       "onDone": [{"target": "#door", "component": "Mover", "method": "Add", "arg": 4}]}]},
      {"id": "door", "name": "Door", "components": [{"type": "Mover"}],
       "children": [{"name": "Knob", "active": false}]}
    ]})");
    ASSERT_EQ(result.problems, 0);
    ASSERT_EQ(result.roots.size(), 2u);
    GameObject& hero = *result.roots[0];
    GameObject& door = *result.roots[1];
    EXPECT_EQ(hero.tag(), "Player");
    EXPECT_EQ(hero.layer(), 5);
    // A single number for the rotation ends up as the angle about z.
    EXPECT_FLOAT_EQ(hero.transform()->localEulerAngles().z, 90);
    EXPECT_EQ(hero.transform()->localScale(), glm::vec3(2, 2, 1));
    auto* m = hero.GetComponent<Mover>();
    EXPECT_EQ(m->count, 7);
    EXPECT_FLOAT_EQ(m->speed, 2.5f);
    EXPECT_TRUE(m->loop);
    EXPECT_EQ(m->label, "关卡");
    EXPECT_EQ(m->target, glm::vec3(4, 5, 6));
    EXPECT_NEAR(m->tint.r, 1.0f, 1e-6);
    // The last two hex digits are alpha: 80 is 128, so the value is 128 / 255, about 0.502.
    EXPECT_NEAR(m->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(m->mood, Mood::Angry);
    EXPECT_EQ(m->other.get(), &door);
    // The text "#door" is the same for other and partner. The field's type decides the outcome: a
    // Ref to a GameObject gets the object, a Ref to a Mover gets the Mover on that object.
    EXPECT_EQ(m->partner.get(), door.GetComponent<Mover>());
    EXPECT_EQ(m->numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(m->steps.size(), 1u);
    EXPECT_EQ(m->steps[0].anim, "walk");
    ASSERT_EQ(m->list.size(), 2u);
    EXPECT_EQ(m->list[1].get(), &hero);
    EXPECT_FALSE(door.children()[0]->activeSelf());

    // The door's count starts at its default of 0 and the stored call is Add with 4, so 4 shows
    // that both the target and the argument were bound.
    m->onDone.Invoke();
    EXPECT_EQ(door.GetComponent<Mover>()->count, 4);
}

// The text holds six mistakes: an unknown component, a misspelt field, an unknown enumerator, a
// dangling reference, an unknown method and a string for an integer. None of them may stop the
// fields and objects around it from loading.
TEST_F(SceneLoading, BadDataIsReportedOnceWithFileObjectAndFieldAndTheRestLoads) {
    LogCapture log;
    auto result = Load(R"({"objects": [
      {"name": "Hero", "components": [
         {"type": "Nonsense"},
         {"type": "Mover", "count": 3, "speeed": 1, "mood": "Sleepy", "other": "#ghost",
          "onDone": [{"target": "#hero2", "component": "Mover", "method": "Fly"}]}]},
      {"id": "hero2", "name": "Hero2", "components": [{"type": "Mover", "count": "many"}]}
    ]})");
    EXPECT_EQ(result.roots.size(), 2u);
    // The good count sits beside four bad entries of the same component and still has to arrive.
    EXPECT_EQ(result.roots[0]->GetComponent<Mover>()->count, 3);
    EXPECT_TRUE(log.HasError("test.json: object 'Hero': unknown component Nonsense"));
    EXPECT_TRUE(log.HasError("test.json: object 'Hero', component Mover, field 'speeed': unknown field"));
    EXPECT_TRUE(log.HasError("field 'mood': unknown enumerator \"Sleepy\""));
    EXPECT_TRUE(log.HasError("field 'other': dangling reference #ghost"));
    EXPECT_TRUE(log.HasError("field 'onDone': no method Fly on a Mover of #hero2"));
    EXPECT_TRUE(log.HasError("object 'Hero2', component Mover, field 'count': expected an integer, found"));
    EXPECT_TRUE(log.HasError("; the default is used"));
    // The problem count and the number of logged errors have to agree. A mistake reported twice,
    // for example once when read and once when resolved, would raise the log above six.
    EXPECT_EQ(result.problems, 6);
    EXPECT_EQ(log.Errors().size(), 6u);
}

TEST_F(SceneLoading, TextThatIsNotJsonIsReportedWithItsLine) {
    LogCapture log;
    // The doubled comma is on the third line of the text, which is the 3 expected after the file
    // name.
    auto result = Load("{\n  \"objects\": [\n    {\"name\": \"A\",,}\n  ]\n}");
    EXPECT_FALSE(result.parsed);
    EXPECT_TRUE(log.HasError("test.json:3: not valid JSON")) << (log.Errors().empty() ? "" : log.Errors()[0]);
}

// Both instances come from one prefab, but only the first has overrides. One of them points at
// #p2/B, a child inside the second instance, which appears later in the text and is addressed by
// the instance's id and a path.
TEST_F(SceneLoading, PrefabInstanceWithOverridesKeepsItsInnerReferences) {
    auto result = Load(R"({"objects": [
      {"prefab": "prefabs/Pair", "id": "p1", "name": "First",
       "transform": {"position": [10, 0, 0]},
       "overrides": [{"path": "A", "component": "Mover", "fields": {"count": 42, "other": "#p2/B"}},
                     {"path": "B", "active": false}]},
      {"prefab": "prefabs/Pair", "id": "p2", "name": "Second"}
    ]})");
    ASSERT_EQ(result.problems, 0);
    GameObject& first = *result.roots[0];
    GameObject& second = *result.roots[1];
    EXPECT_EQ(first.name(), "First");
    EXPECT_EQ(first.transform()->localPosition().x, 10);
    auto* rootMover = first.GetComponent<Mover>();
    GameObject* b1 = first.transform()->Find("B")->gameObject();
    EXPECT_EQ(rootMover->other.get(), b1); // remapped into the instance
    EXPECT_EQ(b1->GetComponent<Mover>()->partner.get(), rootMover);
    EXPECT_FALSE(b1->activeSelf());
    auto* a1 = first.transform()->Find("A")->gameObject()->GetComponent<Mover>();
    EXPECT_EQ(a1->count, 42);
    EXPECT_EQ(a1->other.get(), second.transform()->Find("B")->gameObject());
    // The second instance keeps the 1 of the prefab, which is not Mover's own default of 0. The 42
    // was therefore written to the first instance and not to the shared template.
    EXPECT_EQ(second.transform()->Find("A")->gameObject()->GetComponent<Mover>()->count, 1);
}

// The object whose prefab is missing is left out altogether, so Y is the one root that remains.
TEST_F(SceneLoading, MissingPrefabIsReported) {
    LogCapture log;
    auto result = Load(R"({"objects": [{"prefab": "prefabs/Nope", "name": "X"}, {"name": "Y"}]})");
    EXPECT_EQ(result.roots.size(), 1u);
    EXPECT_TRUE(log.HasError("prefab not found: prefabs/Nope"));
}

TEST_F(SceneLoading, LoadedTreesRunHooksOnlyWhenAttached) {
    auto result =
        Load(R"({"objects": [{"name": "A", "components": [{"type": "Mover", "enabled": false}]}]})");
    auto* mover = result.roots[0]->GetComponent<Mover>();
    EXPECT_FALSE(mover->enabled());
    // Ownership passes to the scene, so the result's root must not be used after this. The mover
    // pointer stays good because the tree is moved and not copied, which the lookup below
    // confirms.
    GameObject* live = world.ActiveScene().AddRoot(std::move(result.roots[0]));
    EXPECT_TRUE(live->IsLive());
    EXPECT_EQ(world.FindObjectOfType<Mover>(true), mover);
}

// The JSON type of each argument matches the parameter of the Mover method it is sent to: none,
// integer, string, fraction and boolean.
TEST_F(SceneLoading, EventArgumentsOfEachKindReachTheMethod) {
    auto result = Load(R"({"objects": [{"id": "t", "name": "T", "components": [{"type": "Mover", "onDone": [
        {"target": "#t", "component": "Mover", "method": "Poke"},
        {"target": "#t", "component": "Mover", "method": "Add", "arg": 2},
        {"target": "#t", "component": "Mover", "method": "Say", "arg": "hi"},
        {"target": "#t", "component": "Mover", "method": "Scale", "arg": 0.5},
        {"target": "#t", "component": "Mover", "method": "Flag", "arg": true}]}]}]})");
    ASSERT_EQ(result.problems, 0);
    auto* m = result.roots[0]->GetComponent<Mover>();
    m->onDone.Invoke();
    // The calls must run in the order in which the file lists them. Scale records no number, so
    // its argument is checked through speed: 1 * 0.5 = 0.5.
    EXPECT_EQ(m->calls, (std::vector<std::string>{"Poke", "Add 2", "Say hi", "Scale", "Flag on"}));
    EXPECT_FLOAT_EQ(m->speed, 0.5f);
}

} // namespace

namespace {

TEST_F(SceneLoading, ResourcesLoadReadsUnderTheResourceFolderOnce) {
    auto a = engine::Resources::Load<engine::Prefab>("Levels/Tiny");
    auto b = engine::Resources::Load<engine::Prefab>("Levels/Tiny");
    ASSERT_TRUE(a);
    // Equal pointers show that the second load hands out the same prefab and does not build
    // another.
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->root().name(), "Tiny");
    engine::LogCapture log;
    EXPECT_FALSE(engine::Resources::Load<engine::Prefab>("Levels/Missing"));
    EXPECT_FALSE(engine::Resources::Load<engine::Prefab>("Levels/Missing"));
    // The missing path is asked for twice but may be reported once only, so that a repeated
    // request does not flood the log.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Resource not found: resources/Levels/Missing"), 1);
}

} // namespace

namespace {

// Values of the wrong JSON type where the loader reads an object's own members, and numbers beyond
// the range of their field: each is reported with the file, the object and the field, and the
// rest of the file loads.
struct WrongValue {
    const char* object; // the JSON of the one root object
    const char* error;  // a fragment of the report
};

// WithParamInterface is used because SceneLoading already derives from ::testing::Test;
// TestWithParam would bring in a second Test base.
class WrongValues : public SceneLoading, public ::testing::WithParamInterface<WrongValue> {};

TEST_P(WrongValues, AreReportedAndTheRestLoads) {
    LogCapture log;
    // The row's object goes first and a good one follows it, so finding Next as the last root
    // proves that loading went on past the wrong value.
    std::string text = std::string(R"({"objects": [)") + GetParam().object + R"(, {"name": "Next"}]})";
    auto result = Load(text);
    // A value of the wrong type is still valid JSON, so parsed stays true here, unlike for broken
    // text.
    ASSERT_TRUE(result.parsed);
    ASSERT_FALSE(result.roots.empty());
    EXPECT_EQ(result.roots.back()->name(), "Next");
    EXPECT_TRUE(log.HasError(GetParam().error)) << (log.Errors().empty() ? "no error" : log.Errors()[0]);
}

// Each error is a fragment to look for, and a row may cause further reports that are not checked.
// An object without a usable name is called by its index, here '#0'. Numbers outside a field's
// range are clamped, as -9e18 becomes -2147483648. In overrides, a bad path is reported on the
// instance 'P', while a bad value behind a good path is reported on the object it leads to, such
// as 'B'.
INSTANTIATE_TEST_SUITE_P(
    SceneLoading, WrongValues,
    ::testing::Values(
        WrongValue{
            R"({"name": 5})",
            "test.json: object '#0', field 'name': expected a string, found 5; the default \"#0\" is used"},
        WrongValue{
            R"({"name": "A", "active": "yes"})",
            "object 'A', field 'active': expected true or false, found \"yes\"; the default true is used"},
        WrongValue{R"({"name": "A", "tag": []})", "object 'A', field 'tag': expected a string"},
        WrongValue{R"({"name": "A", "layer": 1e300})",
                   "object 'A', field 'layer': 1e+300 is outside the integer"},
        WrongValue{R"({"name": "A", "id": 3})", "object 'A', field 'id': expected a string"},
        WrongValue{R"({"name": "A", "transform": 3})", "object 'A', field 'transform': expected an object"},
        WrongValue{R"({"name": "A", "children": {}})",
                   "object 'A', field 'children': expected a list, found {}; no child is added"},
        WrongValue{R"({"name": "A", "components": [{"type": 7}]})",
                   "object 'A', field 'type': expected a string"},
        WrongValue{
            R"({"name": "A", "components": [{"type": "Mover", "enabled": 2}]})",
            "component Mover, field 'enabled': expected true or false, found 2; the default true is used"},
        WrongValue{
            R"({"name": "A", "components": [{"type": "Mover", "count": -9e18}]})",
            "component Mover, field 'count': -9e+18 is outside the integer range; clamped to -2147483648"},
        WrongValue{R"({"name": "A", "components": [{"type": "Mover", "speed": 1e200}]})",
                   "component Mover, field 'speed': 1e+200 is outside the range of a float"},
        WrongValue{R"({"name": "A", "components": [{"type": "Mover", "mood": 99999999999}]})",
                   "field 'mood': 99999999999 is outside the integer range"},
        WrongValue{R"({"name": "A", "components": [{"type": "Mover", "onDone": [
                      {"target": 1, "component": "Mover", "method": "Poke"}]}]})",
                   "field 'onDone': the call's target must be a string, found 1; the call is skipped"},
        WrongValue{R"({"name": "A", "components": [{"type": "Mover", "onDone": [
                      {"target": "#x", "component": ["Mover"], "method": "Poke"}]}]})",
                   "the call's component must be a string"},
        WrongValue{R"({"name": "A", "components": [{"type": "Mover", "onDone": [
                      {"target": "#x", "component": "Mover", "method": "Add", "arg": 99999999999}]}]})",
                   "field 'onDone': 99999999999 is outside the integer range"},
        WrongValue{R"({"prefab": 3, "name": "P"})", "object 'P', field 'prefab': expected a string"},
        WrongValue{R"({"prefab": "prefabs/Pair", "name": ["P"]})", "field 'name': expected a string"},
        WrongValue{R"({"prefab": "prefabs/Pair", "name": "P", "overrides": [4]})",
                   "object 'P', field 'overrides': expected an object, found 4; the override is skipped"},
        WrongValue{R"({"prefab": "prefabs/Pair", "name": "P", "overrides": [{"path": 1}]})",
                   "object 'P', field 'path': expected a string"},
        WrongValue{R"({"prefab": "prefabs/Pair", "name": "P", "overrides": [{"path": "B", "active": "no"}]})",
                   "object 'B', field 'active': expected true or false"},
        WrongValue{R"({"prefab": "prefabs/Pair", "name": "P", "overrides": [{"path": "A", "component": 2}]})",
                   "object 'A', field 'component': expected a string"},
        WrongValue{R"({"prefab": "prefabs/Pair", "name": "P",
                      "overrides": [{"path": "A", "component": "Mover", "fields": 3}]})",
                   "component Mover, field 'fields': expected an object, found 3; the defaults are used"}));

// 1e400 exceeds the largest double, about 1.8e308, so the text already fails in the parser and no
// object loads. The 1e300 in the table above fits a double, so there only the layer field is
// reported.
TEST_F(SceneLoading, ANumberBeyondTheRangeOfADoubleIsReportedAsNotJson) {
    LogCapture log;
    auto result = Load(R"({"objects": [{"name": "A", "layer": 1e400}]})");
    EXPECT_FALSE(result.parsed);
    EXPECT_TRUE(log.HasError("test.json: not valid JSON"));
}

} // namespace

namespace {

TEST_F(SceneLoading, ALevelTemplateWithWrongValuesLoadsAndItsReportsNameTheFile) {
    engine::LogCapture log;
    auto level = engine::Resources::Load<engine::Prefab>("Levels/WrongTypes");
    ASSERT_TRUE(level);
    // The count is clamped at the upper end of the range, the counterpart of the negative case in
    // the table.
    EXPECT_EQ(level->root().GetComponent<Mover>()->count, INT_MAX);
    EXPECT_EQ(level->root().transform()->childCount(), 1);
    for (const std::string& error : log.Errors()) {
        // Reports from a level loaded as a resource must carry its full path with folder and
        // extension, not the short name given to Load.
        EXPECT_NE(error.find("resources/Levels/WrongTypes.json: object '"), std::string::npos) << error;
    }
    // The loop above would also pass on an empty log, so the exact number is needed to show that
    // the reports were made.
    EXPECT_EQ(log.Errors().size(), 3u);
}

} // namespace

namespace {

// The 5000 levels are valid JSON but far beyond the limit of 200 objects. The root must survive,
// with the excess reported and left out.
TEST_F(SceneLoading, ObjectsNestedTooDeeplyAreLeftOutWithAReport) {
    std::string text = R"({"objects": [)";
    // Each pass opens an object and its list of children, so every one needs a "]}" from the
    // second loop.
    for (int i = 0; i < 5000; ++i)
        text += R"({"name": "A", "children": [)";
    for (int i = 0; i < 5000; ++i)
        text += "]}";
    // Closes the outer list and object; without it the text would fail as broken JSON and never
    // reach the depth limit.
    text += "]}";
    LogCapture log;
    auto result = Load(text);
    ASSERT_EQ(result.roots.size(), 1u);
    EXPECT_TRUE(log.HasError("nested deeper than 200 objects"));
}

} // namespace
