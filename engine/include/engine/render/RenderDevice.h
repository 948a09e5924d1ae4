#pragma once

#include "engine/render/PixelBuffer.h"

#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Texture;

// The window and the SDL renderer that draws into it. The device initialises SDL's video
// subsystem itself and shuts it down when destroyed; it must outlive every Texture made with it
// (a texture left over after the device is gone is released by SDL and becomes a no-op).
//
// Desktop: a resizable portrait window, high-DPI aware, presented with vsync.
// Headless: SDL's offscreen video driver (EGL, no display server), a window of the given size.
// The accelerated OpenGL (or OpenGL ES 2) renderer is used unless the software one is asked for; when
// it cannot be created the software renderer takes over and the log says why.
class RenderDevice {
public:
    enum class Backend {
        Auto,     // OpenGL, falling back to software
        Gl,       // OpenGL, falling back to software (the log says so)
        Software, // SDL's software renderer: no OpenGL is loaded at all
    };

    struct Config {
        bool headless = false;
        // Window size in screen points; 0 picks the default: half of the design size
        // (DesignSpace) on a desktop, the design size headless.
        int width = 0;
        int height = 0;
        std::string title = "Game";
        bool vsync = true;          // desktop only: headless frames run as fast as possible
        bool forceSoftware = false; // skip the accelerated renderer (tests of the fallback)
        Backend backend = Backend::Auto;
        std::string backendReason; // why this backend, for the log ("--renderer", ...)
    };

    // Null when not even a software renderer can be made (the log says why).
    static std::unique_ptr<RenderDevice> Create(const Config& config);
    // "gl" or "software" (any case); false for anything else.
    static bool ParseBackend(std::string_view name, Backend& backend);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // Size of what is drawn in pixels (the drawable size: larger than the window on high-DPI).
    glm::ivec2 OutputSize() const;
    // Size of the window in screen points (what mouse coordinates use).
    glm::ivec2 WindowSize() const;
    // Size of the current target: the render target texture when one is set, else OutputSize().
    glm::ivec2 TargetSize() const;

    // SDL's renderer name: "opengl", "opengles2" or "software".
    const std::string& rendererName() const { return rendererName_; }
    bool isSoftware() const { return software_; }
    bool isHeadless() const { return headless_; }

    // Fills the current target, ignoring any clip rectangle.
    void Clear(glm::u8vec4 color);
    // Shows the frame. Headless, where nothing is shown, the frame's drawing is still finished
    // here, so that no frame's commands are left queued behind the next one.
    void Present();

    // Draws into the texture (made with Texture::CreateTarget) until set back to null (the window).
    bool SetTarget(Texture* target);
    Texture* target() const { return target_; }

    // The current target's pixels. Read before Present(): after it the back buffer is undefined.
    // Empty on failure (logged).
    PixelBuffer ReadPixels() const;
    // ReadPixels() written as a PNG; creates missing folders. False on failure (logged).
    bool SaveScreenshot(const std::string& path) const;

    // Desktop full screen at the desktop's resolution, or back to the window.
    void SetFullscreen(bool fullscreen);
    bool isFullscreen() const;

    // A 1 x 1 opaque white texture, made on first use: tinted by vertex colours it draws plain colour.
    const Texture& whiteTexture();

    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Shared with textures so they know whether the renderer that owns them still exists.
    std::weak_ptr<const void> aliveToken() const { return alive_; }

private:
    RenderDevice() = default;
    bool Open(const Config& config);
    bool OpenAccelerated(const Config& config, std::string& failure);
    bool OpenSoftware(const Config& config);
    SDL_Renderer* OpenHeadlessSoftware(const Config& config);
    void LogChosenRenderer() const;

    SDL_Window* window_ = nullptr;
    // The window's place and size before it went full screen, put back when it leaves: without a
    // window manager nobody else does.
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* frame_ = nullptr; // headless software: the frame the renderer draws into
    Texture* target_ = nullptr;
    std::unique_ptr<Texture> white_;
    std::string rendererName_;
    bool software_ = false;
    bool headless_ = false;
    bool videoInitialised_ = false;
    void (*glFinish_)() = nullptr; // headless OpenGL: finishes each presented frame
    std::shared_ptr<const void> alive_;
};

} // namespace engine
