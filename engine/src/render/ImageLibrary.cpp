#include "render/ImageLibrary.h"

#include <SDL_image.h>

#include <mutex>

namespace engine {

namespace {

std::string& ErrorText() {
    static std::string text;
    return text;
}

template <class F> bool Bind(void* library, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    if (out == nullptr && error.empty()) {
        error = std::string("SDL_image has no ") + name;
    }
    return out != nullptr;
}

} // namespace

bool ImageLibrary::Open(std::string& error) {
    void* library = SDL_LoadObject("libSDL2_image-2.0.so.0");
    if (library == nullptr) {
        error = std::string("SDL_image could not be opened: ") + SDL_GetError();
        return false;
    }
    int (*init)(int) = nullptr;
    bool ok = Bind(library, "IMG_Init", init, error);
    ok = Bind(library, "IMG_Load", Load, error) && ok;
    ok = Bind(library, "IMG_SavePNG", SavePNG, error) && ok;
    if (!ok) {
        return false; // a half-bound library stays loaded: unloading it gains nothing
    }
    if ((init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error = std::string("PNG support missing: ") + SDL_GetError();
        return false;
    }
    return true;
}

const ImageLibrary* ImageLibrary::Get() {
    static ImageLibrary library;
    static bool opened = false;
    static std::once_flag once;
    std::call_once(once, [] { opened = library.Open(ErrorText()); });
    return opened ? &library : nullptr;
}

const std::string& ImageLibrary::error() {
    return ErrorText();
}

} // namespace engine
