/*
 * Checks how AdServiceSettings::Load reads one named section of a JSON ad settings file. A test
 * either writes JSON text into its own temporary folder or takes a shipped file, then passes the
 * path, the section, the settings to fill and an error string to Load. After a successful load the
 * fields are compared with the file's values, or with the defaults where the file is silent. After
 * a failed one the error text must start with the path, and in the table of bad files the settings
 * must be as they were before the call. Two tests also read the game's file and the level test
 * file, so editing those files can fail tests here.
 */
#include "engine/services/AdServiceSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// GAME_ASSETS and LEVEL_TEST_DATA have to be defined by the build as folder paths without a
// trailing slash, since the slash is added here.
const std::string kGameFile = std::string(GAME_ASSETS) + "/services/ads.json";
const std::string kLevelTestFile = std::string(LEVEL_TEST_DATA) + "/ads.json";

class AdServiceSettingsTest : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time apart, and the test's name keeps
    // tests within one program apart, so none overwrites another's ads.json. GoogleTest constructs
    // the fixture while its test is current, which is why current_test_info() can be used already.
    AdServiceSettingsTest() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ =
            fs::temp_directory_path() / ("services_tests_" + std::to_string(::getpid()) + "_" + test->name());
        fs::create_directories(folder_);
    }
    ~AdServiceSettingsTest() override {
        // The overload with an error code reports failure through its argument instead of
        // throwing. An exception leaving a destructor would end the whole test program, and a
        // leftover folder is not worth that.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Replaces the folder's single ads.json and returns its path, so a second call in the same
    // test discards the first text. The unnamed stream is destroyed at the end of its statement,
    // which flushes and closes the file before Load opens it.
    std::string Write(const std::string& text) {
        const std::string path = (folder_ / "ads.json").string();
        std::ofstream(path) << text;
        return path;
    }

    // Owned by one test: created in the constructor and removed with all its contents in the
    // destructor.
    fs::path folder_;
};

TEST_F(AdServiceSettingsTest, AnEmptySectionKeepsEveryDefault) {
    AdServiceSettings settings;
    // A value that differs from the default shows that Load leaves an unnamed field as the caller
    // set it, rather than resetting it.
    settings.name = "kept";
    std::string error;
    ASSERT_TRUE(AdServiceSettings::Load(Write(R"({"mediation": {}})"), "mediation", settings, error))
        << error;
    const AdServiceSettings defaults;
    EXPECT_EQ(settings.name, "kept");
    // Neither the section nor the top level gives a seed here, so it stays 0.
    EXPECT_EQ(settings.seed, 0u);
    EXPECT_EQ(settings.networks, defaults.networks);
    EXPECT_EQ(settings.nativeImages, defaults.nativeImages);
    EXPECT_FLOAT_EQ(settings.format(AdFormat::Rewarded).fillRate, 1);
    EXPECT_EQ(settings.format(AdFormat::Rewarded).latency, glm::vec2(1, 3));
    // With no "region" in the file the value depends on the machine running the test, so only its
    // form can be checked: empty, or two letters.
    EXPECT_TRUE(settings.deviceRegion.empty() || settings.deviceRegion.size() == 2)
        << "from the locale: " << settings.deviceRegion;
}

