#pragma once

#include <SDL.h>

#include <cstring>

// The raw SDL set-up every baseline shares: the renderer named by `backend` ("gl" or "software") on
// an offscreen 1080 x 1920 window, batching on, no vsync, the software framebuffer not emulated
// through OpenGL. glFinish (GL only) makes a frame's time include its drawing.
struct RawSdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    void (*finish)() = nullptr;

    bool Open(const char* backend, Uint32 windowFlags) {
        const bool software = std::strcmp(backend, "software") == 0;
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, software ? "software" : "opengl");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            SDL_Log("SDL video: %s", SDL_GetError());
            return false;
        }
        window = SDL_CreateWindow("raw", 0, 0, 1080, 1920, windowFlags | (software ? 0 : SDL_WINDOW_OPENGL));
        renderer = window ? SDL_CreateRenderer(window, -1,
                                               software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED)
                          : nullptr;
        if (renderer == nullptr) {
            SDL_Log("SDL renderer: %s", SDL_GetError());
            return false;
        }
        if (!software) {
            finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        }
        return true;
    }
    void Present() {
        SDL_RenderPresent(renderer);
        if (finish)
            finish();
    }
    void Close() {
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
    }
};
