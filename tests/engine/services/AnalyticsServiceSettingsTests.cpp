/*
 * Checks AnalyticsServiceSettings::Load against the game's own file, a file naming only two
 * fields, and a table of bad files. Load takes a path, the settings to fill and an error string,
 * and returns whether the file was accepted. A field missing from the file keeps its value, and a
 * refused file changes nothing and yields an error naming the file and the place. The tests of
 * invented text share one temporary file, so each has to load it before the next text is written.
 */
#include "engine/services/AnalyticsServiceSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using engine::AnalyticsServiceSettings;

namespace {
// The process id separates test programs running at once, but every call within one program writes
// the same file and replaces its contents. The stream is closed at the end of its statement, so
// the text is on disk when the path is returned.
std::string Write(const std::string& text) {
    auto path = std::filesystem::temp_directory_path() /
                ("analytics-settings-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << text;
    return path.string();
}
} // namespace

TEST(AnalyticsServiceSettings, TheGamesFileSaysWhatTheBuiltInDefaultsSay) {
    AnalyticsServiceSettings defaults, loaded;
    loaded.eventLog.keepFiles = 99; // every field is in the file, so this is overwritten
    std::string error;
    // The path is joined by the compiler from adjacent literals, so GAME_ASSETS has to be a string
    // literal here.
    ASSERT_TRUE(AnalyticsServiceSettings::Load(GAME_ASSETS "/services/analytics.json", loaded, error))
        << error;
    EXPECT_EQ(loaded.analyticsEnabled, defaults.analyticsEnabled);
    EXPECT_EQ(loaded.eventLog.maxFileBytes, defaults.eventLog.maxFileBytes);
    EXPECT_EQ(loaded.eventLog.keepFiles, defaults.eventLog.keepFiles);
    EXPECT_EQ(loaded.upload.collectorUrl, ""); // no address built in
    EXPECT_EQ(loaded.upload.batchSize, defaults.upload.batchSize);
    EXPECT_EQ(loaded.remoteConfig.url, "");
    EXPECT_EQ(loaded.remoteConfig.timeoutSeconds, defaults.remoteConfig.timeoutSeconds);
    EXPECT_EQ(loaded.remoteConfig.minimumFetchIntervalSeconds,
              defaults.remoteConfig.minimumFetchIntervalSeconds);
}

TEST(AnalyticsServiceSettings, AFileOnlyChangesWhatItNames) {
    AnalyticsServiceSettings s;
    std::string error;
    ASSERT_TRUE(AnalyticsServiceSettings::Load(
        Write(
            R"({"remoteConfig": {"url": "tests/config.json"}, "upload": {"collectorUrl": "http://127.0.0.1:9/c"}})"),
        s, error))
        << error;
    EXPECT_EQ(s.remoteConfig.url, "tests/config.json");
    EXPECT_EQ(s.upload.collectorUrl, "http://127.0.0.1:9/c");
    // The file has an upload section but names only collectorUrl in it, so the batch size keeps
    // its default of 50. A section that appears in part is not reset as a whole.
    EXPECT_EQ(s.upload.batchSize, 50);
    EXPECT_TRUE(s.analyticsEnabled);
}

TEST(AnalyticsServiceSettings, AnErrorNamesTheFieldAndChangesNothing) {
    // Each pair holds the file's text and a fragment that must occur somewhere in the error
    // message, so the wording around it may change.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "not a JSON object"},
        {R"({"analytic": {}})", "section analytic: unknown section"},
        {R"({"analytics": {"enable": true}})",
         "section analytics, field 'enable': unknown field (known: enabled)"},
        {R"({"analytics": {"enabled": 1}})",
         "section analytics, field 'enabled': expected true or false, found 1"},
        {R"({"eventLog": {"maxFileBytes": 10}})",
         "section eventLog, field 'maxFileBytes': expected a whole number from 1024"},
        {R"({"eventLog": {"keepFiles": -1}})",
         "section eventLog, field 'keepFiles': expected a whole number"},
        {R"({"upload": {"collectorUrl": "ftp://collector/"}})",
         "section upload, field 'collectorUrl': expected text: \"\" or an http(s)://"},
        {R"({"upload": {"batchSize": 0}})", "section upload, field 'batchSize'"},
        {R"({"remoteConfig": {"timeoutSeconds": 0}})",
         "section remoteConfig, field 'timeoutSeconds': expected a number of seconds"},
        {R"({"remoteConfig": {"url": 5}})", "section remoteConfig, field 'url'"},
        {R"({"upload": []})", "section upload: expected an object"},
    };
    for (const auto& [text, expected] : cases) {
        AnalyticsServiceSettings s;
        // 7 is neither the default of 50 nor a value used in the table, so both a reset to
        // defaults and a partly applied file would show in the last check.
        s.upload.batchSize = 7;
        std::string error;
        std::string path = Write(text);
        EXPECT_FALSE(AnalyticsServiceSettings::Load(path, s, error)) << text;
        // The path must be in the message as well, so that a reader of the log knows which file to
        // correct.
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
        EXPECT_EQ(s.upload.batchSize, 7) << text;
    }
    // A file that cannot be opened is a separate case from the table, whose texts are all written
    // to disk first.
    AnalyticsServiceSettings s;
    std::string error;
    EXPECT_FALSE(AnalyticsServiceSettings::Load("/no/such/analytics.json", s, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}
