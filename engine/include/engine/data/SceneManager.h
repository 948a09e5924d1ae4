#pragma once

#include "engine/core/CurrentInstance.h"
#include "engine/core/WorldSystem.h"
#include "engine/data/AsyncOperation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

// Loads scenes by name from assets/scenes/NAME.json. A load replaces every scene but the
// persistent one at the end of the frame. A background load reads the file in the frame after the
// call and activates at the end of the first frame in which allowSceneActivation is true.
class SceneManager : public WorldSystem {
public:
    SceneManager();
    ~SceneManager() override;

    // The newest living scene manager. With none, the error is logged and the program stops: every
    // caller holds the result as a reference. Exists tells first where having none is possible.
    static SceneManager& Get();
    static bool Exists();

    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    const std::string& ActiveSceneName() const { return activeName_; }

    // Called after a scene was activated, once its objects are awake and enabled.
    void AddSceneLoaded(std::function<void(const std::string& name)> listener) {
        sceneLoaded_.push_back(std::move(listener));
    }

    void PostLateUpdate() override;

private:
    struct Pending;
    void Activate(Pending& pending);

    std::vector<std::unique_ptr<Pending>> pending_;
    std::vector<std::function<void(const std::string&)>> sceneLoaded_;
    std::string activeName_;
    CurrentInstance<SceneManager> current_{*this}; // last: current through the destructor body
};

} // namespace engine
