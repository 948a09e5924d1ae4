#pragma once

#include <SDL.h>

#include <string>

namespace engine {

// SDL_image, opened when the first image file is decoded or a screenshot written rather than at
// launch: the library and the image formats it brings cost every run some milliseconds to load,
// and a headless play that never draws decodes no PNG.
class ImageLibrary {
public:
    // The library with PNG support, opened once per process; null when it cannot be opened or
    // has no PNG support (error() says why).
    static const ImageLibrary* Get();
    static const std::string& error();

    SDL_Surface* (*Load)(const char*) = nullptr;
    int (*SavePNG)(SDL_Surface*, const char*) = nullptr;

private:
    template <class L> friend class OpenedOnce;
    bool Open(std::string& error);
};

} // namespace engine
