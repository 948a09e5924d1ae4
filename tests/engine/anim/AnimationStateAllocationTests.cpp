// Counts heap allocations of the whole test program while a counter is switched on, to check
// that playing a skeleton frame after frame allocates nothing once it has warmed up.
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonMeshBuilder.h"

#include "AnimTestSupport.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace

// AddressSanitizer brings its own operator new; under it the count is not taken.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCountsAllocations = false;
#else
constexpr bool kCountsAllocations = true;

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* memory = std::malloc(size ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}
// GCC cannot tell that these pair with the operator new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop
#endif

namespace engine {
namespace {

TEST(AnimationState, PlayingMixingAndBuildingAllocateNothingAfterWarmUp) {
    if (!kCountsAllocations) {
        GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    }
    auto data = LoadChain();
    auto mixes = std::make_shared<AnimationStateData>(data);
    mixes->defaultMix = 0.2f;
    AnimationState state(mixes);
    Skeleton skeleton(data);
    SkeletonMesh mesh;
    int events = 0;
    state.onEvent = [&](TrackEntry&, const AnimationEvent&) { ++events; };
    auto frame = [&] {
        state.Update(1 / 60.0f);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        SkeletonMeshBuilder::Build(skeleton, mesh);
    };
    state.SetAnimation(0, "walk", true);
    state.SetAnimation(1, "blink", true);
    for (int i = 0; i < 120; ++i) {
        frame();
    }
    state.SetAnimation(0, "turn", true); // a cross-fade, then walk ends
    state.AddAnimation(1, "blink", true, 0);

    counting = true;
    for (int i = 0; i < 240; ++i) {
        frame();
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(events, 0);
    EXPECT_EQ(state.GetCurrent(0)->mixingFrom(), nullptr);
}

} // namespace
} // namespace engine
