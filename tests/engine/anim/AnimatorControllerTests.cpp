/*
 * Loads small JSON controllers with one mistake apiece and checks that the loader logs exactly one
 * error, worded with file, object and field, and still returns a controller with the bad part
 * skipped or replaced. Text that is not JSON at all gives null. The cases sit in a table of input
 * and expected message, and one loop runs them.
 */
#include "engine/anim/AnimatorController.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AnimatorController, BadDataIsReportedOnceWithFileObjectAndField) {
    // Builds a valid controller and splices the given text into layer "L" right after its states,
    // so the text has to begin with a comma. State "b" has no clip, which is allowed and must not
    // be reported.
    auto file = [](const std::string& layer) {
        return R"({"parameters": [{"name": "Go", "type": "trigger"}, {"name": "On", "type": "bool"}],
                   "clips": {"c": {"curves": {"x": [{"time": 0}]}}})"
               R"(, "layers": [{"name": "L", "states": [{"name": "a", "clip": "c"}, {"name": "b"}])" +
               layer + "}]}";
    };
    // Rows that do not use the helper leave out whole sections. That is no error in itself,
    // otherwise the count of one below would fail.
    const std::string cases[][2] = {
        {file(R"(, "transitions": [{"from": "a", "to": "zz", "conditions": [{"parameter": "Go"}]}])"),
         R"(object 'layer "L" transition 0', field 'to': no state "zz"; skipped)"},
        {file(R"(, "transitions": [{"to": "b", "conditions": [{"parameter": "Go"}]}])"),
         R"(object 'layer "L" transition 0', field 'from': is missing ("*" for any state); skipped)"},
        {file(R"(, "transitions": [{"from": "a", "to": "b"}])"),
         R"(object 'layer "L" transition 0', field 'conditions': a transition needs conditions or an exit time; skipped)"},
        {file(R"(, "transitions": [{"from": "a", "to": "b", "conditions": [{"parameter": "Jump"}]}])"),
         R"(object 'layer "L" transition 0 condition 0', field 'parameter': no parameter "Jump"; the transition is skipped)"},
        {file(
             R"(, "transitions": [{"from": "a", "to": "b", "conditions": [{"parameter": "Go", "mode": "ifNot"}]}])"),
         R"(object 'layer "L" transition 0 condition 0', field 'mode': "ifNot" does not fit parameter "Go")"},
        {file(R"(, "defaultState": "c")"),
         R"(object 'layer "L"', field 'defaultState': no state "c"; the first state is used)"},
        {file(R"(, "transitions": [{"from": "a", "to": "b", "exitTime": 1, "duration": -1}])"),
         R"(object 'layer "L" transition 0', field 'duration': must not be negative; 0 is used)"},
        {R"({"parameters": [{"name": "P", "type": "string"}]})",
         R"(object 'parameter "P"', field 'type': must be "float", "int", "bool" or "trigger"; skipped)"},
        {R"({"clips": {"c": {"curves": {"x": [{"time": 1}, {"time": 0}]}}}})",
         R"(object 'clip "c" curve "x"': keys are not in time order; sorted)"},
        {R"({"clips": {"c": {"length": 0.5, "curves": {"x": [{"time": 1}]}}}})",
         R"(object 'clip "c"', field 'length': is shorter than the last key; the last key's time is used)"},
        {R"({"clips": {"c": {"curves": {"x": 3}}}})",
         R"(object 'clip "c" curve "x"': must be a non-empty array of keys; skipped)"},
        {R"({"clips": {"c": {"events": [{"time": 0, "int": 1.5}]}}})",
         R"(object 'clip "c" event 0', field 'int': must be a whole number; cut to one)"},
        {R"({"layers": [{"name": "L", "states": [{"name": "a", "clip": "nope"}]}]})",
         R"(object 'layer "L" state "a"', field 'clip': no clip "nope"; the state poses nothing)"},
        {R"({"layers": [{"name": "L", "states": [{"name": "a"}, {"name": "a"}]}]})",
         R"(object 'layer "L" state "a"', field 'name': another state of the layer has this name; this one is skipped)"},
    };
    for (const auto& c : cases) { // c[0] the file, c[1] the error after "bad.json: "
        // A fresh capture for each row, so that errors of earlier rows do not count.
        LogCapture log;
        auto controller = AnimatorController::LoadFromString(c[0], "bad.json");
        // A mistake in one object must not lose the rest of the file, so a null controller fails
        // the test here.
        ASSERT_TRUE(controller) << c[1];
        EXPECT_TRUE(log.HasError("bad.json: " + c[1]))
            << c[1] << "\n got: " << (log.Errors().empty() ? "" : log.Errors()[0]);
        // Guards against follow-on errors: a transition skipped for its unknown target, for
        // example, must not be reported again for something else.
        EXPECT_EQ(log.Errors().size(), 1u) << c[1];
    }
    LogCapture log;
    // An unclosed brace leaves nothing to salvage, so this is the one input here that gives no
    // controller.
    EXPECT_EQ(AnimatorController::LoadFromString("{", "broken.json"), nullptr);
    EXPECT_TRUE(log.HasError("broken.json: not valid JSON"));
}

} // namespace
} // namespace engine
