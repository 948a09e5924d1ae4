#include "engine/app/Application.h"

#include "engine/anim/AnimComponents.h"
#include "engine/app/DesignSpace.h"
#include "engine/app/FrameRenderer.h"
#include "engine/app/Screen.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/LogHold.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/data/Assets.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PhysicsWorld3D.h"
#include "engine/render/Camera.h"
#include "engine/render/FontChain.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

#include "OptionChecks.h"
#include "render/ImageLibrary.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <future>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {
Application* current = nullptr;
constexpr float kFrame = 1.0f / 60;

// Image-sized buffers (decoded PNGs, the renderer's texture storage) come and go with the levels.
// glibc raises its mmap threshold to the largest block freed, so after the first large image such
// buffers are carved from the heap, and the holes they leave there grew the resident size by
// several MB a pass over the levels with nothing more in use. A fixed threshold maps every block
// of 1 MB or more on its own and gives it back to the system when freed (docs/robustness.md).
void MapLargeBlocksOnTheirOwn() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}
} // namespace

Application::Application() = default;
Application::~Application() = default;

Application& Application::Get() {
    if (current == nullptr) {
        Log::Error("Application::Get: no Application is running; Get is for code that runs inside "
                   "Application::Run (Exists tells)");
        std::abort();
    }
    return *current;
}
bool Application::Exists() {
    return current != nullptr;
}

void Application::AddSystem(std::unique_ptr<WorldSystem> system) {
    world_->AddSystem(system.get());
    systems_.push_back(std::move(system));
}

void Application::Quit(int status) {
    quit_ = true;
    status_ = status;
}

// The first option whose value cannot be used, as a message naming it; empty when all are usable.
std::string Application::BadOption(const Game& game) const {
    std::string error;
    if (!options_.dataDir.empty())
        error = OptionChecks::DataDir(options_.dataDir);
    if (error.empty() && !options_.scene.empty())
        error = OptionChecks::Scene(options_.scene);
    if (error.empty() && options_.hasScript())
        error = OptionChecks::Script(options_.script);
    if (error.empty() && game.checkOptions)
        error = game.checkOptions(options_);
    return error;
}

bool Application::Init(int argc, char** argv, const Game& game, int& status) {
    // First: the options' messages and everything that starts read the game's numbers.
    if (!DesignSpace::Set(game.designSize, game.pixelsPerUnit)) {
        status = 2;
        return false;
    }
    MapLargeBlocksOnTheirOwn();
    std::string error;
    if (!options_.Parse(argc, argv, game.options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        status = 2;
        return false;
    }
    if (options_.help) {
        std::printf("%s", AppOptions::Help(argc > 0 ? argv[0] : "game", game.options).c_str());
        status = 0;
        return false;
    }
    if (!Assets::Locate(argv[0], options_.assetsDir)) {
        Log::Error("Assets folder not found (use --assets DIR): {0}", Assets::Root());
        status = 2;
        return false;
    }
    error = BadOption(game);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        status = 2;
        return false;
    }
    if (options_.headless) {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!options_.sound) {
            SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        }
    }
    Random::Seed(options_.seeded ? options_.seed : (options_.headless ? 1 : SDL_GetPerformanceCounter()));
    Time::Reset();
    Input::Reset();

    std::string dataDir = options_.dataDir;
    if (dataDir.empty()) {
        char* pref = SDL_GetPrefPath("TrickyStudio", game.title.c_str());
        dataDir = pref ? pref : ".";
        SDL_free(pref);
    }
    options_.dataDir = dataDir;
    PlayerPrefs::Open(dataDir);

    if (options_.hasScript()) {
        if (!script_.Load(options_.script, error)) {
            Log::Error("{0}", error);
            status = 2;
            return false;
        }
        hasScript_ = true;
    }

    RenderDevice::Config config;
    if (!ChooseRenderer(config)) {
        status = 2;
        return false;
    }
    config.headless = options_.headless;
    config.width = options_.width;
    config.height = options_.height;
    config.title = game.title;
    AudioBackend::SetCurrent(AudioBackend::Create(!options_.headless || options_.sound));
    world_ = std::make_unique<World>();
    scenes_ = std::make_unique<SceneManager>();
    world_->AddSystem(scenes_.get());
    AddSystem(std::make_unique<TweenSystem>());
    AddSystem(std::make_unique<PhysicsWorld2D>());
    AddSystem(std::make_unique<PhysicsWorld3D>());
    events_ = std::make_unique<EventSystem>(*world_);
    events_->mouseHover = !options_.headless;
    RegisterComponents(game);
    const std::string firstScene = options_.scene.empty() ? game.firstScene : options_.scene;
    // Opening the device takes long (OpenGL above all): the game starts and the first scene is
    // built on a worker meanwhile, and SDL_image, which decodes the first frame's pictures, is
    // opened on another. Their log lines follow the device's, as in a start that waits for it.
    std::vector<LogLine> started;
    {
        LogHold hold;
        if (game.onStart) {
            game.onStart(*this);
        }
        SceneLoader::PrefetchScene(firstScene);
        started = hold.Take();
    }
    std::future<void> imageLibrary;
    if (options_.drawAll || !options_.headless) {
        imageLibrary = std::async(std::launch::async, [] { ImageLibrary::Get(); });
    }
    device_ = RenderDevice::Create(config);
    if (imageLibrary.valid()) {
        imageLibrary.get();
    }
    if (!device_) {
        LogHold::Replay(started);
        SceneLoader::DropPrefetched();
        AudioBackend::SetCurrent(nullptr);
        status = 3;
        return false;
    }
    frameTimes_.SetRendererName(device_->rendererName());
    glm::ivec2 size = device_->OutputSize();
    Screen::SetSize(size.x, size.y);
    fonts_ = std::make_unique<FontChain>(options_.dataDir + "/fonts.cache");
    glyphs_ = std::make_unique<GlyphAtlas>(*device_, *fonts_);
    sceneRenderer_ = std::make_unique<SceneRenderer>();
    Canvas::SetRenderResources(device_.get(), glyphs_.get());
    sceneRenderer_->AddOverlayPass(&Canvas::DrawOverlays);
    LogHold::Replay(started);
    scenes_->LoadScene(firstScene);
    return true;
}

