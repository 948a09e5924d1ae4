/*
 * Checks that an event record becomes one line of JSON and can be read back unchanged. The tests
 * build records from a fixed sample, pass them through ToJson and FromJson, and compare values,
 * kinds and exact text. Others feed FromJson damaged lines and look for the reason in the error
 * string. The time format is also tested alone, in both directions, through FormatTime and
 * ParseTime.
 */
#include "engine/services/EventRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::EventParameter;
using engine::EventRecord;
using namespace std::chrono;

namespace {
// Everything but the parameters is fixed, so expected lines can be written out in full.
// 1798020902123 milliseconds after the epoch is 2026-12-23T10:15:02.123Z.
EventRecord Sample(std::vector<EventParameter> parameters) {
    return {system_clock::time_point(milliseconds(1798020902123)),
            "user-1",
            "session-1",
            "analytics",
            "level_complete",
            std::move(parameters)};
}
} // namespace

TEST(EventRecord, EveryParameterKindSurvivesTheRoundTrip) {
    // Chosen for what text conversion tends to lose: characters that need escaping, multi-byte
    // UTF-8, both ends of the int64 range, and the smallest and largest positive doubles, which
    // need enough digits to read back exactly.
    const std::vector<EventParameter> parameters{
        {"level", "005"},
        {"empty", ""},
        {"quoted", "a \"b\"\n\tc \\ d"},
        {"unicode", "关卡 5 \xF0\x9F\x8E\x88"},
        {"timeplayed", std::int64_t{12}},
        {"zero", std::int64_t{0}},
        {"negative", std::int64_t{-7}},
        {"max", std::numeric_limits<std::int64_t>::max()},
        {"min", std::numeric_limits<std::int64_t>::min()},
        {"value", 0.0123456789012345},
        {"whole double", 3.0}, // stays a double, not an integer
        {"tiny", 5e-324},
        {"huge", 1.7976931348623157e308},
        {"", ""}, // the checkpoint event's parameter
    };
    EventRecord record = Sample(parameters);
    std::string error;
    auto back = EventRecord::FromJson(record.ToJson(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, record);
    for (size_t i = 0; i < parameters.size(); ++i) {
        // The index tells which kind the value holds, and a failure here names the parameter. A
        // whole double written without a fraction, for example, would come back as an integer.
        EXPECT_EQ(back->parameters[i].value.index(), parameters[i].value.index()) << parameters[i].name;
    }
}

TEST(EventRecord, TheLineIsOneJsonObjectInTheDocumentedOrder) {
    std::string line = Sample({{"level", "005"}, {"timeplayed", std::int64_t{12}}, {"value", 0.5}}).ToJson();
    EXPECT_EQ(line, "{\"time\":\"2026-12-23T10:15:02.123Z\",\"user\":\"user-1\",\"session\":\"session-1\","
                    "\"service\":\"analytics\",\"event\":\"level_complete\","
                    "\"params\":{\"level\":\"005\",\"timeplayed\":12,\"value\":0.5}}");
    // The log and the uploads separate events by newlines, so a newline inside a record would
    // split it in two.
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST(EventRecord, ANonFiniteDoubleIsWrittenAsNullAndReadAsNotANumber) {
    std::string error;
    auto back = EventRecord::FromJson(Sample({{"value", std::nan("")}}).ToJson(), error);
    ASSERT_TRUE(back) << error;
    // JSON has no way to write NaN, hence the null in between. The check uses isnan because NaN is
    // not equal even to itself.
    EXPECT_TRUE(std::isnan(std::get<double>(back->parameters[0].value)));
}

TEST(EventRecord, ARepeatedNameKeepsItsFirstPlaceAndItsLastValue) {
    std::string error;
    // JSON object keys should be unique, so the three parameters come back as two: "a" stays first
    // but has the later value "3", followed by "b".
    auto back = EventRecord::FromJson(Sample({{"a", "1"}, {"b", "2"}, {"a", "3"}}).ToJson(), error);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->parameters, (std::vector<EventParameter>{{"a", "3"}, {"b", "2"}}));
}

TEST(EventRecord, LinesThatAreNoRecordSayWhy) {
    // The error is a fragment expected anywhere in the message. The rows go from text that is not
    // an object, through fields that are missing or of the wrong type, to a parameter whose value
    // is a list.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"", "not a JSON object"},
        {"{\"time\":\"2026-12-23T10:15:02.123Z\",\"user\":\"u\",\"sess",
         "not a JSON object"}, // cut by a kill
        {"[1,2]", "not a JSON object"},
        {"{\"user\":\"u\",\"session\":\"s\",\"service\":\"a\",\"event\":\"e\",\"params\":{}}", "\"time\""},
        {"{\"time\":\"yesterday\",\"user\":\"u\",\"session\":\"s\",\"service\":\"a\",\"event\":\"e\","
         "\"params\":{}}",
         "UTC time"},
        {"{\"time\":\"2026-12-23T10:15:02.123Z\",\"user\":\"u\",\"session\":\"s\",\"service\":\"a\","
         "\"event\":3,"
         "\"params\":{}}",
         "\"event\""},
        {"{\"time\":\"2026-12-23T10:15:02.123Z\",\"user\":\"u\",\"session\":\"s\",\"service\":\"a\","
         "\"event\":\"e\"}",
         "\"params\""},
        {"{\"time\":\"2026-12-23T10:15:02.123Z\",\"user\":\"u\",\"session\":\"s\",\"service\":\"a\","
         "\"event\":\"e\","
         "\"params\":{\"level\":[5]}}",
         "parameter \"level\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(EventRecord::FromJson(c.line, error)) << c.line;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.line << " -> " << error;
    }
}

TEST(EventRecord, TimesAreUtcToTheMillisecond) {
    // 951782400999 falls on the leap day of 2000. -1500 lies before the epoch and has to be
    // rounded down to second -2 with 500 milliseconds added, giving 23:59:58.500; rounding towards
    // zero would leave a negative fraction.
    const struct {
        int64_t ms;
        const char* text;
    } cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {1798020902123, "2026-12-23T10:15:02.123Z"},
        {951782400999, "2000-02-29T00:00:00.999Z"},
        {-1500, "1969-12-31T23:59:58.500Z"},
    };
    for (const auto& c : cases) {
        system_clock::time_point time{milliseconds(c.ms)};
        EXPECT_EQ(EventRecord::FormatTime(time), c.text);
        system_clock::time_point back;
        ASSERT_TRUE(EventRecord::ParseTime(c.text, back)) << c.text;
        EXPECT_EQ(back, time) << c.text;
    }
    system_clock::time_point ignored;
    // These have a space in place of the T, a thirteenth month, and no milliseconds. The parser
    // accepts only the form that FormatTime writes, not other common spellings of a time.
    for (const char* bad : {"2026-12-23 10:15:02.123Z", "2026-13-23T10:15:02.123Z", "2026-12-23T10:15:02Z"}) {
        EXPECT_FALSE(EventRecord::ParseTime(bad, ignored)) << bad;
    }
}
