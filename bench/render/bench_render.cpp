#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr int kSprites = 10000;

struct Scene {
    std::unique_ptr<RenderDevice> device;
    std::vector<std::unique_ptr<Texture>> textures;
};

Scene& SharedScene() {
    static Scene scene = [] {
        Log::SetVerbose(false);
        Scene s;
        RenderDevice::Config config;
        config.headless = true;
        config.width = 1080;
        config.height = 1920;
        s.device = RenderDevice::Create(config);
        std::vector<uint8_t> rgba(32 * 32 * 4, 255);
        for (int i = 0; i < 4; ++i) {
            s.textures.push_back(Texture::FromPixels(*s.device, 32, 32, rgba));
        }
        return s;
    }();
    return scene;
}

std::array<glm::vec2, 4> SpriteCorners(int i) {
    const float x = static_cast<float>((i * 37) % 1040);
    const float y = static_cast<float>((i * 53) % 1880);
    return {glm::vec2(x, y), glm::vec2(x + 40, y), glm::vec2(x + 40, y + 40), glm::vec2(x, y + 40)};
}

// Sprites over `textures` atlases; each texture gets its own order in layer, as a sorted scene would.
void Submit(DrawList& list, const Scene& scene, int textures) {
    for (int i = 0; i < kSprites; ++i) {
        const int t = i % textures;
        list.AddQuad(SpriteCorners(i), {0, 0}, {1, 1}, {255, 255, 255, 255}, {scene.textures[t].get()},
                     {0, t, static_cast<float>(i % 7)});
    }
}

void BM_SubmitSprites(benchmark::State& state) {
    Scene& scene = SharedScene();
    DrawList list;
    for (auto _ : state) {
        Submit(list, scene, 4);
        benchmark::DoNotOptimize(list.vertexCount());
        list.Clear();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_SubmitSprites);

// Sorting, merging and handing the batches to SDL; the submissions are made outside the timing.
void BM_FlushSprites(benchmark::State& state) {
    Scene& scene = SharedScene();
    DrawList list;
    const int textures = static_cast<int>(state.range(0));
    int calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Submit(list, scene, textures);
        state.ResumeTiming();
        calls = list.Flush(*scene.device).drawCalls;
        state.PauseTiming();
        scene.device->Present();
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = calls;
    state.SetItemsProcessed(state.iterations() * kSprites);
}
// A fixed count: the presents, untimed, cost far more than the flush, and an iteration count sized
// from the timed part alone would spend minutes presenting.
BENCHMARK(BM_FlushSprites)->Arg(1)->Arg(4)->Iterations(40)->Unit(benchmark::kMicrosecond);

// A whole frame: submit, flush, and Present, which makes OpenGL (Mesa on the CPU here) draw it and,
// headless, waits until it has.
void BM_FrameOfSprites(benchmark::State& state) {
    Scene& scene = SharedScene();
    DrawList list;
    const int textures = static_cast<int>(state.range(0));
    for (auto _ : state) {
        scene.device->Clear({0, 0, 0, 255});
        Submit(list, scene, textures);
        list.Flush(*scene.device);
        scene.device->Present();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_FrameOfSprites)->Arg(1)->Arg(4)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_RepeatingQuads(benchmark::State& state) {
    Scene& scene = SharedScene();
    DrawList list;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            list.AddRepeatingQuad(SpriteCorners(i), {0.3f, 0.1f}, {3.3f, 2.1f}, {255, 255, 255, 255},
                                  {scene.textures[0].get()}, {});
        }
        benchmark::DoNotOptimize(list.vertexCount());
        list.Clear();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RepeatingQuads);

} // namespace

BENCHMARK_MAIN();
