#pragma once

#include "TweenSlot.h"

#include <memory>
#include <vector>

namespace engine {

// The storage and the stepping of TweenSystem. Slots live in fixed chunks so that growing the pool
// never moves a slot whose callback is running. The list holds every live slot once, in creation order;
// a freed slot keeps its entry until the next advance passes it, and a new tween taking the slot
// takes the entry too, so the list never outgrows the pool.
class TweenPool {
public:
    explicit TweenPool(int capacity);

    // The pool of TweenSystem::Current(), or null.
    static TweenPool* Current();

    void Reserve(int capacity);
    int Capacity() const { return static_cast<int>(capacity_); }
    int Count() const { return live_; }

    void Advance(float deltaTime, float unscaledDeltaTime);

    Tween Create(TweenValueKind kind, const Object* target, const float* from, const float* end,
                 float duration, TweenSetter setter, TweenGetter getter);
    // The live slot a handle names, or null.
    TweenSlot* Find(const Tween& tween);
    void SetTarget(TweenSlot& slot, const Object* target);
    void Kill(const Tween& tween, bool complete);
    int Kill(const Object* target, bool complete);
    int KillById(int id, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object* target) const;

private:
    uint32_t Acquire();
    void Grow();
    void MarkDead(TweenSlot& slot);
    void Stop(uint32_t index);
    void FreeIfIdle(uint32_t index, bool inPlace);
    template <class Match> int KillWhere(Match&& match, bool complete);

    void Step(uint32_t index, float share);
    bool TargetGone(const TweenSlot& slot) const;
    bool Begin(uint32_t index);
    bool Apply(uint32_t index, float t, bool backward);
    void Finish(uint32_t index, float carry, bool inPlace);
    void CompleteNow(uint32_t index);
    // Runs one of the slot's own callables; an exception is logged and stops the tween.
    template <class Fn> bool CallInPlace(uint32_t index, const char* hook, Fn&& fn);
    template <class Fn> bool Run(const RefBase& target, const char* hook, Fn&& fn);

    static constexpr uint32_t kChunkBits = 8;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;
    TweenSlot& At(uint32_t index) { return chunks_[index >> kChunkBits][index & (kChunkSize - 1)]; }
    const TweenSlot& At(uint32_t index) const {
        return chunks_[index >> kChunkBits][index & (kChunkSize - 1)];
    }

    std::vector<std::unique_ptr<TweenSlot[]>> chunks_;
    uint32_t capacity_ = 0;
    std::vector<uint32_t> list_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> limbo_; // freed during an advance; free once it ends (see Free)
    int live_ = 0;
    bool advancing_ = false;
    float carry_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
};

} // namespace engine
