#pragma once

namespace engine {

// Frame clock. The main loop advances it; everything else reads it. Durations are in seconds.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    static float deltaTime() { return deltaTime_; }                 // scaled frame time
    static float unscaledDeltaTime() { return unscaledDeltaTime_; } // real frame time
    static float time() { return static_cast<float>(time_); }       // scaled time since start
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
    static double timeAsDouble() { return time_; }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float timeScale() { return timeScale_; }
    static void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static long frameCount() { return frameCount_; }

    // Called by the main loop once per frame with the real duration of the last frame.
    static void Advance(float unscaledDelta);
    // Back to the state of a fresh process (tests).
    static void Reset();

private:
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float timeScale_ = 1;
    static inline long frameCount_ = 0;
};

} // namespace engine
