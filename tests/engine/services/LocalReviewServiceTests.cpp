/*
 * Checks the local review service: a request is granted after a latency, launching the granted
 * flow shows a note and may open a store page, and the steps are kept in a history that the tests
 * compare. Completions come out of Update and not out of the calls that asked for them, so the
 * tests step time by hand. The second half covers which addresses are accepted and how a JSON
 * settings file is laid over settings that already hold values.
 */
#include "engine/services/LocalReviewService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Pairs a service with recorders for its notes and opened pages. The callbacks capture `this`, so
// a Flow has to stay where it was built; a copy would go on writing into the first one.
struct Flow {
    LocalReviewService service;
    std::vector<std::string> notes;
    std::vector<std::string> opened;

    Flow() : Flow(LocalReviewService::Settings{}) {}
    explicit Flow(LocalReviewService::Settings settings) : service(std::move(settings)) {
        service.SetNotePresenter([this](const std::string& text) { notes.push_back(text); });
        service.SetPageOpener([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
    }
};

TEST(LocalReviewService, ARequestIsGrantedAfterTheLatencyAndItsLaunchShowsTheNoteOnce) {
    Flow flow;
    ReviewInfo granted;
    // Success is reported as an empty error, so the text starts out non-empty to tell a granted
    // request from a callback that has not run.
    std::string error = "none yet";
    flow.service.RequestReviewFlow([&](const std::string& e, const ReviewInfo& info) {
        error = e;
        granted = info;
    });
    flow.service.Update(0.2f);
    EXPECT_EQ(error, "none yet"); // still asking
    // The two steps add up to 0.3 seconds; the 0.2 before was not enough.
    flow.service.Update(0.1f);
    EXPECT_EQ(error, "");
    ASSERT_NE(granted.id, 0);

    bool over = false;
    flow.service.LaunchReviewFlow(granted, [&] { over = true; });
    EXPECT_EQ(flow.notes, std::vector<std::string>{"Thank you for your review!"});
    EXPECT_FALSE(over); // never from inside the call
    flow.service.Update(0);
    EXPECT_TRUE(over);

    // The same flow again shows nothing but is still over.
    bool againOver = false;
    // A granted flow is good for one launch. The second is refused in the history and leaves
    // launches() at 1, yet its callback still runs, so a game that waits for it goes on.
    flow.service.LaunchReviewFlow(granted, [&] { againOver = true; });
    flow.service.Update(0);
    EXPECT_TRUE(againOver);
    EXPECT_EQ(flow.notes.size(), 1u);
    EXPECT_EQ(flow.service.launches(), 1);
    EXPECT_TRUE(flow.opened.empty()); // no store page is built in
    EXPECT_EQ(flow.service.history(),
              (std::vector<std::string>{"request", "granted 1", "launch 1", "note", "launch refused 1"}));
}

TEST(LocalReviewService, AConfiguredStorePageIsOpenedAtLaunchAndAFailureIsRecorded) {
    // With a latency of zero, a single Update(0) is enough to grant the request.
    Flow flow({0.0f, "Thanks!", "https://store.example/app"});
    ReviewInfo granted;
    flow.service.RequestReviewFlow([&](const std::string&, const ReviewInfo& info) { granted = info; });
    flow.service.Update(0);
    // The completion may be null, and the page is opened inside this call: no Update comes before
    // the check.
    flow.service.LaunchReviewFlow(granted, nullptr);
    EXPECT_EQ(flow.opened, std::vector<std::string>{"https://store.example/app"});
    EXPECT_EQ(flow.service.history().back(), "store page https://store.example/app");

    flow.service.SetPageOpener([](const std::string&) { return false; });
    // The first grant was used up by its launch, so a new request is needed to reach the failing
    // opener.
    flow.service.RequestReviewFlow([&](const std::string&, const ReviewInfo& info) { granted = info; });
    flow.service.Update(0);
    flow.service.LaunchReviewFlow(granted, nullptr);
    EXPECT_EQ(flow.service.history().back(), "store page failed https://store.example/app");
}

TEST(LocalReviewService, OnlyPlainWebAddressesCount) {
    EXPECT_TRUE(LocalReviewService::IsWebAddress("https://play.example.com/store/apps?id=x"));
    EXPECT_TRUE(LocalReviewService::IsWebAddress("http://example.com"));
    // Covers a missing host, other schemes, a missing scheme, and a space or line break inside an
    // address that starts well.
    for (const char* bad : {"", "https://", "https:///path", "file:///etc/passwd", "javascript:alert(1)",
                            "https://a.com/ b", "https://a.com/\n", "ftp://a.com", "example.com"}) {
        EXPECT_FALSE(LocalReviewService::IsWebAddress(bad)) << bad;
    }
}

// Gives each test a settings file of its own, named after the process and the test, so that
// parallel runs do not overwrite one another. The file is removed afterwards.
class ReviewSettingsFile : public ::testing::Test {
protected:
    ReviewSettingsFile()
        : path_((fs::temp_directory_path() /
                 ("review_settings_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json"))
                    .string()) {}
    ~ReviewSettingsFile() override {
        // The overload with an error code does not throw on a failed removal, which would be fatal
        // in a destructor.
        std::error_code ignored;
        fs::remove(path_, ignored);
    }
    // The temporary stream is closed before the path is returned, so the caller can load the file
    // at once. A second call replaces the earlier text.
    std::string Write(const std::string& text) {
        std::ofstream(path_) << text;
        return path_;
    }
    std::string path_;
};

TEST_F(ReviewSettingsFile, TheGameFileHasNoStorePageAndAFileOnlyOverridesWhatItNames) {
    LocalReviewService::Settings settings;
    std::string error;
    ASSERT_TRUE(
        LocalReviewService::LoadSettings(std::string(GAME_ASSETS) + "/services/review.json", settings, error))
        << error;
    EXPECT_EQ(settings.storePage, "");
    // Loads into the same settings object again: the file names just the store page, so the
    // latency must keep its earlier value.
    ASSERT_TRUE(
        LocalReviewService::LoadSettings(Write(R"({"storePage": "https://s.example/x"})"), settings, error));
    EXPECT_EQ(settings.storePage, "https://s.example/x");
    EXPECT_FLOAT_EQ(settings.latency, 0.3f); // kept from the game file
}

// Field names are case-sensitive, which makes `storepage` an unknown field. An error has to name
// both the file and what is wrong in it.
TEST_F(ReviewSettingsFile, ABadFileNamesTheFieldAndChangesNothing) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c :
         {Case{R"({"latency": -1})", "field 'latency': expected seconds from 0 to 60, found -1"},
          Case{R"({"note": 3})", "field 'note': expected a string, found 3"},
          Case{R"({"storepage": ""})", "field 'storepage': unknown field"},
          Case{R"({"storePage": "file:///etc/passwd"})",
               "field 'storePage': expected an http:// or https://"},
          Case{"{", "not valid JSON"}}) {
        LocalReviewService::Settings settings;
        // Set to a text of its own, so a loader that falls back to defaults on an error would be
        // noticed.
        settings.note = "kept";
        std::string error;
        EXPECT_FALSE(LocalReviewService::LoadSettings(Write(c.text), settings, error)) << c.text;
        EXPECT_NE(error.find(path_), std::string::npos) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(settings.note, "kept");
    }
}

} // namespace
} // namespace engine
