/*
 * Opens an SDL window with a renderer and offers what drawing code needs from them: clearing,
 * switching targets, presenting, reading pixels back and full screen. Create runs Open, which
 * tries OpenGL unless software was asked for and falls back to the software renderer when that
 * fails. Window, renderer and current target are shared by the methods, so sizes and pixel reads
 * follow whatever SetTarget last accepted. The destructor undoes Open's steps in an order that
 * keeps each resource alive while another still depends on it.
 */
#include "engine/render/RenderDevice.h"

#include "engine/app/DesignSpace.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include "render/ImageLibrary.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

// SDL_CreateRenderer takes a driver by its index, and the index depends on which drivers SDL was
// built with, so the name is looked up at run time.
int RenderDriverIndex(const char* name) {
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, name) == 0) {
            return i;
        }
    }
    // To SDL_CreateRenderer an index of -1 means any driver that fits the flags, so
    // OpenAccelerated checks for it before the call.
    return -1;
}

// The OpenGL implementation behind the renderer ("llvmpipe ..." when Mesa draws on the CPU).
std::string GlRendererString() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    // Looked up through SDL, so nothing here needs a GL header or links against GL. A missing
    // function or a null answer becomes an empty string, which LogChosenRenderer leaves out of its
    // line.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString != nullptr ? getString(kGlRenderer) : nullptr;
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// The design size headless; half of it on a desktop, where a whole portrait screen would not fit.
glm::ivec2 DefaultSize(const RenderDevice::Config& config) {
    const glm::ivec2 design(DesignSpace::size());
    const glm::ivec2 size = config.headless ? design : design / 2;
    // Width and height are replaced separately: a config with width 500 and height 0 gives 500 by
    // the default height.
    return {config.width > 0 ? config.width : size.x, config.height > 0 ? config.height : size.y};
}

// The caller's flags decide what can draw in the window: SDL_WINDOW_OPENGL from OpenAccelerated,
// none from OpenSoftware. With high DPI allowed on a desktop, the output may have more pixels than
// the window has units.
SDL_Window* OpenWindow(const RenderDevice::Config& config, Uint32 extraFlags) {
    const glm::ivec2 size = DefaultSize(config);
    Uint32 flags = extraFlags;
    if (!config.headless) {
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    }
    return SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                            size.y, flags);
}

} // namespace

// A failed Open may leave a window or the video subsystem behind; dropping the half-opened device
// runs the destructor, which tests each handle before releasing it.
std::unique_ptr<RenderDevice> RenderDevice::Create(const Config& config) {
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    if (!device->Open(config)) {
        return nullptr;
    }
    return device;
}

// Case is ignored, so "OpenGL" and "gl" both select Gl. For an unknown name the function returns
// false and leaves backend as the caller set it.
bool RenderDevice::ParseBackend(std::string_view name, Backend& backend) {
    std::string lower(name);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "gl" || lower == "opengl") {
        backend = Backend::Gl;
    } else if (lower == "software") {
        backend = Backend::Software;
    } else {
        return false;
    }
    return true;
}

bool RenderDevice::Open(const Config& config) {
    headless_ = config.headless;
    if (headless_) {
        // Must come before SDL_InitSubSystem, which picks the video driver. The final 1 overwrites
        // a value already in the environment.
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    // Must be set before the renderer is created. SDL switches batching off by default when a
    // specific driver is requested, as OpenAccelerated does.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("RenderDevice: SDL video could not start: {0}", SDL_GetError());
        return false;
    }
    // Set once the start has succeeded, so the destructor's quit is paired with exactly this init;
    // SDL counts them per subsystem.
    videoInitialised_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // If video was already running, the init above merely raised its count and the variable had no
    // effect. This is logged, and Open carries on with the running driver.
    if (headless_ && (driver == nullptr || SDL_strcmp(driver, "offscreen") != 0)) {
        Log::Error(
            "RenderDevice: headless needs the offscreen video driver, but SDL video already runs on {0}",
            driver != nullptr ? driver : "none");
    }
    // Software can be asked for by backend, which may carry a reason for the log, or by
    // forceSoftware. In both cases the chain below stops before its OpenAccelerated condition, so
    // no GL window is made.
    const bool software = config.forceSoftware || config.backend == Backend::Software;
    std::string failure;
    if (config.backend == Backend::Software) {
        Log::Info("Renderer: software ({0})",
                  config.backendReason.empty() ? "requested" : config.backendReason);
    } else if (software) {
        Log::Info("Renderer: software fallback (requested)");
    } else if (!OpenAccelerated(config, failure)) {
        Log::Info("Renderer: software fallback ({0})", failure);
    } else if (!config.backendReason.empty()) {
        Log::Info("Renderer: OpenGL ({0})", config.backendReason);
    }
    // The renderer is still null both when software was requested and when OpenAccelerated failed,
    // so both cases open it here.
    if (renderer_ == nullptr && !OpenSoftware(config)) {
        return false;
    }
    // Looked up after the renderer has made its GL context. Present calls it headless; in the
    // other modes this lookup is skipped.
    if (!software_ && headless_) {
        glFinish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    }
    // The number means nothing, the lifetime does: the token is dropped in the destructor, so a
    // weak reference to it tells whether the device still exists.
    alive_ = std::make_shared<int>(0);
    LogChosenRenderer();
    return true;
}

