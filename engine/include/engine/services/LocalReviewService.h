#pragma once

#include "engine/services/ReviewService.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The in-app review of a desktop build, which has no store sheet: a granted flow, once launched,
// shows a short thank-you note through the presenter and opens the game's store page in the
// browser when the settings name one (none is built in). Every request, grant, launch and page
// is recorded (`history()`) and logged. Time passes only through Update.
class LocalReviewService : public ReviewService {
public:
    struct Settings {
        float latency = 0.3f;                            // seconds until a request is answered
        std::string note = "Thank you for your review!"; // the note a launch shows
        std::string storePage;                           // an http(s) address; empty: none
    };

    // Reads a settings file ({"latency": 0.3, "note": "...", "storePage": ""}, every field
    // optional) over the values in `out`. False with `error` naming the file and the field for an
    // unreadable file, bad JSON, an unknown field, a wrong type, a latency outside 0..60 or a
    // store page that is not a plain http(s) address; `out` is then left as it was.
    static bool LoadSettings(const std::string& path, Settings& out, std::string& error);
    // A plain http:// or https:// address with a host and no spaces or control characters.
    static bool IsWebAddress(const std::string& address);

    LocalReviewService();
    explicit LocalReviewService(Settings settings);

    // Shows the note of a launched flow; none: the note is only logged.
    void SetNotePresenter(std::function<void(const std::string& text)> presenter);
    // Opens the store page; returns false when it could not. The default asks the desktop
    // (SDL_OpenURL); headless runs install one that opens nothing.
    void SetPageOpener(std::function<bool(const std::string& address)> opener);

    void RequestReviewFlow(RequestDone done) override;
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) override;
    // Advances the service's clock; answers that are due are delivered, in order.
    void Update(float seconds);

    const Settings& settings() const { return settings_; }
    // "request", "granted 1", "launch 1", "note", "store page https://...", "store page failed ...",
    // "launch refused 3", in the order they happened.
    const std::vector<std::string>& history() const { return history_; }
    int launches() const { return launches_; }

private:
    struct Pending {
        float at;
        std::function<void()> deliver;
    };
    void Record(const std::string& entry);
    void Later(float delay, std::function<void()> deliver);

    Settings settings_;
    std::function<void(const std::string&)> presenter_;
    std::function<bool(const std::string&)> opener_;
    std::vector<Pending> pending_;
    std::vector<int> granted_; // flows granted and not launched yet
    std::vector<std::string> history_;
    float clock_ = 0;
    int nextId_ = 1;
    int launches_ = 0;
};

} // namespace engine
