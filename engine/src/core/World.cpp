/*
 * Owns the scenes and takes components through Awake, OnEnable, Start, the frame hooks, OnDisable
 * and OnDestroy. Objects enter by OnTreeBecameLive or OnComponentAdded, Frame drives them, and
 * queued destroys are carried out at its end. Components sit in flat lists at indices they
 * remember; removal leaves a null hole, so hooks may destroy objects while a list is being walked,
 * and CompactComponents closes the holes later. The start and destroy queues hold references that
 * turn null when their target dies first.
 */
#include "engine/core/World.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdlib>
#include <exception>

namespace engine {

// The persistent scene is kept outside scenes_, which is why UnloadScenes leaves its objects
// alone.
World::World() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    CreateScene("Untitled");
}

World::~World() {
    Clear();
}

World& World::Current() {
    World* world = CurrentInstance<World>::Current();
    if (world == nullptr) {
        Log::Error("World::Current: no World exists; make one before objects, scenes or systems");
        std::abort();
    }
    return *world;
}

bool World::HasCurrent() {
    return CurrentInstance<World>::HasCurrent();
}

// UnloadScenes leaves no active scene, so CreateScene must run before this is called again.
Scene& World::ActiveScene() {
    return *active_;
}

Scene& World::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name)));
    active_ = scenes_.back().get();
    return *active_;
}

void World::UnloadScenes() {
    for (auto& scene : scenes_) {
        // DestroyTree removes the root from this list, and its hooks may change the list too, so
        // the loop looks at the back afresh each time instead of iterating.
        while (!scene->roots_.empty()) {
            DestroyTree(*scene->roots_.back());
        }
    }
    scenes_.clear();
    active_ = nullptr;
}

// The pointer is not owned: the system has to be removed before it is deleted. Systems are called
// in the order they were added.
void World::AddSystem(WorldSystem* system) {
    systems_.push_back(system);
}

void World::RemoveSystem(WorldSystem* system) {
    std::erase(systems_, system);
}

// Starts run first so that a component enabled since the last frame gets Start before its first
// Update. Destroys run last, so an object queued for destruction during the frame stays valid for
// the remaining hooks.
void World::Frame() {
    RunStarts();
    RunFixedSteps();
    for (auto* s : systems_)
        s->PreUpdate();
    RunUpdate();
    for (auto* s : systems_)
        s->PostUpdate();
    RunLateUpdate();
    for (auto* s : systems_)
        s->PostLateUpdate();
    ProcessDestroyed();
}

// Logs an exception and carries on, so one failing hook does not keep the others from running.
// Callers set their state flags before the call, so a hook that throws is not tried again. Only
// exceptions derived from std::exception are caught.
void World::CallHook(Component& c, const char* hook, void (Component::*fn)()) {
    try {
        (c.*fn)();
    } catch (const std::exception& e) {
        Log::Error("Exception in {0} of {1} on {2}: {3}", hook, c.TypeName(), c.name(), e.what());
    }
}

void World::RunStarts() {
    // Starts can enable more components; those start in the same pass.
    while (!startQueue_.empty()) {
        std::vector<RefBase> batch;
        // Start may enable components and so append to startQueue_, which would invalidate a loop
        // over the queue itself.
        batch.swap(startQueue_);
        for (auto& ref : batch) {
            auto* c = static_cast<Component*>(ref.object());
            if (!c) {
                continue;
            }
            // Cleared even when Start does not run now, so that a component disabled in the
            // meantime can be queued again on its next enable.
            c->startQueued_ = false;
            if (!c->started_ && c->isActiveAndEnabled()) {
                c->started_ = true;
                CallHook(*c, "Start", &Component::Start);
            }
        }
    }
}

// The hook is a single bit, and its position selects the list: 4, binary 100, has two trailing
// zeros and picks list 2.
void World::RunFrameHook(uint8_t hook, const char* name, void (Component::*fn)()) {
    // Index loop over the size at the start: components registered meanwhile wait a frame.
    std::vector<Component*>& list = hookLists_[std::countr_zero(hook)];
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        // Read by index each time because a hook may grow the vector and move its storage; null
        // marks a component unregistered since the last compaction.
        Component* c = list[i];
        if (c && c->started_ && c->isActiveAndEnabled()) {
            CallHook(*c, name, fn);
        }
    }
}

