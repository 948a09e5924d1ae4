/*
 * Imitates an in-app review flow on the desktop: a request is granted after a set latency, and a
 * launch uses up the grant, presents a note and may open a store page. Answers wait in pending_
 * until Update moves the clock to their time, so callbacks run from Update. The steps taken go to
 * a history and to the log. Settings can be read from a JSON file, where an unknown field or a bad
 * value rejects the whole file.
 */
#include "engine/services/LocalReviewService.h"

#include "engine/core/Log.h"

#include "data/JsonChecks.h"
#include "data/JsonSource.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace engine {

namespace {

bool OpenWithDesktop(const std::string& address) {
    return SDL_OpenURL(address.c_str()) == 0;
}

// Reads the fields of `json` into `settings`; false with `error` naming the file and the field.
bool ReadFields(const nlohmann::json& json, const JsonSource& file, LocalReviewService::Settings& settings,
                std::string& error) {
    if (!json.is_object()) {
        error = file.Describe("", JsonChecks::Expected("an object of settings", json));
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        if (key == "latency") {
            // The type is tested first, since get<double> throws on text.
            if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 60) {
                error = file.Describe(key, JsonChecks::Expected("seconds from 0 to 60", value));
                return false;
            }
            settings.latency = value.get<float>();
        } else if (key == "note" || key == "storePage") {
            if (!value.is_string()) {
                error = file.Describe(key, JsonChecks::Expected("a string", value));
                return false;
            }
            (key == "note" ? settings.note : settings.storePage) = value.get<std::string>();
        } else {
            error = file.Describe(key, "unknown field (known: latency, note, storePage)");
            return false;
        }
    }
    if (!settings.storePage.empty() && !LocalReviewService::IsWebAddress(settings.storePage)) {
        error = file.Describe("storePage",
                              JsonChecks::Expected("an http:// or https:// address", json["storePage"]));
        return false;
    }
    return true;
}

} // namespace

bool LocalReviewService::IsWebAddress(const std::string& address) {
    size_t host = address.rfind("https://", 0) == 0 ? 8 : address.rfind("http://", 0) == 0 ? 7 : 0;
    if (host == 0 || address.size() <= host || address[host] == '/') {
        return false;
    }
    // Spaces, control characters and DEL are refused. Without the cast, bytes above 0x7F would be
    // negative where char is signed, and UTF-8 text would be refused too.
    return std::none_of(address.begin(), address.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; });
}

bool LocalReviewService::LoadSettings(const std::string& path, Settings& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = JsonSource{path}.Describe("", "cannot read the file");
        return false;
    }
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        error = JsonSource{path}.Describe("", "not valid JSON");
        return false;
    }
    // The fields are read into a copy of `out`, so those absent from the file keep the caller's
    // values and a failure leaves `out` as it was.
    Settings read = out;
    if (!ReadFields(json, JsonSource{path}, read, error)) {
        return false;
    }
    out = std::move(read);
    return true;
}

LocalReviewService::LocalReviewService() : LocalReviewService(Settings{}) {}

LocalReviewService::LocalReviewService(Settings settings)
    : settings_(std::move(settings)), opener_(&OpenWithDesktop) {}

void LocalReviewService::SetNotePresenter(std::function<void(const std::string&)> presenter) {
    presenter_ = std::move(presenter);
}

void LocalReviewService::SetPageOpener(std::function<bool(const std::string&)> opener) {
    opener_ = std::move(opener);
}

void LocalReviewService::Record(const std::string& entry) {
    history_.push_back(entry);
    Log::Info("In-app review: {0}", entry);
}

void LocalReviewService::Later(float delay, std::function<void()> deliver) {
    pending_.push_back({clock_ + delay, std::move(deliver)});
}

void LocalReviewService::RequestReviewFlow(RequestDone done) {
    Record("request");
    int id = nextId_++;
    // The id can be launched only once this answer is due. It is added before `done` runs, so
    // `done` may launch at once.
    Later(settings_.latency, [this, id, done = std::move(done)] {
        granted_.push_back(id);
        Record("granted " + std::to_string(id));
        if (done) {
            done("", ReviewInfo{id});
        }
    });
}

void LocalReviewService::LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) {
    auto it = std::find(granted_.begin(), granted_.end(), info.id);
    if (it == granted_.end()) {
        Record("launch refused " + std::to_string(info.id));
    } else {
        // A grant serves one launch; a second launch with the same id is refused.
        granted_.erase(it);
        ++launches_;
        Record("launch " + std::to_string(info.id));
        Record("note");
        if (presenter_) {
            presenter_(settings_.note);
        }
        if (!settings_.storePage.empty()) {
            // A missing opener counts as a failed opening and does not stop the flow.
            bool opened = opener_ && opener_(settings_.storePage);
            Record((opened ? "store page " : "store page failed ") + settings_.storePage);
        }
    }
    // `done` comes after a refused launch as well, with nothing to tell the two apart; the history
    // shows which it was. A delay of 0 means the next Update.
    if (done) {
        Later(0, std::move(done));
    }
}

void LocalReviewService::Update(float seconds) {
    // A negative or NaN step adds 0, so the clock does not run backwards.
    clock_ += std::max(0.0f, seconds);
    // Answers may ask for more; those wait for a later Update, as on a real service.
    std::vector<Pending> due;
    // Due answers move to the front in the order they were queued, not by their times: if one due
    // at 2.0 was queued before one due at 1.0 and a single step passes both, the first queued runs
    // first.
    auto notDue = std::stable_partition(pending_.begin(), pending_.end(),
                                        [this](const Pending& p) { return p.at <= clock_; });
    // They leave pending_ before any is called, because an answer may queue another and so
    // invalidate iterators into the vector.
    std::move(pending_.begin(), notDue, std::back_inserter(due));
    pending_.erase(pending_.begin(), notDue);
    for (auto& answer : due) {
        answer.deliver();
    }
}

} // namespace engine
