#pragma once

#include "engine/app/AppOptions.h"
#include "engine/app/DesignSpace.h"
#include "engine/app/FrameTimes.h"
#include "engine/app/InputScript.h"
#include "engine/render/RenderDevice.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class EventSystem;
class FontChain;
class FrameRenderer;
class GlyphAtlas;
class RenderDevice;
class SceneRenderer;
class SceneManager;
class World;
class WorldSystem;

// The executable's frame loop: window (or headless offscreen), 60 frames per second with the fixed
// step, input, the input script, screenshots, the preference store, and a clean exit.
class Application {
public:
    struct Game {
        std::string title = "Game";
        std::string firstScene;
        // The screen the game's scenes are laid out on (design pixels) and the design pixels of one
        // world unit, set in DesignSpace before anything starts.
        glm::vec2 designSize{DesignSpace::kNeutralWidth, DesignSpace::kNeutralHeight};
        float pixelsPerUnit = DesignSpace::kNeutralPixelsPerUnit;
        std::function<void()> registerComponents;
        // After the engine is up, before the first scene loads (add systems, read extra options).
        std::function<void(Application&)> onStart;
        // Once before shutdown, with the exit status (the game prints its result line here).
        std::function<void(Application&, int status)> onExit;
        // The game's own options, for checking names and for --help.
        std::vector<AppOptions::GameOption> options;
        // Checks the values of the game's options: the message naming the option, or empty.
        std::function<std::string(const AppOptions&)> checkOptions;
    };

    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Get();
    static bool Exists();

    int Run(int argc, char** argv, const Game& game);

    const AppOptions& options() const { return options_; }
    RenderDevice* device() const { return device_.get(); }
    World& world() const { return *world_; }
    void AddSystem(std::unique_ptr<WorldSystem> system);
    SceneRenderer& sceneRenderer() const { return *sceneRenderer_; }
    void SetScriptTargetResolver(InputScript::TargetResolver resolver) { resolver_ = std::move(resolver); }
    void Quit(int status = 0);
    // Draws the next frame and writes it as PNG (also from game code).
    void RequestScreenshot(std::string path) { screenshots_.push_back(std::move(path)); }

private:
    bool Init(int argc, char** argv, const Game& game, int& status);
    void RegisterComponents(const Game& game);
    std::string BadOption(const Game& game) const;
    void Shutdown();
    bool ChooseRenderer(RenderDevice::Config& config) const;
    bool PollDesktopEvents();
    void Step(float dt);
    void Draw(bool present);
    bool ScriptFrame();
    // The window lost or regained the focus: the desktop loop pauses, components hear it.
    void SetFocused(bool focused);
    static std::optional<glm::vec2> FindOnScreen(const std::string& name);

    AppOptions options_;
    std::unique_ptr<World> world_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unique_ptr<FontChain> fonts_;
    std::unique_ptr<GlyphAtlas> glyphs_;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    std::unique_ptr<EventSystem> events_;
    InputScript script_;
    FrameTimes frameTimes_; // headless --draw-all
    bool hasScript_ = false;
    InputScript::TargetResolver resolver_;
    std::vector<std::string> screenshots_;
    bool quit_ = false;
    bool paused_ = false;
    int status_ = 0;
};

} // namespace engine
