#pragma once

#include "engine/services/ReviewInfo.h"

#include <functional>
#include <string>

namespace engine {

// An in-app review service: the store's own "rate this app" sheet, shown over the game. A game
// first asks for a review flow, then launches it with the info it was granted. As on the stores,
// the game never learns whether the player rated, or what: a launch only reports that the flow is
// over. Callbacks arrive later, on the main thread, never from inside the call that asked.
class ReviewService {
public:
    using RequestDone = std::function<void(const std::string& error, const ReviewInfo& info)>;

    virtual ~ReviewService() = default;
    // `done` gets an empty error and a flow to launch, or an error and no flow.
    virtual void RequestReviewFlow(RequestDone done) = 0;
    // Shows the flow of `info`; `done` (optional) runs when it is over. A flow that was never
    // granted, or was launched already, shows nothing and is over at once.
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) = 0;
};

} // namespace engine
