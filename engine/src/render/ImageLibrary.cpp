/*
 * Loads SDL_image at run time, binds the functions for reading images and writing PNGs, and has
 * one shared instance handed out through OpenedOnce.
 */
#include "render/ImageLibrary.h"

#include "core/DynamicLibrary.h"

#include <SDL_image.h>

namespace engine {

bool ImageLibrary::Open(std::string& error) {
    DynamicLibrary library("libSDL2_image-2.0.so.0", "SDL_image");
    if (!library.Open(error)) {
        return false;
    }
    int (*init)(int) = nullptr;
    bool ok = library.Bind("IMG_Init", init, error);
    // Bind stands left of && so that it runs even after an earlier failure.
    ok = library.Bind("IMG_Load", Load, error) && ok;
    ok = library.Bind("IMG_SavePNG", SavePNG, error) && ok;
    if (!ok) {
        return false; // a half-bound library stays loaded: unloading it gains nothing
    }
    // IMG_Init returns the formats that are ready as bits, so the PNG bit is tested.
    if ((init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error = std::string("PNG support missing: ") + SDL_GetError();
        return false;
    }
    return true;
}

const ImageLibrary* ImageLibrary::Get() {
    return OpenedOnce<ImageLibrary>::Get();
}

const std::string& ImageLibrary::error() {
    return OpenedOnce<ImageLibrary>::error();
}

} // namespace engine
