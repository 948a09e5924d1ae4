// What drawing N sprites costs with SDL alone: each frame clears, draws N alpha-blended 64 px quads
// of one texture with one SDL_RenderGeometry call and presents, at 1080 x 1920.
// usage: raw_sdl_sprites gl|software [N] [frames]; prints "sprites_<backend> <median ms per frame>".
#include "RawSdl.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// Draws a soft-edged disc into a surface, uploads it and frees the surface. The caller owns the
// returned texture.
SDL_Texture* Disc(SDL_Renderer* renderer) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // 31.5 is the middle of pixels 0 to 63, and r reaches 1 at 32 pixels from it. A corner
            // gives about 1.39, hence alpha 0.
            const float r = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
            // Opaque up to r = 0.75, then a linear fade to 0 at r = 1: r = 0.875 gives 0.5 and
            // alpha 127. The cap at 1 keeps the value within a Uint8.
            const Uint8 a = r >= 1 ? 0 : static_cast<Uint8>(255 * std::min(1.0f, (1 - r) * 4));
            // pitch counts bytes while pixels counts 4-byte values, hence the division by 4.
            pixels[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, Uint8(x * 4), Uint8(y * 4), 200, a);
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

} // namespace

int main(int argc, char** argv) {
    const char* backend = argc > 1 ? argv[1] : "gl";
    const int n = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int frames = argc > 3 ? std::atoi(argv[3]) : 60;
    RawSdl sdl;
    if (!sdl.Open(backend, SDL_WINDOW_HIDDEN))
        return 1;
    SDL_Texture* texture = Disc(sdl.renderer);
    // The fixed seed repeats the same positions on each run, so timings compare the same overlap.
    std::mt19937 random(7);
    // These are top-left corners. From -32 to 1048 the centre of a 64 px quad runs from 0 to 1080,
    // so up to half a quad can hang over an edge.
    std::uniform_real_distribution<float> x(-32, 1080 - 32), y(-32, 1920 - 32);
    std::vector<SDL_FPoint> at(n);
    for (auto& p : at)
        p = {x(random), y(random)};
    // Sized once, outside the timing; each frame overwrites the contents without allocating. Four
    // corners serve two triangles, so 1000 sprites take 4000 vertices and 6000 indices.
    std::vector<SDL_Vertex> vertices(4 * n);
    std::vector<int> indices(6 * n);
    std::vector<double> times;
    for (int f = 0; f < frames + 5; ++f) {
        const auto start = std::chrono::steady_clock::now();
        SDL_SetRenderDrawColor(sdl.renderer, 142, 202, 230, 255);
        SDL_RenderClear(sdl.renderer);
        for (int i = 0; i < n; ++i) {
            const float l = at[i].x, t = at[i].y, r = l + 64, b = t + 64;
            const SDL_Color c{255, 255, 255, 255};
            vertices[4 * i + 0] = {{l, t}, c, {0, 0}};
            vertices[4 * i + 1] = {{r, t}, c, {1, 0}};
            vertices[4 * i + 2] = {{r, b}, c, {1, 1}};
            vertices[4 * i + 3] = {{l, b}, c, {0, 1}};
            const int q[6] = {0, 1, 2, 0, 2, 3};
            // Shifts the corner numbers to this sprite's own vertices: for i = 2 they become 8, 9,
            // 10, 8, 10, 11.
            for (int k = 0; k < 6; ++k)
                indices[6 * i + k] = 4 * i + q[k];
        }
        SDL_RenderGeometry(sdl.renderer, texture, vertices.data(), 4 * n, indices.data(), 6 * n);
        sdl.Present();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // The first five frames are warm-up and go unrecorded: with 60 asked for, 65 run and 60
        // count.
        if (f >= 5)
            times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("sprites_%s %.3f\n", backend, times[times.size() / 2]);
    // Must precede Close, because destroying the renderer also frees its textures and would leave
    // this pointer dangling.
    SDL_DestroyTexture(texture);
    sdl.Close();
    return 0;
}