void World::RunFixedSteps() {
    // Caps what one frame can add: after a stall of 2 seconds just 0.25 seconds are caught up,
    // which bounds the number of steps.
    fixedAccumulator_ += std::min(Time::deltaTime(), 0.25f);
    const double step = Time::kFixedDeltaTime;
    // The tolerance runs a step that rounding left a hair short. Time below a full step stays in
    // the accumulator for the next frame.
    while (fixedAccumulator_ >= step - 1e-6) {
        fixedAccumulator_ -= step;
        RunFrameHook(Component::kFixedUpdate, "FixedUpdate", &Component::FixedUpdate);
        for (auto* s : systems_)
            s->FixedStep();
    }
}

void World::RunUpdate() {
    RunFrameHook(Component::kUpdate, "Update", &Component::Update);
    TickCoroutines();
}

// Binary search for the first ticking component at or after the given index. It needs
// tickingComponents_ sorted by registryIndex_, which OnCoroutineStarted keeps by inserting at this
// position.
std::vector<Component*>::iterator World::FirstTickingFrom(size_t registryIndex) {
    return std::lower_bound(tickingComponents_.begin(), tickingComponents_.end(), registryIndex,
                            [](const Component* c, size_t i) { return c->registryIndex_ < i; });
}

void World::TickCoroutines() {
    // By registry index, not list position: a sequence may start or end others' sequences. Owners
    // registered during the pass wait a frame, as in the Update pass.
    const size_t end = components_.size();
    size_t next = 0;
    // The position is searched again after each tick, since inserting or erasing entries
    // invalidates iterators.
    for (auto it = FirstTickingFrom(next); it != tickingComponents_.end(); it = FirstTickingFrom(next)) {
        Component* c = *it;
        if (c->registryIndex_ >= end) {
            return;
        }
        next = c->registryIndex_ + 1;
        CoroutineRunner* runner = c->Coroutines();
        if (!runner->Empty()) {
            runner->Tick(c->name());
        }
        // If the tick unregistered the component, Unregister has already cleared ticking_ and
        // erased the entry, so the flag is checked before erasing here.
        if (c->ticking_ && runner->Empty()) {
            c->ticking_ = false;
            tickingComponents_.erase(FirstTickingFrom(c->registryIndex_));
        }
    }
}

void World::OnCoroutineStarted(Component& c) {
    // An unregistered component is skipped here because Register calls this again for one whose
    // runner already has sequences.
    if (!c.registered_ || c.ticking_) {
        return;
    }
    c.ticking_ = true;
    tickingComponents_.insert(FirstTickingFrom(c.registryIndex_), &c);
}

void World::RunLateUpdate() {
    RunFrameHook(Component::kLateUpdate, "LateUpdate", &Component::LateUpdate);
}

void World::Register(Component& c) {
    // Transforms are left out of the lists, so they receive no frame hooks.
    if (c.registered_ || dynamic_cast<Transform*>(&c)) {
        return;
    }
    c.registered_ = true;
    c.registryIndex_ = components_.size();
    components_.push_back(&c);
    for (size_t h = 0; h < hookLists_.size(); ++h) {
        if (c.hooks_ & (1u << h)) {
            // Remembers the slot in each hook list so Unregister can clear it without a search.
            c.hookIndex_[h] = hookLists_[h].size();
            hookLists_[h].push_back(&c);
        }
    }
    ++liveComponents_;
    if (CoroutineRunner* runner = c.Coroutines(); runner && !runner->Empty()) {
        OnCoroutineStarted(c);
    }
}

