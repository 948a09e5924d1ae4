// The game executable: `game` opens the window; `game --headless ...` plays an input script
// (docs/headless.md). `game --level N` starts main level N straight after the splash and, at the
// end, prints "result: win|lose|none level=N" for the last level played.
#include "game/app/GameMain.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAME_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GAME_UNDER_ASAN 1
#endif

#ifdef GAME_UNDER_ASAN
#include <SDL.h>

#include <string_view>

// Only under AddressSanitizer (make sanitize, make test-asserts): SDL unloads Mesa when its video
// subsystem quits, after which the leak checker can no longer tell the driver's process-lifetime
// memory from the game's. Holding video and the GL library for the whole process keeps Mesa
// mapped, as the render tests do; fontconfig keeps its configuration until the process ends.
static void HoldVideoForTheLeakChecker(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--headless") {
            SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        }
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_GL_LoadLibrary(nullptr);
    }
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif

int main(int argc, char** argv) {
#ifdef GAME_UNDER_ASAN
    HoldVideoForTheLeakChecker(argc, argv);
#endif
    return game::RunGame(argc, argv);
}
