/*
 * Pins when component hooks run, and in what order, from creation through activation and frames to
 * destruction. Probes write their hooks to a shared journal and can run a callback from inside
 * some of them, which lets a test create or destroy objects in the middle of the world's own
 * passes. Hooks caused by a direct call, such as Awake or OnEnable, appear in the journal at once;
 * Start, Update and deferred destruction need a frame. Ref handles show whether an object is still
 * there without touching it.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> journal;

// Writes every hook it receives to the journal as "<name>.<Hook>".
class Probe : public Behaviour {
public:
    // Replaces the object's name in the journal; when empty, the name is used.
    std::string label;
    // Each runs after its hook has been noted, so the hook's entry comes before anything the
    // callback causes. Calling an empty std::function throws, hence the checks.
    std::function<void(Probe&)> onAwake, onStart, onUpdate, onDestroy;

    void Awake() override {
        Note("Awake");
        if (onAwake)
            onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart)
            onStart(*this);
    }
    void Update() override {
        Note("Update");
        if (onUpdate)
            onUpdate(*this);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy)
            onDestroy(*this);
    }

private:
    void Note(const char* hook) { journal.push_back((label.empty() ? name() : label) + "." + hook); }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        Time::Reset();
    }
    void Frame() {
        // Sixty frames make a second of game time, which the delayed destruction test counts on.
        Time::Advance(1.0f / 60);
        world.Frame();
    }
    World world;
};

Probe* AddProbe(GameObject* o, std::string label = {}) {
    auto* p = o->AddComponent<Probe>();
    // On an active object AddComponent has already run Awake and OnEnable, so a label shows only
    // from the later hooks on.
    p->label = std::move(label);
    return p;
}

using Journal = std::vector<std::string>;

TEST_F(Lifecycle, CreationRunsAwakeAndEnableAtOnceAndStartBeforeFirstUpdate) {
    auto* o = GameObject::Create("a");
    AddProbe(o);
    // No frame has run yet: both hooks come from adding the component.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    Frame();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(Lifecycle, InactiveObjectGetsAwakeOnFirstActivationOnly) {
    auto* o = GameObject::Create("a");
    // Switched off before the probe is added, so that adding it triggers no hook.
    o->SetActive(false);
    AddProbe(o);
    Frame();
    EXPECT_TRUE(journal.empty());
    o->SetActive(true);
    // Turning it off and on again repeats OnEnable but not Awake, and Start still waits for the
    // first active frame.
    o->SetActive(false);
    o->SetActive(true);
    Frame();
    EXPECT_EQ(journal,
              (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(Lifecycle, EnableHooksFollowTheHierarchy) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->transform());
    AddProbe(child);
    child->SetActive(false);
    // The child is already off, so this adds no second OnDisable.
    parent->SetActive(false);
    child->SetActive(true); // parent still inactive: nothing
    EXPECT_EQ(journal, (Journal{"child.Awake", "child.OnEnable", "child.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // The child was switched on while its parent was inactive; that choice is remembered and takes
    // effect now.
    parent->SetActive(true);
    EXPECT_EQ(journal.back(), "child.OnEnable");
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(Lifecycle, DisabledComponentDefersStartUntilEnabled) {
    auto* o = GameObject::Create("a");
    auto* p = AddProbe(o);
    // Disabling comes after Awake and OnEnable but before a frame, so Start is still owed. It is
    // paid in the first enabled frame, and the frame after that brings only Update.
    p->SetEnabled(false);
    Frame();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    p->SetEnabled(true);
    Frame();
    Frame();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update",
                                "a.Update"}));
}

TEST_F(Lifecycle, ObjectsCreatedDuringUpdateStartNextFrame) {
    auto* spawner = AddProbe(GameObject::Create("spawner"));
    bool spawned = false;
    spawner->onUpdate = [&](Probe&) {
        // The callback runs again in the second frame; the flag limits it to one object.
        if (!spawned) {
            spawned = true;
            AddProbe(GameObject::Create("spawned"));
        }
    };
    Frame();
    EXPECT_EQ(journal, (Journal{"spawner.Awake", "spawner.OnEnable", "spawner.Start", "spawner.Update",
                                "spawned.Awake", "spawned.OnEnable"}));
    journal.clear();
    Frame();
    // The new object's Start comes before the Updates, even that of the older spawner, because
    // pending Starts are handled first.
    EXPECT_EQ(journal, (Journal{"spawned.Start", "spawner.Update", "spawned.Update"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    auto* a = AddProbe(GameObject::Create("a"));
    auto* b = AddProbe(GameObject::Create("b"));
    Ref<Probe> refB = b;
    Frame();
    journal.clear();
    a->onUpdate = [&](Probe&) {
        // The callback fires again in the last frame, when b is gone. The Ref is false by then,
        // where a plain pointer would dangle.
        if (refB)
            Object::Destroy(refB->gameObject());
    };
    Frame();
    // b still updates in the frame it was destroyed, then is gone.
    EXPECT_EQ(journal, (Journal{"a.Update", "b.Update", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_FALSE(refB);
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (Journal{"a.Update"}));
}

TEST_F(Lifecycle, DestroyingAParentDestroysChildrenAndSurvivesDoubleDestroy) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    AddProbe(parent);
    AddProbe(child);
    Ref<GameObject> refChild = child;
    // The child is marked by itself and again through its parent, and the parent twice; each must
    // still get a single OnDestroy.
    Object::Destroy(child);
    Object::Destroy(parent);
    Object::Destroy(parent);
    Frame();
    EXPECT_FALSE(refChild);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c.OnDestroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.OnDestroy"), 1);
    EXPECT_EQ(world.ComponentCount(), 0);
}

TEST_F(Lifecycle, OnDestroyCanDestroyMoreObjects) {
    auto* a = AddProbe(GameObject::Create("a"));
    auto* b = AddProbe(GameObject::Create("b"));
    // b is marked while the world is already destroying a, at the end of the frame. It must go in
    // that same frame, not be left for the next.
    a->onDestroy = [b](Probe&) { Object::Destroy(b->gameObject()); };
    Object::Destroy(a->gameObject());
    Frame();
    EXPECT_EQ(journal.back(), "b.OnDestroy");
    EXPECT_EQ(world.ComponentCount(), 0);
}

TEST_F(Lifecycle, DelayedDestroyWaitsGameTime) {
    auto* o = GameObject::Create("a");
    Ref<GameObject> ref = o;
    Object::Destroy(o, 0.5f);
    // 29 frames are about 0.483 s, short of the 0.5 s delay; the thirtieth reaches it.
    for (int i = 0; i < 29; ++i)
        Frame();
    EXPECT_TRUE(ref);
    Frame();
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, FindByTypeTagAndName) {
    auto* first = GameObject::Create("first");
    auto* second = GameObject::Create("second");
    second->SetTag("Player");
    auto* p1 = AddProbe(first);
    auto* p2 = AddProbe(second);
    EXPECT_EQ(world.FindObjectOfType<Probe>(), p1);
    // An inactive object drops out of the plain search, so the second probe is found; passing true
    // brings the first one back.
    first->SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Probe>(), p2);
    EXPECT_EQ(world.FindObjectOfType<Probe>(true), p1);
    EXPECT_EQ(GameObject::FindWithTag("Player"), second);
    EXPECT_EQ(GameObject::Find("second"), second);
    EXPECT_EQ(GameObject::Find("first"), nullptr); // inactive
    EXPECT_EQ(world.FindObjectsOfType<Probe>(true).size(), 2u);
}

TEST_F(Lifecycle, PersistentObjectsSurviveSceneUnload) {
    auto* keep = GameObject::Create("keep");
    auto* drop = GameObject::Create("drop");
    Ref<GameObject> refKeep = keep, refDrop = drop;
    Object::DontDestroyOnLoad(keep);
    // No frame runs in this test, so unloading has to destroy the scene's objects by itself.
    world.UnloadScenes();
    world.CreateScene("next");
    EXPECT_TRUE(refKeep);
    EXPECT_FALSE(refDrop);
    // The kept object can still be found by name after the new scene is created.
    EXPECT_EQ(GameObject::Find("keep"), keep);
}

TEST_F(Lifecycle, ReparentingUnderInactiveParentDisables) {
    auto* inactive = GameObject::Create("inactive");
    inactive->SetActive(false);
    auto* o = GameObject::Create("o");
    AddProbe(o);
    // Nothing calls SetActive on o: the new parent's state alone disables it, at once. Making it a
    // root object again enables it.
    o->transform()->SetParent(inactive->transform());
    EXPECT_EQ(journal.back(), "o.OnDisable");
    o->transform()->SetParent(nullptr);
    EXPECT_EQ(journal.back(), "o.OnEnable");
}

} // namespace
