/*
 * Loads the services' settings from a JSON file and checks each value before it reaches the
 * caller. Load builds a table from section names to field names to readers, and each reader holds
 * a reference into a working copy of the settings. ReadSection runs the matching reader for each
 * field found in the document, so a field the file leaves out keeps the value the caller passed
 * in. The first unknown name or bad value stops the load with a message, and the caller's settings
 * change only after the whole document has passed.
 */
#include "engine/services/AnalyticsServiceSettings.h"

#include "engine/services/HttpClient.h"

#include "data/JsonChecks.h"
#include "data/JsonSource.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

namespace engine {

namespace {

using nlohmann::json;

// One section's readers, by field name; each checks its value and stores it, or says what it
// expected.
using Reader = std::function<bool(const json&, std::string& expected)>;
using Section = std::map<std::string, Reader>;

// Captures the target by reference, so the reader must not outlive the settings object it was
// built on; in Load both are locals of the same call.
Reader Flag(bool& out) {
    return [&out](const json& v, std::string& expected) {
        if (!v.is_boolean())
            return expected = "true or false", false;
        out = v.get<bool>();
        return true;
    };
}

Reader Seconds(float& out, double lo, double hi) {
    return [&out, lo, hi](const json& v, std::string& expected) {
        // A value that is not a number becomes NaN, which fails both comparisons, so the negated
        // range test turns it away with the same message as a number out of range.
        double d = v.is_number() ? v.get<double>() : std::nan("");
        if (!(d >= lo && d <= hi)) {
            std::ostringstream text;
            text << "a number of seconds from " << lo << " to " << hi;
            return expected = text.str(), false;
        }
        out = static_cast<float>(d);
        return true;
    };
}

// Only what the parser stored as unsigned passes: 5 does, while -5 and 5.0 do not. The range is
// compared in 64 bits before the cast, so with bounds that fit T the cast loses nothing.
template <class T> Reader Whole(T& out, uint64_t lo, uint64_t hi) {
    return [&out, lo, hi](const json& v, std::string& expected) {
        if (!v.is_number_unsigned() || v.get<uint64_t>() < lo || v.get<uint64_t>() > hi) {
            return expected = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi),
                   false;
        }
        out = static_cast<T>(v.get<uint64_t>());
        return true;
    };
}

// "" or an http(s) address; `files` also takes a file path.
Reader Address(std::string& out, bool files) {
    return [&out, files](const json& v, std::string& expected) {
        // With `files` set any text passes, since a path has no fixed form to test.
        bool ok = v.is_string() &&
                  (v.get<std::string>().empty() || files || HttpClient::IsHttpUrl(v.get<std::string>()));
        if (!ok) {
            return expected = files ? "text: \"\", an http(s):// address or a file path"
                                    : "text: \"\" or an http(s):// address",
                   false;
        }
        out = v.get<std::string>();
        return true;
    };
}

std::string Names(const Section& section) {
    std::string names;
    for (const auto& [name, reader] : section)
        names += (names.empty() ? "" : ", ") + name;
    return names;
}

// Reads one section; false with `error` in the format of JsonSource at the first bad value.
bool ReadSection(const json& value, const JsonSource& at, const Section& section, std::string& error) {
    if (!value.is_object()) {
        error = at.Describe("", JsonChecks::Expected("an object", value));
        return false;
    }
    for (const auto& [key, field] : value.items()) {
        auto reader = section.find(key);
        if (reader == section.end()) {
            error = at.Describe(key, "unknown field (known: " + Names(section) + ")");
            return false;
        }
        std::string expected;
        // Passing values are stored at once, so a failure here leaves earlier fields of the
        // working copy changed; Load then drops that copy.
        if (!reader->second(field, expected)) {
            error = at.Describe(key, JsonChecks::Expected(expected, field));
            return false;
        }
    }
    return true;
}

} // namespace

bool AnalyticsServiceSettings::Load(const std::string& path, AnalyticsServiceSettings& out,
                                    std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = JsonSource{path}.Describe("", "cannot be read");
        return false;
    }
    // The last argument turns parse exceptions off; a syntax error gives a discarded value, which
    // is tested next.
    json document = json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        error = JsonSource{path}.Describe("", "not a JSON object");
        return false;
    }
    // The readers point into this copy, so it has to exist before the table and stay in place
    // while the table is used.
    AnalyticsServiceSettings s = out;
    constexpr uint64_t kMaxInt = std::numeric_limits<int>::max();
    const std::map<std::string, Section> sections{
        {"analytics", {{"enabled", Flag(s.analyticsEnabled)}}},
        {"attribution", {{"enabled", Flag(s.attributionEnabled)}}},
        {"eventLog",
         {{"maxFileBytes", Whole(s.eventLog.maxFileBytes, 1024, uint64_t{1} << 40)},
          {"keepFiles", Whole(s.eventLog.keepFiles, 0, 1000)}}},
        {"upload",
         {{"collectorUrl", Address(s.upload.collectorUrl, false)},
          {"batchSize", Whole(s.upload.batchSize, 1, 100000)},
          {"intervalSeconds", Seconds(s.upload.intervalSeconds, 0, 86400)},
          {"timeoutSeconds", Seconds(s.upload.timeoutSeconds, 0.1, 600)},
          {"maxQueued", Whole(s.upload.maxQueued, 1, kMaxInt)}}},
        {"remoteConfig",
         {{"url", Address(s.remoteConfig.url, true)},
          {"timeoutSeconds", Seconds(s.remoteConfig.timeoutSeconds, 0.1, 600)},
          {"minimumFetchIntervalSeconds", Seconds(s.remoteConfig.minimumFetchIntervalSeconds, 0, 30 * 86400)},
          {"throttleSeconds", Seconds(s.remoteConfig.throttleSeconds, 0, 86400)}}},
    };
    for (const auto& [key, value] : document.items()) {
        auto section = sections.find(key);
        if (section == sections.end()) {
            error = JsonSource{path, "", "", key}.Describe(
                "", "unknown section (known: analytics, attribution, eventLog, remoteConfig, upload)");
            return false;
        }
        if (!ReadSection(value, JsonSource{path, "", "", key}, section->second, error)) {
            return false;
        }
    }
    out = s;
    return true;
}

} // namespace engine
