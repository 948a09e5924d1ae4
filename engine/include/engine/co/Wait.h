#pragma once

#include "engine/co/Co.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
struct WaitAwaiter {
    Co::WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle h) const noexcept {
        auto& p = h.promise();
        p.waitKind = kind;
        p.waitFrame = Time::frameCount();
        p.waitUntil =
            (kind == Co::WaitKind::Realtime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble()) + seconds;
    }
    void await_resume() const noexcept {}
};
} // namespace detail

// Waits for scaled game seconds (stops while the time scale is 0).
inline detail::WaitAwaiter Wait(float seconds) {
    return {Co::WaitKind::Scaled, seconds};
}
// Waits for real seconds, whatever the time scale.
inline detail::WaitAwaiter WaitRealtime(float seconds) {
    return {Co::WaitKind::Realtime, seconds};
}
// Waits until the next frame.
inline detail::WaitAwaiter NextFrame() {
    return {Co::WaitKind::Frame, 0};
}

} // namespace engine
