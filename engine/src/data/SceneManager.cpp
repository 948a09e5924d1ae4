#include "engine/data/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneLoader.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

struct SceneManager::Pending {
    std::string name;
    std::shared_ptr<AsyncOperation> operation;
    bool loaded = false;
    bool waited = false; // a frame passed while its build ahead ran: a load here would be done
    SceneLoader::Result result;
};

SceneManager::SceneManager() = default;

SceneManager::~SceneManager() = default;

bool SceneManager::Exists() {
    return CurrentInstance<SceneManager>::HasCurrent();
}

SceneManager& SceneManager::Get() {
    SceneManager* manager = CurrentInstance<SceneManager>::Current();
    if (manager == nullptr) {
        Log::Error("SceneManager::Get: no SceneManager exists; the application makes one before its "
                   "first scene");
        std::abort();
    }
    return *manager;
}

void SceneManager::LoadScene(const std::string& name) {
    auto pending = std::make_unique<Pending>();
    pending->name = name;
    pending->operation = std::make_shared<AsyncOperation>();
    pending_.push_back(std::move(pending));
    Pending* raw = pending_.back().get();
    // A synchronous load reads now and takes over at the end of this frame.
    std::string file = Assets::Resolve("scenes/" + name, {".json"});
    if (file.empty()) {
        Log::Error("Scene not found: {0}", name);
        std::erase_if(pending_, [raw](const auto& p) { return p.get() == raw; });
        return;
    }
    raw->result = SceneLoader::LoadFile(file);
    raw->loaded = true;
    raw->operation->progress = 0.9f;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto pending = std::make_unique<Pending>();
    pending->name = name;
    pending->operation = std::make_shared<AsyncOperation>();
    auto operation = pending->operation;
    pending_.push_back(std::move(pending));
    return operation;
}

void SceneManager::PostLateUpdate() {
    for (size_t i = 0; i < pending_.size(); ++i) {
        Pending& p = *pending_[i];
        if (!p.loaded) {
            std::string file = Assets::Resolve("scenes/" + p.name, {".json"});
            if (file.empty()) {
                Log::Error("Scene not found: {0}", p.name);
                p.operation->isDone = true;
                continue;
            }
            // A scene built ahead on a worker thread is taken once it is ready, or at once when it
            // may be shown; the frames go on meanwhile, and it is shown on the frame it would be
            // after a load here.
            if (!p.operation->allowSceneActivation && SceneLoader::IsBuildingAhead(file)) {
                p.waited = true;
                continue;
            }
            p.result = SceneLoader::LoadFile(file);
            p.loaded = true;
            p.operation->progress = 0.9f;
            if (!p.waited) {
                continue; // loading took this frame; activation can come from the next one on
            }
        }
        if (p.operation->allowSceneActivation && !p.operation->isDone) {
            p.operation->isDone = true; // taken over at the end of this frame
            World::Current().AtEndOfFrame([this, which = &p] {
                // Take the load out of the list first: the new scene's hooks may start other loads.
                auto it = std::find_if(pending_.begin(), pending_.end(),
                                       [which](const auto& q) { return q.get() == which; });
                if (it == pending_.end()) {
                    return;
                }
                std::unique_ptr<Pending> taken = std::move(*it);
                pending_.erase(it);
                Activate(*taken);
            });
        }
    }
    std::erase_if(pending_, [](const auto& q) { return q->operation->isDone && !q->loaded; });
}

void SceneManager::Activate(Pending& pending) {
    World& world = World::Current();
    world.UnloadScenes();
    Scene& scene = world.CreateScene(pending.name);
    activeName_ = pending.name;
    for (auto& root : pending.result.roots) {
        scene.AddRoot(std::move(root));
    }
    pending.result.roots.clear();
    pending.operation->progress = 1;
    auto listeners = sceneLoaded_;
    for (auto& listener : listeners) {
        listener(pending.name);
    }
}

} // namespace engine