void World::Unregister(Component& c) {
    if (!c.registered_) {
        return;
    }
    if (c.ticking_) {
        c.ticking_ = false;
        tickingComponents_.erase(FirstTickingFrom(c.registryIndex_));
    }
    c.registered_ = false;
    // The slot is nulled, not erased, which keeps the other components' indices right and leaves
    // loops over the list intact.
    components_[c.registryIndex_] = nullptr;
    for (size_t h = 0; h < hookLists_.size(); ++h) {
        if (c.hooks_ & (1u << h)) {
            hookLists_[h][c.hookIndex_[h]] = nullptr;
        }
    }
    componentsHoles_ = true;
    --liveComponents_;
}

void World::Unregister(GameObject& tree) {
    for (auto& c : tree.components_) {
        Unregister(*c);
    }
    for (auto& child : tree.children_) {
        Unregister(*child);
    }
}

// Moves entries and rewrites their indices, so it must not run while a frame hook or coroutine
// pass is walking the lists. With A, hole, C, the index of C goes from 2 to 1. The relative order
// is kept, so tickingComponents_ stays sorted.
void World::CompactComponents() {
    if (!componentsHoles_) {
        return;
    }
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) {
        components_[i]->registryIndex_ = i;
    }
    for (size_t h = 0; h < hookLists_.size(); ++h) {
        std::erase(hookLists_[h], nullptr);
        for (size_t i = 0; i < hookLists_[h].size(); ++i) {
            hookLists_[h][i]->hookIndex_[h] = i;
        }
    }
    componentsHoles_ = false;
}

// enableDelivered_ pairs the hooks: OnEnable is not sent twice without an OnDisable between them.
void World::DeliverEnable(Component& c) {
    if (c.enableDelivered_) {
        return;
    }
    c.enableDelivered_ = true;
    CallHook(c, "OnEnable", &Component::OnEnable);
    // OnEnable may have disabled the component again, hence the second look at enableDelivered_. A
    // component that has already started is not queued again when re-enabled.
    if (!c.started_ && !c.startQueued_ && c.enableDelivered_) {
        c.startQueued_ = true;
        startQueue_.emplace_back(&c);
    }
}

void World::DeliverDisable(Component& c) {
    if (!c.enableDelivered_) {
        return;
    }
    // Cleared before the hook so that a disable requested from inside OnDisable finds nothing left
    // to do.
    c.enableDelivered_ = false;
    CallHook(c, "OnDisable", &Component::OnDisable);
}

void World::OnTreeBecameLive(GameObject& root) {
    // The whole tree is registered before the first hook runs, so a coroutine started from an
    // Awake can be added to the ticking list at once.
    root.Walk(true, [this](const GameObject& o) {
        for (auto& c : o.components_) {
            Register(*c);
        }
        return true;
    });
    GameObject* parent = root.parentObject();
    Activate(root, parent ? parent->activeInHierarchy_ : true);
}

// Works from the top down: an object's components first, each with Awake directly followed by
// OnEnable, then the children. For components A and B the order is A Awake, A OnEnable, B Awake, B
// OnEnable. Awake is skipped for a component that has had it, so reactivation sends just OnEnable.
void World::Activate(GameObject& object, bool parentActive) {
    if (!parentActive || !object.activeSelf_ || object.activeInHierarchy_) {
        return;
    }
    object.activeInHierarchy_ = true;
    // Index loops: hooks may add components or children.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.awoken_) {
            c.awoken_ = true;
            CallHook(c, "Awake", &Component::Awake);
        }
        if (!object.activeInHierarchy_) {
            return; // a hook deactivated the object
        }
        if (c.enabled_) {
            DeliverEnable(c);
        }
    }
    // The flag is tested on each round because a child's hook may deactivate this object.
    for (size_t i = 0; i < object.children_.size() && object.activeInHierarchy_; ++i) {
        Activate(*object.children_[i], true);
    }
}

void World::Deactivate(GameObject& object) {
    if (!object.activeInHierarchy_) {
        return;
    }
    // Set before the hooks so they see the object as inactive and a nested Deactivate returns at
    // once.
    object.activeInHierarchy_ = false;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        DeliverDisable(c);
        // Deactivating the object ends its coroutines, whereas disabling a single component
        // through SetEnabled leaves them running.
        if (CoroutineRunner* runner = c.Coroutines()) {
            runner->StopAll();
        }
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        Deactivate(*object.children_[i]);
    }
}

