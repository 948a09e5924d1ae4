// SDL's own launch floor: start video, open a hidden 1080 x 1920 window and a renderer, clear,
// present once and quit. Timed from outside the process (scripts/run-bench).
// usage: raw_sdl_launch gl|software
#include "RawSdl.h"

int main(int argc, char** argv) {
    RawSdl sdl;
    if (!sdl.Open(argc > 1 ? argv[1] : "gl", SDL_WINDOW_HIDDEN))
        return 1;
    SDL_SetRenderDrawColor(sdl.renderer, 142, 202, 230, 255);
    SDL_RenderClear(sdl.renderer);
    sdl.Present();
    sdl.Close();
    return 0;
}
