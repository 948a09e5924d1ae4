// Memory of textures made and freed level after level with SDL alone: each "level" makes the
// textures of one of T templates (a full-screen backdrop, a few mid-sized pieces, many small ones;
// the sizes seeded by the template), draws them all for F frames (SDL_RenderGeometry, presented
// and finished), and frees the level before's, as the game's sprites let go of idle art. P passes
// over the templates repeat exactly the same textures, so whatever still grows from one pass to
// the next is kept by SDL or the driver. glibc's large-block threshold is fixed at 1 MB, as the
// game's is.
// usage: raw_sdl_texture_churn gl|software [T] [P] [F]
// prints "level pass template in-use-MB heap-free-MB mapped-MB resident-MB" at every level.
#include "RawSdl.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

struct Level {
    std::vector<SDL_Texture*> textures;
};

SDL_Texture* Filled(SDL_Renderer* renderer, int w, int h, Uint32 seed) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t == nullptr) {
        return nullptr;
    }
    std::vector<Uint32> pixels(static_cast<size_t>(w) * h, 0x80000000u | (seed * 2654435761u >> 8));
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

Level MakeLevel(SDL_Renderer* renderer, int templateIndex) {
    std::mt19937 random(static_cast<unsigned>(templateIndex) * 7919u + 1);
    std::uniform_int_distribution<int> mid(200, 800), small(16, 256), smallCount(10, 40);
    Level level;
    level.textures.push_back(Filled(renderer, 1080, 1920, random()));
    for (int i = 0; i < 4; ++i) {
        level.textures.push_back(Filled(renderer, mid(random), mid(random), random()));
    }
    for (int i = smallCount(random); i > 0; --i) {
        level.textures.push_back(Filled(renderer, small(random), small(random), random()));
    }
    return level;
}

void Free(Level& level) {
    for (SDL_Texture* t : level.textures) {
        if (t != nullptr) {
            SDL_DestroyTexture(t);
        }
    }
    level.textures.clear();
}

void Draw(RawSdl& sdl, const Level& level) {
    SDL_SetRenderDrawColor(sdl.renderer, 20, 30, 40, 255);
    SDL_RenderClear(sdl.renderer);
    float x = 0;
    for (SDL_Texture* t : level.textures) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        const SDL_Color c{255, 255, 255, 255};
        const SDL_Vertex v[4] = {{{x, 0}, c, {0, 0}},
                                 {{x + w, 0}, c, {1, 0}},
                                 {{x + w, float(h)}, c, {1, 1}},
                                 {{x, float(h)}, c, {0, 1}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(sdl.renderer, t, v, 4, indices, 6);
        x = x > 900 ? 0 : x + 37;
    }
    sdl.Present();
}

double ResidentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(f);
    }
    return resident * 4096.0 / (1 << 20);
}

} // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    const char* backend = argc > 1 ? argv[1] : "gl";
    const int templates = argc > 2 ? std::atoi(argv[2]) : 40;
    const int passes = argc > 3 ? std::atoi(argv[3]) : 5;
    const int frames = argc > 4 ? std::atoi(argv[4]) : 20;
    RawSdl sdl;
    if (!sdl.Open(backend, SDL_WINDOW_HIDDEN))
        return 1;
    Level before, now;
    std::printf("level pass template in-use-MB heap-free-MB mapped-MB resident-MB\n");
    for (int i = 0; i < templates * passes; ++i) {
        Free(before);
        before = now;
        now = MakeLevel(sdl.renderer, i % templates);
        for (int f = 0; f < frames; ++f) {
            Draw(sdl, now);
        }
#if defined(__GLIBC__)
        const struct mallinfo2 m = mallinfo2();
        std::printf("%d %d %d %.2f %.2f %.2f %.1f\n", i + 1, i / templates + 1, i % templates + 1,
                    m.uordblks / 1048576.0, m.fordblks / 1048576.0, m.hblkhd / 1048576.0, ResidentMb());
#else
        std::printf("%d %d %d - - - %.1f\n", i + 1, i / templates + 1, i % templates + 1, ResidentMb());
#endif
        std::fflush(stdout);
    }
    Free(before);
    Free(now);
    sdl.Close();
    return 0;
}