void World::OnComponentAdded(Component& c) {
    Register(c);
    GameObject& object = *c.gameObject_;
    // On an inactive object Awake is put off until Activate reaches the component.
    if (!object.activeInHierarchy_) {
        return;
    }
    c.awoken_ = true;
    CallHook(c, "Awake", &Component::Awake);
    if (c.enabled_ && object.activeInHierarchy_) {
        DeliverEnable(c);
    }
}

void World::SetActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) {
        return;
    }
    object.activeSelf_ = active;
    // A detached object just records the flag; OnTreeBecameLive acts on it once the tree joins a
    // scene.
    if (!object.IsLive()) {
        return;
    }
    if (active) {
        GameObject* parent = object.parentObject();
        Activate(object, parent ? parent->activeInHierarchy_ : true);
    } else {
        Deactivate(object);
    }
}

void World::SetEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) {
        return;
    }
    c.enabled_ = enabled;
    // The new value is kept even while the object is inactive, and Activate reads it when the
    // object comes back.
    if (!c.gameObject_ || !c.gameObject_->activeInHierarchy_) {
        return;
    }
    if (enabled) {
        DeliverEnable(c);
    } else {
        DeliverDisable(c);
    }
}

// Recomputes the active state after a move. An object that is active itself but is moved under an
// inactive parent is deactivated, and moving it back out activates it again.
void World::HierarchyChanged(GameObject& object) {
    if (!object.IsLive()) {
        return;
    }
    GameObject* parent = object.parentObject();
    bool shouldBeActive = object.activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (shouldBeActive && !object.activeInHierarchy_) {
        Activate(object, true);
    } else if (!shouldBeActive && object.activeInHierarchy_) {
        Deactivate(object);
    }
}

void World::Destroy(GameObject& object, float delaySeconds) {
    // A delayed request does not set destroyPending_, so a later call without delay can still
    // destroy the object sooner.
    if (delaySeconds > 0) {
        delayed_.push_back({RefBase(&object), Time::timeAsDouble() + delaySeconds});
        return;
    }
    // The flag keeps an object from entering the queue twice when several callers destroy it in
    // one frame.
    if (!object.destroyPending_) {
        object.destroyPending_ = true;
        destroyQueue_.emplace_back(&object);
    }
}

void World::Destroy(Component& component, float delaySeconds) {
    // Other code reaches an object's place in the tree through its Transform, so it can go only
    // together with the object.
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("Cannot destroy the Transform of {0}: destroy the object instead", component.name());
        return;
    }
    if (delaySeconds > 0) {
        delayed_.push_back({RefBase(&component), Time::timeAsDouble() + delaySeconds});
        return;
    }
    if (!component.destroyPending_) {
        component.destroyPending_ = true;
        destroyQueue_.emplace_back(&component);
    }
}

void World::ProcessDelayedDestroys() {
    if (delayed_.empty()) {
        return;
    }
    std::vector<Delayed> due;
    // Drops requests whose target is already gone and collects those that are due. The tolerance
    // accepts a due time missed by rounding.
    std::erase_if(delayed_, [&](const Delayed& d) {
        if (!d.target) {
            return true;
        }
        if (d.at <= Time::timeAsDouble() + 1e-6) {
            due.push_back(d);
            return true;
        }
        return false;
    });
    for (auto& d : due) {
        if (Object* o = d.target.object()) {
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                Destroy(*go, 0);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                Destroy(*c, 0);
            }
        }
    }
}

void World::BroadcastApplicationPause(bool paused) {
    // A listener may create or destroy objects: call a snapshot, skipping what went meanwhile.
    std::vector<Ref<Component>> listeners;
    ForEachComponent([&](Component* c) {
        if (c->isActiveAndEnabled())
            listeners.emplace_back(c);
    });
    for (auto& c : listeners) {
        if (c && c->isActiveAndEnabled())
            c->OnApplicationPause(paused);
    }
}

