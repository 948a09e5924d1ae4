#pragma once

#include "engine/core/CurrentInstance.h"
#include "engine/core/WorldSystem.h"

#include <memory>

namespace engine {

class TweenPool;

// The tween engine: a fixed pool of tweens advanced once per frame in the PostUpdate phase (after
// Update and timed sequences, before LateUpdate). The application makes one and adds it to the
// World; while it lives it is the one that Tweens and Tween handles use (the newest one made, like
// World::Current).
//
// The pool holds `capacity` tweens; making one more grows it once (doubling) with an error line in
// the log, so a too small capacity shows up without losing tweens. Nothing is allocated while
// tweens advance, and making a tween allocates only for a callback too big to be kept inline.
// Main thread only.
class TweenSystem : public WorldSystem {
public:
    static constexpr int kDefaultCapacity = 256;

    explicit TweenSystem(int capacity = kDefaultCapacity);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    static TweenSystem* Current();

    void PostUpdate() override;
    // Advances every tween by explicit frame times (PostUpdate passes Time's).
    void Advance(float deltaTime, float unscaledDeltaTime);

    // Makes room for at least `capacity` tweens without a warning; never shrinks.
    void Reserve(int capacity);
    int Capacity() const;
    // Tweens that are active (made and neither completed nor killed).
    int Count() const;

private:
    friend class TweenPool; // TweenPool::Current reads the current system's pool

    std::unique_ptr<TweenPool> pool_;
    // Last, so gone before pool_: handles and makers see the previous system while the pool and
    // the captures in it are destroyed.
    CurrentInstance<TweenSystem> current_{*this};
};

} // namespace engine