// Tries both GL drivers on one window and gathers the reason for each miss, for example "opengl:
// not built into SDL; opengles2: ..." when the first is absent.
bool RenderDevice::OpenAccelerated(const Config& config, std::string& failure) {
    window_ = OpenWindow(config, SDL_WINDOW_OPENGL);
    if (window_ == nullptr) {
        failure = Log::Format("OpenGL window: {0}", SDL_GetError());
        return false;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    // Headless there is no display to wait for, so vsync is left off whatever the config says.
    if (config.vsync && !config.headless) {
        flags |= SDL_RENDERER_PRESENTVSYNC;
    }
    // The loop puts "; " in front of a reason only when failure already holds one, so it has to
    // start empty.
    failure.clear();
    for (const char* name : {"opengl", "opengles2"}) {
        const int index = RenderDriverIndex(name);
        renderer_ = index >= 0 ? SDL_CreateRenderer(window_, index, flags) : nullptr;
        if (renderer_ != nullptr) {
            rendererName_ = name;
            return true;
        }
        failure += Log::Format("{0}{1}: {2}", failure.empty() ? "" : "; ", name,
                               index >= 0 ? SDL_GetError() : "not built into SDL");
    }
    // This window was made for OpenGL. It goes before OpenSoftware opens its own and overwrites
    // window_.
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
}

bool RenderDevice::OpenSoftware(const Config& config) {
    // Without this SDL would present the software framebuffer through OpenGL again.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    window_ = OpenWindow(config, 0);
    if (window_ == nullptr) {
        Log::Error("RenderDevice: window could not be created: {0}", SDL_GetError());
        return false;
    }
    // The headless renderer is not tied to the window: it draws into frame_, while the window
    // remains for WindowSize and the full screen calls.
    if (headless_) {
        renderer_ = OpenHeadlessSoftware(config);
    } else {
        renderer_ = SDL_CreateRenderer(window_, RenderDriverIndex("software"),
                                       SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer_ == nullptr) {
        Log::Error("RenderDevice: software renderer could not be created: {0}", SDL_GetError());
        return false;
    }
    rendererName_ = "software";
    software_ = true;
    return true;
}

// Headless, the software renderer draws into a frame of our own instead of the window's surface:
// calloc hands a large block as untouched zero pages, where SDL would clear all 8 MB of a window
// surface that a run drawing only screenshots may never use. Its format is the offscreen window's.
SDL_Renderer* RenderDevice::OpenHeadlessSoftware(const Config& config) {
    const glm::ivec2 size = DefaultSize(config);
    constexpr int kBytesPerPixel = 4;
    // The cast comes first so that the product is computed in size_t and not in int.
    void* pixels = std::calloc(static_cast<size_t>(size.x) * size.y, kBytesPerPixel);
    // SDL borrows the pixels of a surface made this way, so the block stays ours to free. The
    // pitch is in bytes: a width of 100 gives 400.
    frame_ = pixels != nullptr
                 ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, size.x, size.y, 32, size.x * kBytesPerPixel,
                                                      SDL_PIXELFORMAT_RGB888)
                 : nullptr;
    if (frame_ == nullptr) {
        if (pixels == nullptr) {
            // calloc does not set SDL's error text, and OpenSoftware logs SDL_GetError, so it is
            // set here. A failed surface call has left its own message.
            SDL_OutOfMemory();
        }
        std::free(pixels);
        return nullptr;
    }
    return SDL_CreateSoftwareRenderer(frame_);
}

void RenderDevice::LogChosenRenderer() const {
    SDL_RendererInfo info;
    const std::string name = SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : rendererName_;
    const std::string gl = software_ ? "" : GlRendererString();
    Log::Info("Renderer: {0}{1}", name, gl.empty() ? "" : " (" + gl + ")");
    const glm::ivec2 output = OutputSize();
    const glm::ivec2 window = WindowSize();
    Log::Info("Renderer output: {0} x {1} pixels, window {2} x {3}", output.x, output.y, window.x, window.y);
}

// The white texture goes while its renderer still exists, since SDL_DestroyRenderer frees the
// textures it has left. The token expires before the renderer does. Frame and window follow
// because the renderer draws into one of them, and video is shut down last.
RenderDevice::~RenderDevice() {
    white_.reset();
    alive_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (frame_ != nullptr) {
        // SDL_FreeSurface leaves borrowed pixels alone. They are freed first because the pointer
        // to them is read from the surface.
        std::free(frame_->pixels);
        SDL_FreeSurface(frame_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (videoInitialised_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// In pixels, and for the window or frame_ when no texture target is set; stays 0 by 0 if SDL
// cannot tell.
glm::ivec2 RenderDevice::OutputSize() const {
    glm::ivec2 size(0);
    SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
    return size;
}

glm::ivec2 RenderDevice::WindowSize() const {
    glm::ivec2 size(0);
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 RenderDevice::TargetSize() const {
    return target_ != nullptr ? glm::ivec2(target_->width(), target_->height()) : OutputSize();
}

void RenderDevice::Clear(glm::u8vec4 color) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

// Made on first use. White multiplied by a vertex colour is that colour, so untextured geometry
// can be drawn like textured geometry.
const Texture& RenderDevice::whiteTexture() {
    if (!white_) {
        static constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
        white_ = Texture::FromPixels(*this, 1, 1, kWhite, "white");
    }
    return *white_;
}

void RenderDevice::Present() {
    SDL_RenderPresent(renderer_);
    // The offscreen surface's swap does nothing, so Mesa would keep deferring the drawing.
    if (glFinish_ != nullptr) {
        glFinish_();
    }
}

// Null goes back to the default output. The texture is not owned, so it must stay alive for as
// long as it is the target.
bool RenderDevice::SetTarget(Texture* target) {
    if (target != nullptr && !target->isTarget()) {
        Log::Error("RenderDevice: texture {0} was not made as a render target", target->name());
        return false;
    }
    if (SDL_SetRenderTarget(renderer_, target != nullptr ? target->sdlTexture() : nullptr) != 0) {
        Log::Error("RenderDevice: render target could not be set: {0}", SDL_GetError());
        return false;
    }
    // Stored only after SDL has accepted it, so TargetSize and ReadPixels keep matching the real
    // target after a failure.
    target_ = target;
    return true;
}

// Reads the current target, four bytes a pixel: 10 by 20 takes 800. Call it before Present, as SDL
// does not keep the back buffer's contents beyond that. A failed read gives an empty buffer.
PixelBuffer RenderDevice::ReadPixels() const {
    PixelBuffer pixels;
    const glm::ivec2 size = TargetSize();
    pixels.rgba.resize(static_cast<size_t>(size.x) * size.y * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), size.x * 4) !=
        0) {
        Log::Error("RenderDevice: pixels could not be read: {0}", SDL_GetError());
        return {};
    }
    pixels.width = size.x;
    pixels.height = size.y;
    return pixels;
}

bool RenderDevice::SaveScreenshot(const std::string& path) const {
    PixelBuffer pixels = ReadPixels();
    if (pixels.empty()) {
        return false;
    }
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        // The error is not examined: if the folder could not be made, saving the PNG fails and is
        // logged below.
        std::filesystem::create_directories(folder, error);
    }
    // The surface borrows the vector's memory, so pixels must outlive it and keep its size until
    // SDL_FreeSurface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.rgba.data(), pixels.width, pixels.height,
                                                              32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    const ImageLibrary* images = ImageLibrary::Get();
    const bool saved = surface != nullptr && images != nullptr && images->SavePNG(surface, path.c_str()) == 0;
    if (!saved) {
        Log::Error("RenderDevice: screenshot {0} could not be written: {1}", path,
                   images != nullptr ? SDL_GetError() : ImageLibrary::error());
    }
    SDL_FreeSurface(surface);
    return saved;
}

void RenderDevice::SetFullscreen(bool fullscreen) {
    // The window's place is saved only on the way in. A second call with true would otherwise
    // store the full-screen size as the one to return to.
    if (fullscreen && !isFullscreen()) {
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    }
    // The desktop kind keeps the display's resolution and stretches the window over it; 0 returns
    // to a window.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error("RenderDevice: full screen could not be {0}: {1}", fullscreen ? "entered" : "left",
                   SDL_GetError());
        return;
    }
    if (!fullscreen && windowedW_ > 0 && windowedH_ > 0) {
        SDL_SetWindowSize(window_, windowedW_, windowedH_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
}

bool RenderDevice::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

} // namespace engine
