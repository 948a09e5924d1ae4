#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Playback moved from time `from` to `to` (from <= to) of an animation `duration` long (> 0).
// Calls window(after, upTo) for every stretch of animation time covered, in order: an event at
// animation time t belongs to the stretch when after < t <= upTo. Calls passEnd() where playback
// crosses the end of the animation: once when a non-looping one reaches it, at every loop end of
// a looping one. With includeStart, an event at exactly `from` belongs to the first stretch.
template <class Window, class PassEnd>
void VisitPasses(float from, float to, float duration, bool loop, bool includeStart, Window window,
                 PassEnd passEnd) {
    // A huge step over a very short looping animation would otherwise visit millions of passes.
    constexpr long long kMaxPasses = 1000;
    auto justBefore = [](float time) { return std::nextafter(time, -1e30f); };
    if (!loop) {
        window(includeStart ? justBefore(from) : from, std::min(to, duration));
        if (from < duration && to >= duration) {
            passEnd();
        }
        return;
    }
    auto firstPass = static_cast<long long>(std::floor(from / duration));
    auto lastPass = static_cast<long long>(std::floor(to / duration));
    bool capped = lastPass - firstPass > kMaxPasses;
    if (capped) {
        firstPass = lastPass - kMaxPasses;
    }
    for (long long pass = firstPass; pass <= lastPass; ++pass) {
        float start = static_cast<float>(pass) * duration;
        float after = -1; // a whole pass, time 0 included
        if (pass == firstPass && !capped) {
            after = includeStart ? justBefore(from - start) : from - start;
        }
        window(after, pass == lastPass ? to - start : duration);
        if (pass < lastPass) {
            passEnd();
        }
    }
}

} // namespace engine
