#include "engine/tween/TweenSystem.h"

#include "engine/core/Time.h"

#include "TweenPool.h"

namespace engine {

namespace {
TweenSystem* currentSystem = nullptr;
} // namespace

TweenSystem::TweenSystem(int capacity)
    : pool_(std::make_unique<TweenPool>(capacity)), previous_(currentSystem) {
    currentSystem = this;
    TweenPool::SetCurrent(pool_.get());
}

TweenSystem::~TweenSystem() {
    // Handles and makers see the previous system from here on, also from captures being destroyed.
    currentSystem = previous_;
    TweenPool::SetCurrent(previous_ ? previous_->pool_.get() : nullptr);
}

TweenSystem* TweenSystem::Current() {
    return currentSystem;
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
