// N sprites through the engine: objects with a SpriteRenderer of one 64 px alpha-blended image seen
// by an orthographic camera, culled, sorted, batched and drawn by the SceneRenderer, cleared and
// presented at 1080 x 1920; the same frame as bench/raw/raw_sdl_sprites.cpp.
// usage: bench_sprites gl|software [N] [frames]; prints "sprites_<backend> <median ms per frame>".
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

using namespace engine;

namespace {

// Builds the disc as tightly packed RGBA bytes, 64 x 64 x 4 = 16384 of them, with the same colour
// and alpha formulas as the raw SDL program, so both blend the same image.
std::shared_ptr<Sprite> Disc(RenderDevice& device) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float r = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
            const auto a = static_cast<uint8_t>(r >= 1 ? 0 : 255 * std::min(1.0f, (1 - r) * 4));
            rgba.insert(rgba.end(), {uint8_t(x * 4), uint8_t(y * 4), 200, a});
        }
    }
    Sprite::Settings settings;
    // One pixel per unit makes the 64 px image 64 world units wide, which the camera below shows
    // at 64 screen pixels.
    settings.pixelsPerUnit = 1;
    return Sprite::FromTexture(Texture::FromPixels(device, 64, 64, rgba, "disc"), settings);
}

} // namespace

int main(int argc, char** argv) {
    const char* backend = argc > 1 ? argv[1] : "gl";
    const int n = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int frames = argc > 3 ? std::atoi(argv[3]) : 60;
    Log::SetVerbose(false);
    RenderDevice::Config config;
    config.headless = true;
    config.width = 1080;
    config.height = 1920;
    // Fills config.backend, so it has to run before the device is created. An unknown name exits
    // with 2, a failed device with 1.
    if (!RenderDevice::ParseBackend(backend, config.backend))
        return 2;
    auto device = RenderDevice::Create(config);
    if (!device)
        return 1;
    Screen::SetSize(1080, 1920);
    {
        // The block ends the world, the sprite and the scene renderer while the device they draw
        // with still exists.
        World world;
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform()->SetPosition({0, 0, -10});
        auto* camera = eye->AddComponent<Camera>();
        // This is half the view's height: 1920 / 2 = 960.
        camera->orthographicSize = 960; // one world unit per pixel
        camera->backgroundColor = {142 / 255.0f, 202 / 255.0f, 230 / 255.0f, 1};
        auto disc = Disc(*device);
        // The same seed, ranges and draw order (x, then y) as the raw program, so the sprites land
        // in the same places.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(-32, 1080 - 32), y(-32, 1920 - 32);
        for (int i = 0; i < n; ++i) {
            GameObject* object = GameObject::Create("Sprite");
            // Turns a top-left corner in pixels, y down, into a centre in world units, y up, with
            // the origin mid-screen. Corner (100, 200) has its centre at (132, 232) and becomes
            // (-408, 728).
            object->transform()->SetPosition({x(random) + 32 - 540, 960 - y(random) - 32, 0});
            // All objects share one sprite and so one texture, matching the raw program's single
            // texture.
            object->AddComponent<SpriteRenderer>()->SetSprite(disc);
        }
        SceneRenderer scene;
        std::vector<double> times;
        for (int f = 0; f < frames + 5; ++f) {
            const auto start = std::chrono::steady_clock::now();
            // World::Frame isn't called, so the time covers rendering and presenting, not
            // component updates.
            scene.Render(*device);
            device->Present();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            // Skips five warm-up frames, as the raw program does, to keep first-use costs out of
            // the median.
            if (f >= 5)
                times.push_back(ms);
        }
        // Sorting puts the median at the middle index; of 60 times it is the one at index 30, the
        // upper of the two middle values.
        std::sort(times.begin(), times.end());
        std::printf("sprites_%s %.3f\n", backend, times[times.size() / 2]);
    }
    return 0;
}