void Application::RegisterComponents(const Game& game) {
    SceneLoader::RegisterPrefabLoader();
    Sprite::RegisterLoader();
    RegisterAudioComponents();
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterAnimComponents();
    if (game.registerComponents) {
        game.registerComponents();
    }
}

// --renderer, else GAME_RENDERER, else OpenGL; headless frames that are never drawn need no OpenGL.
bool Application::ChooseRenderer(RenderDevice::Config& config) const {
    const char* variable = SDL_getenv("GAME_RENDERER");
    const bool fromOption = !options_.renderer.empty();
    if (fromOption || (variable != nullptr && *variable != '\0')) {
        const std::string name = fromOption ? options_.renderer : variable;
        const char* source = fromOption ? "--renderer" : "GAME_RENDERER";
        if (!RenderDevice::ParseBackend(name, config.backend)) {
            Log::Error("{0} needs gl or software, not '{1}'", source, name);
            return false;
        }
        config.backendReason = Log::Format("{0} {1}", source, name);
    } else if (options_.headless && !options_.drawAll) {
        config.backend = RenderDevice::Backend::Software;
        config.backendReason = "headless, drawing only screenshots";
    }
    return true;
}

void Application::Shutdown() {
    world_->Clear();
    SceneLoader::DropPrefetched(); // a next level's template built ahead and never played
    Canvas::SetRenderResources(nullptr, nullptr);
    events_.reset();
    sceneRenderer_.reset();
    glyphs_.reset();
    fonts_.reset();
    systems_.clear();
    scenes_.reset();
    world_.reset();
    PlayerPrefs::Close();
    AudioBackend::SetCurrent(nullptr);
    device_.reset(); // the device and the mixer shut down the SDL subsystems they started
}

bool Application::PollDesktopEvents() {
    SDL_Event e;
    glm::ivec2 window = device_->WindowSize();
    glm::ivec2 output = device_->OutputSize();
    auto toScreen = [&](float x, float y) {
        float sx = static_cast<float>(output.x) / window.x, sy = static_cast<float>(output.y) / window.y;
        return glm::vec2(x * sx, output.y - y * sy);
    };
    bool mirror = (SDL_GetModState() & KMOD_CTRL) != 0;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            // A script says itself when the game loses the player's attention.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !hasScript_)
                SetFocused(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !hasScript_)
                SetFocused(true);
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                glm::ivec2 s = device_->OutputSize();
                Screen::SetSize(s.x, s.y);
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                device_->SetFullscreen(!device_->isFullscreen());
                // Not every system reports the new size as a window event: read it now.
                glm::ivec2 s = device_->OutputSize();
                Screen::SetSize(s.x, s.y);
            }
            Input::InjectKey(e.key.keysym.sym, true);
            break;
        case SDL_KEYUP:
            Input::InjectKey(e.key.keysym.sym, false);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT)
                break;
            if (e.type == SDL_MOUSEMOTION && e.motion.which == SDL_TOUCH_MOUSEID)
                break;
            if (e.type != SDL_MOUSEMOTION && e.button.which == SDL_TOUCH_MOUSEID)
                break;
            int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
            int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
            bool down = e.type == SDL_MOUSEMOTION ? (e.motion.state & SDL_BUTTON_LMASK) != 0
                                                  : e.type == SDL_MOUSEBUTTONDOWN;
            glm::vec2 p = toScreen(static_cast<float>(x), static_cast<float>(y));
            Input::Inject(0, down, p);
            // Ctrl + drag pinches: a second finger mirrors the mouse around the window centre.
            glm::vec2 centre(output.x / 2.0f, output.y / 2.0f);
            Input::Inject(1, down && mirror, centre * 2.0f - p);
            break;
        }
        case SDL_TEXTINPUT:
            InputField::InjectText(e.text.text);
            break;
        case SDL_MOUSEWHEEL:
            Input::InjectScroll(static_cast<float>(e.wheel.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            Input::Inject(100 + static_cast<int>(e.tfinger.fingerId % 1000), e.type != SDL_FINGERUP,
                          glm::vec2(e.tfinger.x * output.x, (1 - e.tfinger.y) * output.y));
            break;
        default:
            break;
        }
    }
    return true;
}

