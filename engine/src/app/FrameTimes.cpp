/*
 * Collects frame and CPU times in milliseconds and logs a summary whenever the scene or the
 * section changes. Report empties both lists, so each summary covers only the frames added since
 * the previous one.
 */
#include "engine/app/FrameTimes.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
std::string Ms(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ms", ms);
    return text;
}

// Sorts the values and returns the one at the fraction of the way through them.
double At(std::vector<double>& values, double fraction) {
    std::sort(values.begin(), values.end());
    // The index is cut down, not interpolated: ten values at 0.9 give 8.1, so index 8. Report
    // returns early on an empty list, where size() - 1 would wrap.
    return values[static_cast<size_t>(fraction * (values.size() - 1))];
}
} // namespace

void FrameTimes::Add(const std::string& scene, double ms, double cpuMs) {
    if (scene != scene_) {
        // Reported before scene_ changes, so the old frames keep their own label.
        Report();
        scene_ = scene;
        section_.clear();
    }
    ms_.push_back(ms);
    cpuMs_.push_back(cpuMs);
}

void FrameTimes::StartSection(std::string name) {
    Report();
    section_ = std::move(name);
}

void FrameTimes::Report() {
    if (ms_.empty()) {
        return;
    }
    const std::string label = section_.empty() ? scene_ : scene_ + ": " + section_;
    Log::Info("Frame times ({0}, {1}): {2} frames, median {3}, 90% {4}, slowest {5}; CPU median {6}, 90% {7}",
              label, renderer_, ms_.size(), Ms(At(ms_, 0.5)), Ms(At(ms_, 0.9)), Ms(At(ms_, 1.0)),
              Ms(At(cpuMs_, 0.5)), Ms(At(cpuMs_, 0.9)));
    ms_.clear();
    cpuMs_.clear();
}

} // namespace engine
