#include "game/mechanics/AnimationCode.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {
constexpr float kMinStartDelay = 0.1f;
constexpr float kMaxStartDelay = 0.5f;
// The z scale is 0 at every step, as the pulses were drawn for flat objects.
constexpr glm::vec3 kPulsed{1.1f, 1.1f, 0};
constexpr glm::vec3 kRest{1, 1, 0};
constexpr int kSteps = 4;
} // namespace

void AnimationCode::Reflect(engine::FieldVisitor& v) {
    v.Field("s1", s1);
    v.Field("s2", s2);
    v.Field("speed", speed);
}

void AnimationCode::Start() {
    float delay = engine::Random::Range(kMinStartDelay, kMaxStartDelay);
    engine::Tweens::DelayedCall(delay, [this] { Pulse(0); }).SetTarget(this);
}

// Steps 0..3: s1 up, s1 back, s2 up, s2 back; each starts when the one before completes.
void AnimationCode::Pulse(int step) {
    engine::GameObject* target = step < 2 ? s1.get() : s2.get();
    glm::vec3 scale = step % 2 == 0 ? kPulsed : kRest;
    int next = (step + 1) % kSteps;
    if (!target) {
        // A missing object skips its half of the cycle; the other keeps pulsing.
        engine::Tweens::DelayedCall(speed, [this, next] { Pulse(next); }).SetTarget(this);
        return;
    }
    // The tween belongs to the pulsing object (it ends with it); the next step only runs while this
    // component lives.
    engine::Ref<AnimationCode> self = this;
    engine::Tweens::Scale(target->transform(), scale, speed).OnComplete([self, next] {
        if (self)
            self->Pulse(next);
    });
}

} // namespace game
