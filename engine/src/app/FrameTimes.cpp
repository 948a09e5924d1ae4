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
} // namespace

void FrameTimes::Add(const std::string& scene, double ms) {
    if (scene != scene_) {
        Report();
        scene_ = scene;
        section_.clear();
    }
    ms_.push_back(ms);
}

void FrameTimes::StartSection(std::string name) {
    Report();
    section_ = std::move(name);
}

void FrameTimes::Report() {
    if (ms_.empty()) {
        return;
    }
    std::sort(ms_.begin(), ms_.end());
    const auto at = [&](double fraction) { return ms_[static_cast<size_t>(fraction * (ms_.size() - 1))]; };
    const std::string label = section_.empty() ? scene_ : scene_ + ": " + section_;
    Log::Info("Frame times ({0}, {1}): {2} frames, median {3}, 90% {4}, slowest {5}", label, renderer_,
              ms_.size(), Ms(at(0.5)), Ms(at(0.9)), Ms(ms_.back()));
    ms_.clear();
}

} // namespace engine