TEST_F(AdServiceSettingsTest, TheFileOverridesWhatItNames) {
    // The top-level "region" and "seed" stand after the mediation section in the text, and both
    // sections are read from this one file. That lets the test check precedence: mediation has a
    // seed of its own, 11, while networkA has none and must fall back to 5.
    const std::string path = Write(R"({
        "mediation": { "seed": 11, "name": "Mediation", "countryCode": "fr", "consentRequired": true,
                       "networks": ["AppLovin", "Pangle"], "nativeImages": [[300, 250]],
                       "formats": { "rewarded": { "fillRate": 0.25, "latency": [2, 4], "failFirstLoads": 3 },
                                    "banner": { "collapsibleRate": 0.5, "revenue": [0, 0.002] } } },
        "region": "gb",
        "seed": 5,
        "networkA": { "initLatency": 1.5 } })");
    AdServiceSettings mediation;
    std::string error;
    ASSERT_TRUE(AdServiceSettings::Load(path, "mediation", mediation, error)) << error;
    EXPECT_EQ(mediation.seed, 11u) << "the section's seed wins wherever it stands";
    EXPECT_EQ(mediation.name, "Mediation");
    // Codes are stored in upper case: "fr" in the file becomes "FR", and the top-level "gb" below
    // becomes "GB".
    EXPECT_EQ(mediation.countryCode, "FR");
    EXPECT_EQ(mediation.deviceRegion, "GB");
    EXPECT_TRUE(mediation.consentRequired);
    EXPECT_EQ(mediation.networks, (std::vector<std::string>{"AppLovin", "Pangle"}));
    EXPECT_EQ(mediation.nativeImages, (std::vector<glm::ivec2>{{300, 250}}));
    // A format is overridden field by field. The file names fillRate, latency and failFirstLoads
    // for rewarded ads, and the duration it leaves out keeps its default of 0.
    const auto& rewarded = mediation.format(AdFormat::Rewarded);
    EXPECT_FLOAT_EQ(rewarded.fillRate, 0.25f);
    EXPECT_EQ(rewarded.latency, glm::vec2(2, 4));
    EXPECT_EQ(rewarded.failFirstLoads, 3);
    EXPECT_FLOAT_EQ(rewarded.duration, 0) << "not named: the default";
    EXPECT_FLOAT_EQ(mediation.format(AdFormat::Banner).collapsibleRate, 0.5f);
    EXPECT_EQ(mediation.format(AdFormat::Banner).revenue, glm::vec2(0, 0.002f));

    // A fresh object for the second section. Its rewarded fill rate must be the default 1 and not
    // mediation's 0.25, which shows that one section's formats do not reach another.
    AdServiceSettings networkA;
    ASSERT_TRUE(AdServiceSettings::Load(path, "networkA", networkA, error)) << error;
    EXPECT_EQ(networkA.seed, 5u) << "the top-level seed";
    EXPECT_FLOAT_EQ(networkA.initLatency, 1.5f);
    EXPECT_FLOAT_EQ(networkA.format(AdFormat::Rewarded).fillRate, 1);
}

TEST_F(AdServiceSettingsTest, TheGamesFilesLoad) {
    std::string error;
    // Each section gets its own object, because Load keeps what a section does not name and a
    // shared one would mix the two.
    AdServiceSettings mediation, networkA;
    ASSERT_TRUE(AdServiceSettings::Load(kGameFile, "mediation", mediation, error)) << error;
    ASSERT_TRUE(AdServiceSettings::Load(kGameFile, "networkA", networkA, error)) << error;
    // These values are copied from the shipped file, so a deliberate change there has to be
    // repeated here.
    EXPECT_EQ(mediation.name, "Mediation (simulated)");
    EXPECT_EQ(mediation.networks.size(), 5u);
    EXPECT_FLOAT_EQ(mediation.format(AdFormat::Rewarded).duration, 15);
    EXPECT_EQ(networkA.name, "Network A (simulated)");
    EXPECT_EQ(networkA.networks, std::vector<std::string>{"AdMob"});
    EXPECT_FLOAT_EQ(networkA.format(AdFormat::Banner).collapsibleRate, 0.7f);
    EXPECT_EQ(networkA.nativeImages.size(), 2u);
    for (const std::string section : {"mediation", "networkA"}) {
        // Created anew in each pass, so that the 0 loaded for the first section cannot make the
        // check pass for the second.
        AdServiceSettings levels;
        ASSERT_TRUE(AdServiceSettings::Load(kLevelTestFile, section, levels, error)) << error;
        EXPECT_FLOAT_EQ(levels.format(AdFormat::AppOpen).fillRate, 0) << section;
    }
}

