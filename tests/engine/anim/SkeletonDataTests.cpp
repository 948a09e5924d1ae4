/*
 * Loads skeletons from JSON and checks both the data that comes out and the errors logged on the
 * way. The good path reads the shared chain skeleton through LoadChain; the bad paths pass small
 * JSON texts to LoadFromString under a made-up file name, which then starts each error message. A
 * LogCapture must be alive before the load it is meant to watch, since the errors are read back
 * from it. Two outcomes are kept apart: JSON with wrong content still gives data plus an error,
 * while text that is not JSON, or a file that cannot be read, gives null.
 */
#include "engine/anim/MeshAttachment.h"
#include "engine/anim/RegionAttachment.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/LogCapture.h"

#include "AnimTestSupport.h"

namespace engine {
namespace {

TEST(SkeletonData, LoadsBonesSlotsSkinsEventsAndAnimations) {
    LogCapture log;
    auto data = LoadChain();
    // A null result ends the test here, because the checks below dereference data.
    ASSERT_TRUE(data);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_EQ(data->name, "chain");

    // The sizes are asserted, not just expected, because the lines after them index into the lists
    // and would read past the end of a short one.
    ASSERT_EQ(data->bones.size(), 4u);
    const BoneData& lower = data->bones[3];
    EXPECT_EQ(lower.name, "lower");
    // A parent is stored as an index into bones, not as a name. Parents come before their
    // children, so the index is smaller than the bone's own: lower is bone 3 and hangs from bone
    // 2.
    EXPECT_EQ(lower.parent, 2);
    EXPECT_FLOAT_EQ(lower.x, 5);
    EXPECT_FLOAT_EQ(lower.scaleX, 2);
    EXPECT_FLOAT_EQ(lower.scaleY, 1);
    EXPECT_FLOAT_EQ(data->bones[1].length, 10);

    ASSERT_EQ(data->slots.size(), 4u);
    EXPECT_EQ(data->slots[1].bone, 2);
    // A colour byte is divided by 255, so 128 gives 128/255, about 0.502. The comparison is exact,
    // so the test has to do the same float division.
    EXPECT_EQ(data->slots[1].color, (Color{1, 128 / 255.0f, 0, 1}));
    // An alpha of exactly 0.5 would need the byte 127.5, so this colour can only come from the
    // array form, which keeps fractions as written.
    EXPECT_EQ(data->slots[3].color, (Color{1, 1, 1, 0.5f}));
    // The slot keeps the attachment's name, not a pointer. Which attachment that means is settled
    // later by the skin in use.
    EXPECT_EQ(data->slots[2].attachment, "hat");

    ASSERT_EQ(data->skins.size(), 3u);
    // Attachments are looked up by slot index and name. The cast gives null both when nothing is
    // found and when the attachment is of another kind, so the assert below covers both.
    auto* plate = dynamic_cast<const RegionAttachment*>(data->defaultSkin()->GetAttachment(0, "plate"));
    ASSERT_TRUE(plate);
    EXPECT_FLOAT_EQ(plate->width, 4);
    EXPECT_FLOAT_EQ(plate->pivotX, 0);
    EXPECT_EQ(plate->image, AnimTestFile("plate.png"));
    auto* cloth = dynamic_cast<const MeshAttachment*>(data->defaultSkin()->GetAttachment(3, "cloth"));
    ASSERT_TRUE(cloth);
    ASSERT_TRUE(cloth->weighted());
    EXPECT_EQ(cloth->vertexCount(), 3);
    // Vertex i owns the weights from weightStarts[i] up to, but not including, weightStarts[i +
    // 1]. Here the three vertices own 1, 2 and 1 weights, and the list has one entry more than
    // there are vertices so that the last range has an end.
    EXPECT_EQ(cloth->weightStarts, (std::vector<uint32_t>{0, 1, 3, 4}));
    // weights[1] is the first of vertex 1's two weights, and it pulls towards bone 3, lower.
    EXPECT_EQ(cloth->weights[1].bone, 3);
    EXPECT_EQ(cloth->triangleList, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(data->FindSkin("pirate")->GetAttachment(2, "hat")->color.a, 128 / 255.0f);

    // Checked for null first, as the next line reads through the result.
    ASSERT_NE(data->FindEvent("step"), nullptr);
    EXPECT_EQ(data->FindEvent("step")->stringValue, "left");

    const Animation* walk = data->FindAnimation("walk");
    ASSERT_TRUE(walk);
    EXPECT_FLOAT_EQ(walk->duration, 1);
    ASSERT_EQ(walk->boneTimelines.size(), 1u);
    EXPECT_EQ(walk->boneTimelines[0].bone, 2);
    EXPECT_EQ(walk->events.size(), 3u);
    EXPECT_FLOAT_EQ(data->FindAnimation("curves")->duration, 2); // from the last key
    // The curve type is stored with its key, so the second key can be stepped whatever the first
    // one uses.
    EXPECT_EQ(data->FindAnimation("curves")->boneTimelines[0].keys[1].curve.type,
              TimelineCurve::Type::Stepped);
}

// A minimal good skeleton around each fault: one bone "a", one slot "s", one skin attachment.
std::string Minimal(const std::string& bones, const std::string& rest = "") {
    // Both arguments are pasted in as raw JSON and must bring their own leading comma. bones lands
    // inside the bone array after "a", so `, {"name": "b"}` adds a second bone; rest lands after
    // the slot array, at the top level, so it has to be a whole `, "key": value` pair.
    return R"({"bones": [{"name": "a"})" + bones + R"(], "slots": [{"name": "s", "bone": "a"}])" + rest + "}";
}

// Runs a table of faulty skeletons, one fault each, and wants exactly one error for each of them.
// The messages are compared word for word up to the fallback taken (skipped, sorted, clamped, a
// default used), so a change to the loader's wording has to be made here too.
TEST(SkeletonData, BadDataIsReportedOnceWithFileObjectAndField) {
    // The fields a region needs, without the braces around them, so a case can add another field
    // such as uv before closing the object.
    const std::string region = R"("image": "r.png", "width": 1, "height": 1)";
    const std::string cases[][2] = {
        {Minimal(R"(, {"name": "b", "parent": "zzz"})"),
         R"(object 'bone "b"', field 'parent': no bone "zzz" before this one; the bone becomes a root)"},
        {Minimal(R"(, {"name": "a"})"),
         R"(object 'bone "a"', field 'name': another bone has this name; this one is skipped)"},
        {Minimal(R"(, {"x": 1})"), R"(object 'bone 1', field 'name': is missing; skipped)"},
        {Minimal(R"(, {"name": "b", "x": "far"})"),
         R"(object 'bone "b"', field 'x': expected a number, found "far"; the default 0 is used)"},
        {R"({"bones": {"name": "a"}})",
         R"(object 'skeleton', field 'bones': expected an array, found {"name":"a"}; ignored)"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "q"}]})",
         R"(object 'slot "s"', field 'bone': no bone "q"; skipped)"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})",
         R"(object 'slot "s"', field 'color': expected "rrggbb", "rrggbbaa" or an array of 3 or 4 numbers in 0..1, found "red"; the default colour is used)"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "ghost"}]})",
         R"(object 'slot "s"', field 'attachment': no skin has "ghost" for this slot)"},
        {Minimal("", R"(, "skins": {"default": {"nope": {"x": {)" + region + "}}}}"),
         R"(object 'skin "default"', field 'nope': no such slot; skipped)"},
        {Minimal("", R"(, "skins": {"default": {"s": {"x": {"type": "bone"}}}})"),
         R"(object 'skin "default" slot "s" attachment "x"', field 'type': must be "region" or "mesh"; skipped)"},
        {Minimal("", R"(, "skins": {"default": {"s": {"x": {"image": "r.png", "height": 1}}}})"),
         R"(object 'skin "default" slot "s" attachment "x"', field 'width': is missing)"},
        {Minimal("", R"(, "skins": {"default": {"s": {"x": {"width": 1, "height": 1}}}})"),
         R"(object 'skin "default" slot "s" attachment "x"', field 'image': is missing)"},
        {Minimal("", R"(, "skins": {"default": {"s": {"x": {)" + region + R"(, "uv": [0, 0, 2, 1]}}}})"),
         R"(object 'skin "default" slot "s" attachment "x"', field 'uv': must be [u0, v0, u1, v1] in 0..1)"},
        {Minimal("", R"(, "skins": {"default": {"s": {"m": {"type": "mesh", "image": "m.png",
            "vertices": [0, 0, 1, 0, 0, 1], "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 3]}}}})"),
         R"(object 'skin "default" slot "s" attachment "m"', field 'triangles': must hold vertex indices, three per triangle; skipped)"},
        {Minimal("", R"(, "skins": {"default": {"s": {"m": {"type": "mesh", "image": "m.png",
            "vertices": [0, 0, 1, 0, 0, 1], "uvs": [0, 0, 1, 0], "triangles": [0, 1, 2]}}}})"),
         R"(object 'skin "default" slot "s" attachment "m"', field 'uvs': must hold two numbers per vertex; skipped)"},
        {Minimal("", R"(, "skins": {"default": {"s": {"m": {"type": "mesh", "image": "m.png",
            "vertices": [[{"bone": "a", "weight": 0.5}], [{"bone": "a", "weight": 1}], [{"bone": "a", "weight": 1}]],
            "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2]}}}})"),
         R"(object 'skin "default" slot "s" attachment "m" vertex 0', field 'weight': weights must add up to 1; scaled to do so)"},
        {Minimal("", R"(, "skins": {"default": {"s": {"m": {"type": "mesh", "image": "m.png",
            "vertices": [[{"bone": "z", "weight": 1}]], "uvs": [0, 0], "triangles": [0, 0, 0]}}}})"),
         R"(object 'skin "default" slot "s" attachment "m" vertex 0', field 'bone': no bone "z"; mesh skipped)"},
        {Minimal("", R"(, "animations": {"run": {"bones": {"ghost": {"rotate": [{"time": 0}]}}}})"),
         R"(object 'animation "run" bones', field 'ghost': no such bone; skipped)"},
        {Minimal("", R"(, "animations": {"run": {"bones": {"a": {"shear": [{"time": 0}]}}}})"),
         R"(object 'animation "run" bone "a"', field 'shear': bone timelines are "rotate", "translate" and "scale"; skipped)"},
        {Minimal("", R"(, "animations": {"run": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0}]}}}})"),
         R"(object 'animation "run" bone "a"', field 'rotate': keys are not in time order; sorted)"},
        {Minimal("", R"(, "animations": {"run": {"bones": {"a": {"rotate": [{"value": 3}]}}}})"),
         R"(object 'animation "run" bone "a" rotate key 0', field 'time': is missing)"},
        {Minimal("", R"(, "animations": {"run": {"bones": {"a": {"rotate": [{"time": -1}]}}}})"),
         R"(object 'animation "run" bone "a" rotate key 0', field 'time': must not be negative; 0 is used)"},
        {Minimal(
             "",
             R"(, "animations": {"run": {"bones": {"a": {"translate": [{"time": 0, "curve": "smooth"}]}}}})"),
         R"(object 'animation "run" bone "a" translate key 0', field 'curve': must be "linear", "stepped" or [cx1, cy1, cx2, cy2]; linear is used)"},
        {Minimal(
             "",
             R"(, "animations": {"run": {"bones": {"a": {"scale": [{"time": 0, "curve": [2, 0, 0.5, 1]}]}}}})"),
         R"(object 'animation "run" bone "a" scale key 0', field 'curve': cx1 and cx2 must lie in 0..1; clamped)"},
        {Minimal("", R"(, "animations": {"run": {"slots": {"s": {"color": [{"time": 0}]}}}})"),
         R"(object 'animation "run" slot "s" color key 0', field 'color': is missing; white is used)"},
        {Minimal("", R"(, "animations": {"run": {"slots": {"s": {"attachment": [{"time": 0}]}}}})"),
         R"(object 'animation "run" slot "s" attachment key 0', field 'name': is missing (use "" to show nothing); skipped)"},
        {Minimal("", R"(, "animations": {"run": {"slots": {"s": {"alpha": []}}}})"),
         R"(object 'animation "run" slot "s"', field 'alpha': slot timelines are "attachment" and "color"; skipped)"},
        {Minimal("", R"(, "animations": {"run": {"events": [{"time": 0, "name": "boom"}]}})"),
         R"(object 'animation "run" events key 0', field 'name': no event "boom" is declared in "events"; skipped)"},
        {Minimal("",
                 R"(, "animations": {"run": {"duration": 0.5, "bones": {"a": {"rotate": [{"time": 1}]}}}})"),
         R"(object 'animation "run"', field 'duration': is shorter than the last key; the last key's time is used)"},
        {R"([1, 2])", R"(object 'skeleton': the file must hold a JSON object)"},
    };
    for (const auto& c : cases) { // c[0] the file, c[1] the error after "bad.json: "
        // A new capture for each case keeps the error count below from including errors of the
        // cases before it.
        LogCapture log;
        auto data = SkeletonData::LoadFromString(c[0], "bad.json");
        // Data comes back even when the top level is an array instead of an object; callers tell a
        // bad skeleton from a good one by the log, not by null.
        ASSERT_TRUE(data) << c[1];
        EXPECT_TRUE(log.HasError("bad.json: " + c[1]))
            << c[1] << "\n got: " << (log.Errors().empty() ? "" : log.Errors()[0]);
        // One fault must not set off further errors. A bone with an unknown parent, for example,
        // becomes a root and is not reported a second time for that.
        EXPECT_EQ(log.Errors().size(), 1u) << c[1];
    }
}

