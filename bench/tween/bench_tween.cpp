// Cost of one frame of the tween engine with the game's 2000 live tweens.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

constexpr int kTweens = 2000;
constexpr float kFrame = 1.0f / 60;

std::vector<Transform*> MakeObjects(int n) {
    std::vector<Transform*> objects;
    for (int i = 0; i < n; ++i) {
        objects.push_back(GameObject::Create("o")->transform());
    }
    return objects;
}

// The mix a busy screen has: moves, scales, turns and number tweens, all endless so the count holds.
void BM_AdvanceMixed(benchmark::State& state) {
    World world;
    TweenSystem tweens(kTweens);
    auto objects = MakeObjects(kTweens / 2);
    float sum = 0;
    for (int i = 0; i < kTweens / 2; ++i) {
        Transform* t = objects[i];
        switch (i % 4) {
        case 0:
            Tweens::Move(t, {1, 2, 0}, 0.5f + i % 7 * 0.1f)
                .SetLoops(-1, LoopType::Yoyo)
                .SetEase(Ease::OutQuad);
            break;
        case 1:
            Tweens::Scale(t, 1.2f, 0.3f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
            break;
        case 2:
            Tweens::LocalRotateZ(t, 360, 2).SetLoops(-1);
            break;
        default:
            Tweens::LocalMove(t, {0, 5, 0}, 1).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Shake);
            break;
        }
        Tweens::Value(0.0f, 100.0f, 1, [&sum](float v) { sum += v; }).SetLoops(-1).SetUpdate(i % 2 == 0);
    }
    for (auto _ : state) {
        tweens.Advance(kFrame, kFrame);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["live"] = tweens.Count();
}
BENCHMARK(BM_AdvanceMixed)->Unit(benchmark::kMicrosecond);

// Only number tweens: the engine's own overhead per tween, without transform writes.
void BM_AdvanceValues(benchmark::State& state) {
    TweenSystem tweens(kTweens);
    float sum = 0;
    for (int i = 0; i < kTweens; ++i) {
        Tweens::Value(0.0f, 1.0f, 1 + i % 5 * 0.1f, [&sum](float v) { sum += v; })
            .SetLoops(-1)
            .SetEase(Ease::OutQuad);
    }
    for (auto _ : state) {
        tweens.Advance(kFrame, kFrame);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_AdvanceValues)->Unit(benchmark::kMicrosecond);

// 2000 short delayed calls that remake themselves on completion: about 330 complete and are remade
// every frame, as chains of scale punches and delayed steps do.
struct Repeater {
    float period;
    int* fired;
    void operator()() const {
        ++*fired;
        Tweens::DelayedCall(period, Repeater{*this});
    }
};

void BM_AdvanceChurn(benchmark::State& state) {
    TweenSystem tweens(kTweens);
    int fired = 0;
    for (int i = 0; i < kTweens; ++i) {
        Tweens::DelayedCall(0.05f + i % 10 * 0.01f, Repeater{0.1f, &fired});
    }
    for (auto _ : state) {
        tweens.Advance(kFrame, kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["completions/frame"] =
        benchmark::Counter(static_cast<double>(fired) / static_cast<double>(state.iterations()));
    state.counters["capacity"] = tweens.Capacity();
}
BENCHMARK(BM_AdvanceChurn)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
