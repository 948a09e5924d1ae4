/*
 * Creates the review service, keeps it running and lends it to the global controller. Awake
 * settles which copy survives and builds the service, Start hands over a plain pointer to it, and
 * Update drives it. OnDestroy takes that pointer back, since the service is owned here.
 */
#include "game/dialogs/InAppReview.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/StringTable.h"

#include "game/core/GlobalController.h"
#include "game/core/TextKeys.h"

namespace game {

namespace {

// Both failures, a file that isn't found and one that can't be loaded, are logged and not thrown,
// so the caller gets a settings object in either case.
engine::LocalReviewService::Settings LoadSettings(const std::string& file) {
    engine::LocalReviewService::Settings settings;
    const std::string path = engine::Assets::Resolve(file, {".json"});
    std::string error;
    if (path.empty()) {
        engine::Log::Error("In-app review: no settings file {0} under the assets; the defaults apply", file);
    } else if (!engine::LocalReviewService::LoadSettings(path, settings, error)) {
        engine::Log::Error("In-app review: {0}; the defaults apply", error);
    }
    return settings;
}

// The settings' note is the English text; the player reads the string table's in the game's
// language.
void ShowNote(const std::string& note) {
    const std::string text = engine::StringTable::Get(TextKeys::kReviewNote, note);
    GlobalController* global = GlobalController::Instance;
    // With no controller or no ad placements to show the note, it goes to the log instead.
    if (global && global->adPlacements()) {
        global->adPlacements()->Tell(text);
    } else {
        engine::Log::Info("Told the player: {0}", text);
    }
}

} // namespace

void InAppReview::Reflect(engine::FieldVisitor& v) {
    v.Field("settingsFile", settingsFile);
}

void InAppReview::Awake() {
    // A later copy returns before making a service, so its service_ stays null; Update tests for
    // that.
    if (!Instance.RegisterFirst(this)) {
        gameObject()->SetActive(false);
        engine::Object::Destroy(gameObject());
        return;
    }
    engine::Object::DontDestroyOnLoad(gameObject());
    service_ = std::make_unique<engine::LocalReviewService>(LoadSettings(settingsFile));
    service_->SetNotePresenter(&ShowNote);
    if (engine::Application::Exists() && engine::Application::Get().options().headless) {
        service_->SetPageOpener([](const std::string& address) {
            engine::Log::Info("In-app review: a headless run does not open {0}", address);
            return true;
        });
    }
}

void InAppReview::Start() {
    // The first test keeps a duplicate from replacing the working service with its null one.
    if (Instance == this && GlobalController::Instance) {
        GlobalController::Instance->SetReviewService(service_.get());
    }
}

void InAppReview::Update() {
    if (service_) {
        // Unscaled time keeps the service going while the game's time scale is zero.
        service_->Update(engine::Time::unscaledDeltaTime());
    }
}

void InAppReview::OnDestroy() {
    if (!Instance.Release(this)) {
        return;
    }
    // service_ is freed with this component, so a pointer left in the controller would dangle. It
    // is cleared just when it is still this one, so a service set by someone else stays.
    if (GlobalController* global = GlobalController::Instance;
        global && global->reviewService() == service_.get()) {
        global->SetReviewService(nullptr);
    }
}

} // namespace game