// Puts three faults in one skeleton: b's unknown parent, the slot on the unknown bone "zz", and
// rotate keys out of order. Each is reported once, and what surrounds them must still load.
TEST(SkeletonData, LoadingGoesOnPastBadData) {
    LogCapture log;
    auto data = SkeletonData::LoadFromString(R"({
        "bones": [{"name": "a"}, {"name": "b", "parent": "nope", "x": 3}, {"name": "c", "parent": "b"}],
        "slots": [{"name": "lost", "bone": "zz"}, {"name": "s", "bone": "c"}],
        "animations": {"run": {"bones": {"c": {"rotate": [{"time": 1, "value": 10}, {"time": 0, "value": 0}]}}}}
    })",
                                             "bad.json");
    ASSERT_TRUE(data);
    EXPECT_EQ(log.Errors().size(), 3u);
    ASSERT_EQ(data->bones.size(), 3u);
    // -1 marks a root. Only the parent link of b is dropped; its x of 3 is kept, and c still finds
    // b as its parent at index 1.
    EXPECT_EQ(data->bones[1].parent, -1);
    EXPECT_FLOAT_EQ(data->bones[1].x, 3);
    EXPECT_EQ(data->bones[2].parent, 1);
    ASSERT_EQ(data->slots.size(), 1u);
    // Indices count the slots that were kept, not those in the file. "lost" is dropped, so "s",
    // second in the file, becomes slot 0.
    EXPECT_EQ(data->slots[0].index, 0);
    const auto& keys = data->FindAnimation("run")->boneTimelines[0].keys;
    // The keys arrive as times 1, 0 and are sorted to 0, 1, each taking its value along, so the 10
    // moves to keys[1]. A rotation is held in value.x.
    EXPECT_FLOAT_EQ(keys[0].time, 0);
    EXPECT_FLOAT_EQ(keys[1].value.x, 10);
    // The duration is the latest key's time. Taking the last key as written in the file would give
    // 0 instead of 1.
    EXPECT_FLOAT_EQ(data->FindAnimation("run")->duration, 1);
}

// Covers the two failures that leave nothing to build from: JSON cut off in the middle and a file
// that does not exist. Each gives null and an error that starts with the name or path that was
// passed in.
TEST(SkeletonData, UnreadableInputGivesNoData) {
    LogCapture log;
    EXPECT_EQ(SkeletonData::LoadFromString("{\"bones\": [", "broken.json"), nullptr);
    EXPECT_EQ(SkeletonData::Load(AnimTestFile("missing.json")), nullptr);
    EXPECT_TRUE(log.HasError("broken.json: not valid JSON"));
    EXPECT_TRUE(log.HasError(AnimTestFile("missing.json") + ": cannot read the skeleton file"));
}

} // namespace
} // namespace engine
