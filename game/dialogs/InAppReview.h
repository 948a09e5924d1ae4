#pragma once

#include "engine/core/Behaviour.h"
#include "engine/services/LocalReviewService.h"

#include "game/core/InstanceSlot.h"

#include <memory>
#include <string>

namespace game {

// Owns the game's in-app review service for the whole run (the first one made moves its object to
// the persistent scene; later copies remove themselves) and hands it to GlobalController::RateGame.
// On the desktop that is a LocalReviewService: its settings come from `settingsFile` under the
// assets folder ("services/review.json"), its thank-you note is the game's note above every
// screen, and it opens the configured store page in the browser (never in a headless run).
class InAppReview : public engine::Behaviour {
public:
    static inline InstanceSlot<InAppReview> Instance;

    std::string settingsFile = "services/review.json";

    engine::LocalReviewService* service() const { return service_.get(); }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<engine::LocalReviewService> service_;
};

} // namespace game
