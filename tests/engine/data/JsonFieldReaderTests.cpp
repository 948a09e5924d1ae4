/*
 * Checks how values are read out of JSON when the data may be wrong: a reader returns a usable
 * value in each case, and what it could not accept goes to a DataReporter as a message. The
 * JsonSource given to the reader supplies the start of that message, naming the file and, where
 * known, the object, component or section. Most reads run through ExpectRead, which compares both
 * the value and the report for the two JSON flavours.
 */
#include "data/JsonFieldReader.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(JsonSource, NamesEachPartThatAppliesInOneFormat) {
    // Parts left out of the braces are empty and vanish from the text together with their
    // separators, down to the last case, where only the field remains.
    const std::pair<JsonSource, const char*> cases[] = {
        {{"a.json", "Hero", "Mover"}, "a.json: object 'Hero', component Mover, field 'speed': bad"},
        {{"a.json", "", "", "upload"}, "a.json: section upload, field 'speed': bad"},
        {{"a.json"}, "a.json: field 'speed': bad"},
        {{}, "field 'speed': bad"},
    };
    for (const auto& [source, text] : cases) {
        EXPECT_EQ(source.Describe("speed", "bad"), text);
    }
    // An empty field name drops the field part too, which suits a fault of the file as a whole.
    EXPECT_EQ(JsonSource{"a.json"}.Describe("", "not valid JSON"), "a.json: not valid JSON");
}

// Reads member "v" of `text` with `read` on both JSON flavours (members sorted, or in file order);
// both must give `value` (as `read` shows it) and the one report `report` ("" for none).
template <class Read>
void ExpectRead(const char* text, Read read, const std::string& value, const std::string& report) {
    for (bool ordered : {false, true}) {
        SCOPED_TRACE(std::string(text) + (ordered ? " (ordered)" : ""));
        DataReporter reporter(true);
        JsonFieldReader reader({"f.json", "Hero"}, reporter);
        // The two parse calls return different types, so `read` has to be a generic lambda that
        // accepts either.
        EXPECT_EQ(ordered ? read(reader, nlohmann::ordered_json::parse(text))
                          : read(reader, nlohmann::json::parse(text)),
                  value);
        EXPECT_EQ(reporter.Messages().empty() ? "" : reporter.Messages().front(), report);
        // The line above looks at the first message only; this one catches a second report for the
        // same fault.
        EXPECT_LE(reporter.Count(), 1);
    }
}

TEST(JsonFieldReader, ABadValueIsReportedWithWhatWasExpectedAndFoundAndTheFallbackIsUsed) {
    auto number = [](const auto& r, const auto& j) { return std::to_string(r.Number(j, "v", 1.5f)); };
    auto integer = [](const auto& r, const auto& j) { return std::to_string(r.Integer(j, "v", 3)); };
    auto whole = [](const auto& r, const auto& j) { return std::to_string(r.WholeNumber(j, "v", 3)); };
    auto flag = [](const auto& r, const auto& j) { return std::string(r.Flag(j, "v", true) ? "yes" : "no"); };
    auto text = [](const auto& r, const auto& j) { return r.Text(j, "v", "dflt"); };
    auto required = [](const auto& r, const auto& j) { return std::to_string(r.RequiredNumber(j, "v", 2)); };
    const std::string at = "f.json: object 'Hero', field 'v': ";
    // std::to_string prints a float with six decimals, so 4 is expected as "4.000000".
    ExpectRead(R"({"v": 4})", number, "4.000000", "");
    ExpectRead(R"({})", number, "1.500000", "");
    ExpectRead(R"({"v": "far"})", number, "1.500000",
               at + "expected a number, found \"far\"; the default 1.5 is used");
    // 1e300 fits a double but not a float. It becomes the largest float and not the default 1.5,
    // since the value was a number after all.
    ExpectRead(R"({"v": 1e300})", number, std::to_string(3.40282347e38f),
               at + "1e+300 is outside the range of a float; clamped");
    ExpectRead(R"({"v": true})", integer, "1", "");
    // Integer cuts the fraction off without a report, while WholeNumber below refuses 2.5 and
    // gives its default.
    ExpectRead(R"({"v": 2.7})", integer, "2", "");
    ExpectRead(R"({"v": []})", integer, "3", at + "expected an integer, found []; the default 3 is used");
    ExpectRead(R"({"v": 2.5})", whole, "3", at + "expected a whole number, found 2.5; the default 3 is used");
    ExpectRead(R"({"v": 5000000000})", whole, "2147483647",
               at + "5000000000 is outside the integer range; clamped to 2147483647");
    // The conversion goes one way: Integer takes true as 1, but Flag does not take 1 as true.
    ExpectRead(R"({"v": 1})", flag, "yes", at + "expected true or false, found 1; the default true is used");
    ExpectRead(R"({"v": null})", text, "dflt",
               at + "expected a string, found null; the default \"dflt\" is used");
    ExpectRead(R"({"v": 7})", text, "dflt", at + "expected a string, found 7; the default \"dflt\" is used");
    // A missing member is silent for Number and reported for RequiredNumber, though both return
    // their default.
    ExpectRead(R"({})", required, "2.000000", at + "is missing; the default 2 is used");
}

TEST(JsonFieldReader, ANullTextIsAbsentWhereTheDataSaysSo) {
    DataReporter reporter(true);
    JsonFieldReader reader({"f.json"}, reporter, JsonFieldReader::NullText::Absent);
    EXPECT_EQ(reader.Text(nlohmann::json::parse(R"({"v": null})"), "v", "dflt"), "dflt");
    EXPECT_EQ(reader.Text(nlohmann::json::parse(R"({"v": 1})"), "v", "dflt"), "dflt");
    EXPECT_EQ(reporter.Count(), 1) << "only the number is reported";
}

TEST(JsonFieldReader, MembersAndColoursOfAnotherShapeAreReportedAndIgnored) {
    DataReporter reporter(true);
    JsonFieldReader reader({"f.json"}, reporter);
    const auto j = nlohmann::ordered_json::parse(R"({"list": {"a": 1}, "tint": "ff000080", "bad": "red"})");
    // The same member is asked for twice. As an array it does not fit, so the result is empty and
    // the report names the 'skeleton' passed here; as an object it gives its one entry and no
    // report.
    EXPECT_TRUE(reader.Member(j, "list", nlohmann::ordered_json::value_t::array, "skeleton").empty());
    EXPECT_EQ(reader.Member(j, "list", nlohmann::ordered_json::value_t::object).size(), 1u);
    Color tint = reader.HexColor(j, "tint", Color::White());
    EXPECT_FLOAT_EQ(tint.r, 1);
    // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(reader.HexColor(j, "bad", Color::White()).g, 1);
    // The messages are indexed below, so the count has to be right before going on. They stand in
    // the order of the calls.
    ASSERT_EQ(reporter.Count(), 2);
    EXPECT_EQ(reporter.Messages()[0],
              "f.json: object 'skeleton', field 'list': expected an array, found {\"a\":1}; ignored");
    EXPECT_EQ(reporter.Messages()[1],
              "f.json: field 'bad': expected \"rrggbb\", \"rrggbbaa\" or an array of 3 or 4 "
              "numbers in 0..1, found \"red\"; the default colour is used");
}

} // namespace
} // namespace engine