// The level scripts' file must stay the game's file with app-open ads that never fill.
TEST_F(AdServiceSettingsTest, TheLevelTestFileDiffersFromTheGamesOnlyInAppOpenFill) {
    // Reads the raw JSON without going through AdServiceSettings, so the comparison covers
    // whatever the files contain. A file that is missing or malformed makes parse throw, which
    // fails the test.
    auto read = [](const std::string& path) { return nlohmann::json::parse(std::ifstream(path)); };
    nlohmann::json game = read(kGameFile);
    nlohmann::json levels = read(kLevelTestFile);
    for (const char* section : {"mediation", "networkA"}) {
        // A reference into the parsed document, so the assignment below changes levels itself.
        // at() throws when a key is absent, so a renamed section or format fails the test instead
        // of being skipped.
        auto& appOpen = levels.at(section).at("formats").at("appOpen");
        EXPECT_EQ(appOpen.at("fillRate"), 0) << section;
        // Once the 0 has been checked, the game's fill rate is put in its place. The one permitted
        // difference is then gone, and the comparison after the loop fails on any other.
        appOpen["fillRate"] = game.at(section).at("formats").at("appOpen").at("fillRate");
    }
    EXPECT_EQ(levels, game);
}

TEST_F(AdServiceSettingsTest, ABadFileNamesTheFileTheSectionAndTheField) {
    // The error is only the beginning of the expected message, so a row can stop where the rest
    // does not matter, as in "unknown field (known: fillRate, ".
    struct Case {
        const char* text;
        const char* error; // after "PATH: "
    };
    // Neighbouring rows often fail for different reasons. A duration of 1e300 is a valid double
    // above the limit of 3600, so the message names the field, while 1e400 does not fit a double
    // and is refused by the JSON parser before any section is known. Likewise 3000000000 is a
    // whole number but exceeds 2147483647, and [3, 1] has two valid numbers in the wrong order.
    const Case cases[] = {
        {R"({"mediation": {"formats": {"rewarded": {"fillRate": 7}}}})",
         "section mediation, field 'formats.rewarded.fillRate': expected a number from 0 to 1, found 7"},
        {R"({"mediation": {"formats": {"rewarded": {"fillRate": "high"}}}})",
         "section mediation, field 'formats.rewarded.fillRate': expected a number from 0 to 1, found "
         "\"high\""},
        {R"({"mediation": {"formats": {"banner": {"displayFailRate": -0.5}}}})",
         "section mediation, field 'formats.banner.displayFailRate': expected a number from 0 to 1, found "
         "-0.5"},
        {R"({"mediation": {"formats": {"banner": {"latency": [3, 1]}}}})",
         "section mediation, field 'formats.banner.latency': expected [min, max] with 0 <= min <= max <= "
         "3600, found [3,1]"},
        {R"({"mediation": {"formats": {"banner": {"latency": [-1, 1]}}}})",
         "section mediation, field 'formats.banner.latency': "},
        {R"({"mediation": {"formats": {"banner": {"latency": [1]}}}})",
         "section mediation, field 'formats.banner.latency': "},
        {R"({"mediation": {"formats": {"mrec": {"revenue": [0.1, "x"]}}}})",
         "section mediation, field 'formats.mrec.revenue': "},
        {R"({"mediation": {"formats": {"appOpen": {"duration": 1e300}}}})",
         "section mediation, field 'formats.appOpen.duration': expected a number from 0 to 3600, found "
         "1e+300"},
        {R"({"mediation": {"formats": {"appOpen": {"duration": 1e400}}}})",
         "not valid JSON (number overflow"},
        {R"({"mediation": {"formats": {"appOpen": {"failFirstLoads": 123456789012345678901234567890}}}})",
         "section mediation, field 'formats.appOpen.failFirstLoads': expected a whole number from 0 to "
         "2147483647"},
        {R"({"mediation": {"formats": {"appOpen": {"failFirstLoads": -1}}}})",
         "section mediation, field 'formats.appOpen.failFirstLoads': expected a whole number from 0 to "
         "2147483647, found -1"},
        {R"({"mediation": {"formats": {"appOpen": {"failFirstLoads": 1.5}}}})",
         "section mediation, field 'formats.appOpen.failFirstLoads': "},
        {R"({"mediation": {"formats": {"appOpen": {"failFirstLoads": 3000000000}}}})",
         "section mediation, field 'formats.appOpen.failFirstLoads': "},
        {R"({"mediation": {"formats": {"banner": {"fillrate": 0.5}}}})",
         "section mediation, field 'formats.banner.fillrate': unknown field (known: fillRate, "},
        {R"({"mediation": {"formats": {"rewardedVideo": {}}}})",
         "section mediation, field 'formats.rewardedVideo': unknown format"},
        {R"({"mediation": {"formats": []}})",
         "section mediation, field 'formats': expected an object of formats, found []"},
        {R"({"mediation": {"formats": {"native": 1}}})",
         "section mediation, field 'formats.native': expected an object, found 1"},
        {R"({"mediation": {"netwoks": ["AdMob"]}})",
         "section mediation, field 'netwoks': unknown field (known: name, "},
        {R"({"mediation": {"networks": []}})",
         "section mediation, field 'networks': expected a non-empty list of names, found []"},
        {R"({"mediation": {"creatives": ["robot", ""]}})",
         "section mediation, field 'creatives[1]': expected a non-empty string, found \"\""},
        {R"({"mediation": {"nativeImages": [[1200, 627], [0, 10]]}})",
         "section mediation, field 'nativeImages[1]': expected [width, height] in whole pixels from 1 to "
         "10000, found [0,10]"},
        {R"({"mediation": {"countryCode": "USA"}})",
         "section mediation, field 'countryCode': expected two letters"},
        {R"({"mediation": {"consentGiven": "yes"}})",
         "section mediation, field 'consentGiven': expected true or false, found \"yes\""},
        {R"({"mediation": {"name": "Changed", "density": 0}})",
         "section mediation, field 'density': expected a number from 0.5 to 10, found 0"},
        {R"({"mediation": {"name": ""}})", "section mediation, field 'name': expected a non-empty string"},
        {R"({"mediation": {"seed": -1}})",
         "section mediation, field 'seed': expected a whole number from 0 to 18446744073709551615"},
        {R"({"seed": 1.5, "mediation": {}})", "field 'seed': expected a whole number"},
        {R"({"region": 5, "mediation": {}})",
         "field 'region': expected two letters (\"US\") or \"\", found 5"},
        {R"({"regoin": "DE", "mediation": {}})", "section regoin: expected a section object"},
        {R"({"mediation": []})",
         "section mediation: expected a section object (the top level holds \"region\", \"seed\" and "
         "sections), found []"},
        {R"({"networkA": {}})", "section mediation: no such section (the file has networkA)"},
        {R"([])", "expected an object of sections, found []"},
        {R"({"mediation": {)", "not valid JSON (parse error at line 1"},
        {R"({"mediation": {}} // the defaults)", "not valid JSON"},
    };
    for (const Case& c : cases) {
        // Adds the row's JSON to any failure in this pass, since the checks below would otherwise
        // not tell which row failed.
        SCOPED_TRACE(c.text);
        const std::string path = Write(c.text);
        AdServiceSettings settings;
        settings.name = "kept";
        std::string error;
        EXPECT_FALSE(AdServiceSettings::Load(path, "mediation", settings, error));
        // rfind with position 0 tries a match only at the start of the text, so a result of 0
        // means that the message begins with the path and the row's text.
        EXPECT_EQ(error.rfind(path + ": " + c.error, 0), 0u) << error;
        // The row with "name": "Changed" and a density of 0 matters most here: the name is valid,
        // yet it must not reach the settings when another field of the section is refused.
        EXPECT_EQ(settings.name, "kept");
        EXPECT_FLOAT_EQ(settings.format(AdFormat::Rewarded).fillRate, 1) << "nothing read from a bad file";
    }
}

TEST_F(AdServiceSettingsTest, AMissingFileIsAnError) {
    // The fixture has created the folder but nothing has been written into it, so only the file is
    // missing. The message is compared in full and must also name the requested section.
    const std::string path = (folder_ / "missing.json").string();
    AdServiceSettings settings;
    std::string error;
    EXPECT_FALSE(AdServiceSettings::Load(path, "networkA", settings, error));
    EXPECT_EQ(error, path + ": cannot open the ad settings file (for section networkA)");
}

} // namespace
} // namespace engine
