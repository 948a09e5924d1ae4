// Smoothing a finger-drawn curve: the work every committed point of a curve line costs.
#include "game/paths/CurveLineSmoother.h"
#include "game/paths/bezier/BezierPath.h"
#include "game/paths/bezier/PathSplitter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// A wavy stroke across the portrait play area: points about 0.4 world units apart.
std::vector<glm::vec3> Stroke(int points) {
    std::vector<glm::vec3> out;
    for (int i = 0; i < points; ++i) {
        const float t = static_cast<float>(i) * 0.4f;
        out.emplace_back(t * 0.7f - 2.5f, 2.0f * std::sin(t), 0.0f);
    }
    return out;
}

void BM_SplitByAngleError(benchmark::State& state) {
    const game::BezierPath path(Stroke(static_cast<int>(state.range(0))));
    size_t vertices = 0;
    for (auto _ : state) {
        auto v = game::PathSplitter::SplitByAngleError(path, 4.0f, 0.1f, 10.0f);
        vertices = v.size();
        benchmark::DoNotOptimize(v.data());
    }
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_SplitByAngleError)->Arg(10)->Arg(30)->Arg(100);

// What CurvedLineRenderer::UpdatePoints does on each commit of a line with N points.
void BM_CommitRebuild(benchmark::State& state) {
    const std::vector<glm::vec3> points = Stroke(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto path = game::CurveLineSmoother::GetBezierCurvePoints(points, nullptr);
        benchmark::DoNotOptimize(path.Vertex->localPoints().data());
    }
}
BENCHMARK(BM_CommitRebuild)->Arg(10)->Arg(30)->Arg(100);

void BM_SmoothLineTwoPoints(benchmark::State& state) {
    const std::vector<glm::vec3> points{{0, 0, 0}, {3, 1, 0}};
    for (auto _ : state) {
        auto out = game::CurveLineSmoother::SmoothLine(points, 0.15f);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SmoothLineTwoPoints);

} // namespace

BENCHMARK_MAIN();