void World::ProcessDestroyed() {
    // Runs first so that delayed requests falling due now join the queue emptied below.
    ProcessDelayedDestroys();
    // OnDestroy hooks may destroy more objects: keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        std::vector<RefBase> batch;
        batch.swap(destroyQueue_);
        for (auto& ref : batch) {
            // Null when an earlier entry of the batch already took the object down, for example a
            // child queued after its parent. Both casts then give null and the entry is skipped.
            Object* o = ref.object();
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyTree(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                GameObject& owner = *c->gameObject_;
                DeliverDisable(*c);
                if (CoroutineRunner* runner = c->Coroutines()) {
                    runner->StopAll();
                }
                // A component that never had Awake gets no OnDestroy either.
                if (c->awoken_) {
                    CallHook(*c, "OnDestroy", &Component::OnDestroy);
                }
                // Has to happen before the erase below frees the component, or the lists would
                // keep a dangling pointer.
                Unregister(*c);
                std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
            }
        }
    }
    CompactComponents();
    if (!endOfFrame_.empty()) {
        std::vector<std::function<void()>> actions;
        // Swapped out first, so an action added by one of these waits for the next call.
        actions.swap(endOfFrame_);
        for (auto& action : actions) {
            action();
        }
    }
}

// Sends the disable and destroy hooks to the whole tree before unregistering or freeing any of it,
// so a hook can still reach its neighbours. The object is deleted on return if a parent or scene
// owns it.
void World::DestroyTree(GameObject& object) {
    Deactivate(object);
    object.Walk(true, [](const GameObject& o) {
        for (auto& c : o.components_) {
            // Deactivate returns early for an object that is already inactive, so runners are
            // stopped here as well.
            if (CoroutineRunner* runner = c->Coroutines()) {
                runner->StopAll();
            }
            if (c->awoken_) {
                // Cleared before the hook so that OnDestroy is not sent again if the tree is
                // walked a second time.
                c->awoken_ = false;
                CallHook(*c, "OnDestroy", &Component::OnDestroy);
            }
        }
        return true;
    });
    Unregister(object);
    std::vector<std::unique_ptr<GameObject>>* owner = nullptr;
    if (GameObject* parent = object.parentObject()) {
        owner = &parent->children_;
    } else if (object.rootScene_) {
        owner = &object.rootScene_->roots_;
    }
    if (owner) {
        auto it =
            std::find_if(owner->begin(), owner->end(), [&](const auto& p) { return p.get() == &object; });
        if (it != owner->end()) {
            // Moved out before the erase, so the owner's list is already in order when the
            // destructor runs at the end of this scope.
            std::unique_ptr<GameObject> doomed = std::move(*it);
            owner->erase(it);
        }
    }
}

// Skips the queue: the reference is dead once this returns, so the caller must not use it again.
void World::DestroyImmediate(GameObject& object) {
    DestroyTree(object);
}

// Hands the owning pointer to the persistent scene. The object stays registered and active, and no
// hooks run.
void World::MoveToPersistent(GameObject& root) {
    if (root.parentObject()) {
        Log::Error("DontDestroyOnLoad only works for root objects: {0}", root.name());
        return;
    }
    Scene* from = root.rootScene_;
    if (!from || from == persistent_.get()) {
        return;
    }
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(),
                           [&](const auto& p) { return p.get() == &root; });
    if (it == from->roots_.end()) {
        return;
    }
    persistent_->roots_.push_back(std::move(*it));
    from->roots_.erase(it);
    root.rootScene_ = persistent_.get();
}

// Empties the scenes but keeps them, so the active scene remains usable, unlike after
// UnloadScenes.
void World::Clear() {
    for (auto& scene : scenes_) {
        while (!scene->roots_.empty()) {
            DestroyTree(*scene->roots_.back());
        }
    }
    while (!persistent_->roots_.empty()) {
        DestroyTree(*persistent_->roots_.back());
    }
    // Cleared after the trees are gone, because their OnDestroy hooks may have queued more work.
    destroyQueue_.clear();
    delayed_.clear();
    startQueue_.clear();
    CompactComponents();
}

} // namespace engine
