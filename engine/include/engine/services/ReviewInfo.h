#pragma once

namespace engine {

// A review flow granted by an in-app review service: what LaunchReviewFlow takes. Good for one
// launch; id 0 was never granted.
struct ReviewInfo {
    int id = 0;
};

} // namespace engine
