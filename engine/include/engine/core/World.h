#pragma once

#include "engine/core/CurrentInstance.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;
class Transform;
class WorldSystem;

// Everything live: the loaded scenes, the persistent scene, the component list in load order, and
// the frame phases. One World is current at a time (the application's, or a test's fixture): the
// newest living one.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The current world. With none, the error is logged and the program stops: every caller holds
    // the result as a reference. HasCurrent tells first where having none is possible.
    static World& Current();
    static bool HasCurrent();

    Scene& ActiveScene();
    Scene& PersistentScene() { return *persistent_; }
    // Creates an empty scene and makes it active.
    Scene& CreateScene(std::string name);
    // Unloads every scene but the persistent one (end-of-frame destruction of their objects).
    void UnloadScenes();
    const std::list<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

    void AddSystem(WorldSystem* system);
    void RemoveSystem(WorldSystem* system);

    // One frame: starts, fixed steps, Update, timed sequences, LateUpdate, systems, then the
    // deferred destruction. Time must already have advanced.
    void Frame();
    void RunStarts();
    void RunFixedSteps();
    void RunUpdate();
    void RunLateUpdate();
    void ProcessDestroyed();
    // Tells every active, enabled component that the application paused or resumed.
    void BroadcastApplicationPause(bool paused);
    // Runs at the end of the frame, after the deferred destruction (scene switches use it).
    void AtEndOfFrame(std::function<void()> action) { endOfFrame_.push_back(std::move(action)); }

    // Components of live objects, in load order (destroyed ones are empty slots until compaction).
    template <class F> void ForEachComponent(F&& f) const {
        for (size_t i = 0; i < components_.size(); ++i) {
            if (Component* c = components_[i]) {
                f(c);
            }
        }
    }
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Lifecycle entry points used by GameObject, Scene and Transform.
    void OnTreeBecameLive(GameObject& root);
    void OnComponentAdded(Component& component);
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    void HierarchyChanged(GameObject& object); // reparented: active state may change
    void Destroy(GameObject& object, float delaySeconds);
    void Destroy(Component& component, float delaySeconds);
    void DestroyImmediate(GameObject& object);
    void MoveToPersistent(GameObject& root);
    // Destroys every object now (tests, shutdown).
    void Clear();

    int ComponentCount() const { return liveComponents_; }
    // A live component's timed sequences started: they tick from this frame's sequence pass on.
    void OnCoroutineStarted(Component& component);

private:
    void Activate(GameObject& object, bool parentActive);
    void Deactivate(GameObject& object);
    void Register(Component& component);
    void Unregister(Component& component);
    void DeliverEnable(Component& component);
    void DeliverDisable(Component& component);
    void DestroyTree(GameObject& object);
    void ProcessDelayedDestroys();
    void CompactComponents();
    static void CallHook(Component& component, const char* hook, void (Component::*fn)());
    void RunFrameHook(uint8_t hook, const char* name, void (Component::*fn)());
    void TickCoroutines();
    std::vector<Component*>::iterator FirstTickingFrom(size_t registryIndex);
    void Unregister(GameObject& tree);

    std::list<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<Component*> components_;
    // For each per-frame hook (bit h of Component::hooks()), the components that have it, in load
    // order, with the same empty slots as components_ until compaction.
    std::array<std::vector<Component*>, 3> hookLists_;
    // Components whose runner may have sequences, by registry index; emptied runners leave lazily.
    std::vector<Component*> tickingComponents_;
    std::vector<RefBase> startQueue_;
    std::vector<RefBase> destroyQueue_;
    struct Delayed {
        RefBase target;
        double at;
    };
    std::vector<Delayed> delayed_;
    std::vector<WorldSystem*> systems_;
    std::vector<std::function<void()>> endOfFrame_;
    double fixedAccumulator_ = 0;
    int liveComponents_ = 0;
    bool componentsHoles_ = false;
    CurrentInstance<World> current_{*this}; // last: current through the destructor body
};

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T> T* World::FindObjectOfType(bool includeInactive) const {
    for (Component* c : components_) {
        if (c && (includeInactive || c->isActiveAndEnabled())) {
            if (auto* t = dynamic_cast<T*>(c)) {
                return t;
            }
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : components_) {
        if (c && (includeInactive || c->isActiveAndEnabled())) {
            if (auto* t = dynamic_cast<T*>(c)) {
                out.push_back(t);
            }
        }
    }
    return out;
}

} // namespace engine