void Application::Step(float dt) {
    Input::BeginFrame();
    Time::Advance(dt);
    world_->Frame();
    AudioBackend::Current().Update(Time::deltaTime());
}

void Application::Draw(bool present) {
    device_->Clear({0x8E, 0xCA, 0xE6, 0xFF});
    sceneRenderer_->Render(*device_);
    for (const auto& path : screenshots_) {
        if (device_->SaveScreenshot(path)) {
            Log::Info("Screenshot: {0}", path);
        }
    }
    screenshots_.clear();
    if (present) {
        device_->Present();
    }
}

// A UI element's rectangle centre, or a scene object's position seen through the main camera.
std::optional<glm::vec2> Application::FindOnScreen(const std::string& name) {
    GameObject* object = GameObject::Find(name);
    if (!object) {
        return std::nullopt;
    }
    if (auto* rect = dynamic_cast<RectTransform*>(object->transform())) {
        auto corners = rect->GetWorldCorners();
        return glm::vec2((corners[0] + corners[2]) * 0.5f);
    }
    Camera* camera = Camera::main();
    if (!camera) {
        return std::nullopt;
    }
    return glm::vec2(camera->WorldToScreenPoint(object->transform()->position()));
}

void Application::SetFocused(bool focused) {
    if (paused_ == !focused) {
        return;
    }
    paused_ = !focused;
    world_->BroadcastApplicationPause(paused_);
}

bool Application::ScriptFrame() {
    InputScript::Hooks hooks;
    hooks.resolve = resolver_ ? resolver_ : InputScript::TargetResolver(&Application::FindOnScreen);
    hooks.log = [this](const std::string& text) {
        Log::Info("script: {0}", text);
        frameTimes_.StartSection(text);
    };
    hooks.focus = [this](bool focused) { SetFocused(focused); };
    bool more = script_.BeforeFrame(Screen::width(), Screen::height(), hooks);
    if (auto shot = script_.TakeScreenshotRequest(); !shot.empty()) {
        screenshots_.push_back(shot);
    }
    return more;
}

int Application::Run(int argc, char** argv, const Game& game) {
    current = this;
    int status = 0;
    if (!Init(argc, argv, game, status)) {
        current = nullptr;
        return status;
    }
    Uint64 last = SDL_GetPerformanceCounter();
    while (!quit_) {
        if (options_.headless) {
            SDL_PumpEvents();
            if (hasScript_ && !ScriptFrame()) {
                status_ = script_.failed() ? 1 : 0;
                break;
            }
            Step(kFrame);
            if (options_.drawAll) {
                const Uint64 start = SDL_GetPerformanceCounter();
                const std::clock_t cpuStart = std::clock();
                Draw(true);
                const double ms =
                    1000.0 * (SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
                const double cpuMs = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
                frameTimes_.Add(scenes_->ActiveSceneName(), ms, cpuMs);
            } else if (!screenshots_.empty()) {
                Draw(true);
            }
        } else if (hasScript_) {
            // A script plays in a window the frames it plays headless (fixed 1/60 s, as fast as
            // they are drawn), each one shown: the same play on a real window's renderer.
            if (!PollDesktopEvents()) {
                break;
            }
            if (!ScriptFrame()) {
                status_ = script_.failed() ? 1 : 0;
                break;
            }
            Step(kFrame);
            Draw(true);
        } else {
            if (!PollDesktopEvents()) {
                break;
            }
            Uint64 now = SDL_GetPerformanceCounter();
            float dt = static_cast<float>(now - last) / SDL_GetPerformanceFrequency();
            last = now;
            if (!paused_) {
                Step(std::min(dt, 0.1f));
            }
            Draw(true);
            if (!device_->isSoftware()) {
                // vsync paces the loop; the software renderer needs a nudge to stay near 60 fps
            } else if (dt < kFrame) {
                SDL_Delay(static_cast<Uint32>((kFrame - dt) * 1000));
            }
        }
        if (options_.maxSeconds >= 0 && Time::time() >= options_.maxSeconds) {
            status_ = hasScript_ && !script_.finished() ? 1 : 0;
            break;
        }
    }
    frameTimes_.Report();
    if (!options_.screenshot.empty()) {
        screenshots_.push_back(options_.screenshot);
        Draw(false);
    }
    // The player closed the game: the window goes at once, the saving and the teardown after it.
    if (!options_.headless && device_ && device_->sdlWindow()) {
        SDL_HideWindow(device_->sdlWindow());
    }
    if (game.onExit) {
        game.onExit(*this, status_);
    }
    Shutdown();
    current = nullptr;
    return status_;
}

} // namespace engine
