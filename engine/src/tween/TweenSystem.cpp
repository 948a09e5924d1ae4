/*
 * Drives a TweenPool that it owns and forwards calls to it. PostUpdate steps the pool with the
 * engine's delta times, Advance with times the caller gives.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Time.h"

#include "TweenPool.h"

namespace engine {

TweenSystem::TweenSystem(int capacity) : pool_(std::make_unique<TweenPool>(capacity)) {}

// Defined here, where TweenPool is a complete type: unique_ptr needs that to delete it.
TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Current() {
    return CurrentInstance<TweenSystem>::Current();
}

void TweenSystem::PostUpdate() {
    pool_->Advance(Time::deltaTime(), Time::unscaledDeltaTime());
}

void TweenSystem::Advance(float deltaTime, float unscaledDeltaTime) {
    pool_->Advance(deltaTime, unscaledDeltaTime);
}

void TweenSystem::Reserve(int capacity) {
    pool_->Reserve(capacity);
}

int TweenSystem::Capacity() const {
    return pool_->Capacity();
}

int TweenSystem::Count() const {
    return pool_->Count();
}

} // namespace engine
