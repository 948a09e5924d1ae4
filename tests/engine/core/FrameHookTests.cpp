/*
 * Checks which per-frame hooks the world calls on a component, and in what order. Static
 * assertions pin the hook mask derived from a type at compile time; the fixture's tests then build
 * objects, run whole frames and compare the journal with the exact list of expected calls. The
 * component classes append to that one shared journal, so it is emptied before each test and often
 * again after a warm-up frame that uses up the Start calls. The later tests cover destruction
 * inside the loop and coroutines whose owners have no Update.
 */
#include "engine/co/Wait.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Entries stand in call order, so comparing the whole vector catches a wrong order and a surplus
// call as well as a missing one.
std::vector<std::string> journal;

// The entry begins with the name given to the GameObject, as in "o.Update", so two components of
// one class on the same object leave identical entries.
void Note(const Component& c, const char* hook) {
    journal.push_back(c.name() + "." + hook);
}

class OnlyUpdate : public Behaviour {
public:
    void Update() override { Note(*this, "Update"); }
};

// Calls the empty default it overrides: it must keep being called.
class UpdateCallsBase : public Behaviour {
public:
    void Update() override {
        Note(*this, "Update");
        Behaviour::Update();
    }
};

class LateBase : public Behaviour {
public:
    void LateUpdate() override { Note(*this, "LateUpdate"); }
};

// LateUpdate comes from the base between it and Component.
class FixedOnLateBase : public LateBase {
public:
    void FixedUpdate() override { Note(*this, "FixedUpdate"); }
};

// One LateUpdate call leaves two entries, "Late+" and then the base's "LateUpdate"; a second call
// by the world would show as an extra pair.
class LateCallsBase : public LateBase {
public:
    void LateUpdate() override {
        Note(*this, "Late+");
        LateBase::LateUpdate();
    }
};

// The override is private, but the world calls it through the base's virtual function, so the mask
// must still report it.
class PrivateFixed : public Behaviour {
private:
    void FixedUpdate() override { Note(*this, "FixedUpdate"); }
};

// Start is not a per-frame hook: overriding it leaves the mask at 0.
class NoFrameHooks : public Behaviour {
public:
    void Start() override { Note(*this, "Start"); }
};

// Each hook is a bit of the mask, so a type with several hooks has them combined with |.
constexpr uint8_t kFixed = Component::kFixedUpdate, kUpdate = Component::kUpdate,
                  kLate = Component::kLateUpdate;

// A wrong mask stops the build here, before a test could show it as a lost call.
static_assert(Component::HooksOf<OnlyUpdate>() == kUpdate);
static_assert(Component::HooksOf<UpdateCallsBase>() == kUpdate);
static_assert(Component::HooksOf<LateBase>() == kLate);
// The mask joins the class's own FixedUpdate with the LateUpdate inherited from LateBase; looking
// only at the most derived class would lose the second.
static_assert(Component::HooksOf<FixedOnLateBase>() == (kFixed | kLate));
static_assert(Component::HooksOf<LateCallsBase>() == kLate);
static_assert(Component::HooksOf<PrivateFixed>() == kFixed);
static_assert(Component::HooksOf<NoFrameHooks>() == 0);
static_assert(Component::HooksOf<Transform>() == 0);

class FrameHooks : public ::testing::Test {
protected:
    // Runs once, before the suite's first test. Only the types that are looked up by name need
    // registering.
    static void SetUpTestSuite() {
        ComponentRegistry::Register<OnlyUpdate>("FrameHooks.OnlyUpdate");
        ComponentRegistry::Register<FixedOnLateBase>("FrameHooks.FixedOnLateBase");
        ComponentRegistry::Register<NoFrameHooks>("FrameHooks.NoFrameHooks");
    }
    // The journal and the clock are static and outlive each test's world, so both start afresh
    // here.
    void SetUp() override {
        journal.clear();
        Time::Reset();
    }
    // One frame of exactly one fixed step.
    void Frame() {
        Time::Advance(Time::kFixedDeltaTime);
        world.Frame();
    }
    // A new world for each test. GameObject::Create is given no world, so the tests depend on this
    // one being current.
    World world;
};

using Journal = std::vector<std::string>;

// The same mask must come from the registry's create, from a copy made by Instantiate and from
// AddComponent with a type, because the first two handle the component without its static type at
// the call.
TEST_F(FrameHooks, EachCreationPathCarriesTheHooksOfItsType) {
    struct Case {
        const char* type;
        uint8_t hooks;
    };
    for (const Case& c :
         {Case{"FrameHooks.OnlyUpdate", kUpdate}, Case{"FrameHooks.FixedOnLateBase", kFixed | kLate},
          Case{"FrameHooks.NoFrameHooks", 0}}) {
        SCOPED_TRACE(c.type);
        const auto* entry = ComponentRegistry::Find(c.type);
        ASSERT_NE(entry, nullptr);
        // The mask is already set on a component that has not been attached to an object.
        EXPECT_EQ(entry->create()->hooks(), c.hooks);
        auto* original = GameObject::Create("original");
        Component* loaded = original->AddComponent(entry->create());
        EXPECT_EQ(loaded->hooks(), c.hooks);
        GameObject* copy = Instantiate(*original);
        // Index 0 is the component the object was created with; the one added above is at index 1.
        ASSERT_EQ(copy->components().size(), 2u);
        EXPECT_EQ(copy->components()[1]->hooks(), c.hooks);
    }
    auto* o = GameObject::Create("o");
    EXPECT_EQ(o->AddComponent<OnlyUpdate>()->hooks(), kUpdate);
    EXPECT_EQ(o->AddComponent<FixedOnLateBase>()->hooks(), kFixed | kLate);
    EXPECT_EQ(o->AddComponent<NoFrameHooks>()->hooks(), 0);
}

// make_unique goes through neither the registry nor the typed AddComponent, so the component keeps
// the full mask. The calls it does not override reach empty defaults, and only Update is
// journaled.
TEST_F(FrameHooks, AComponentOfUnknownTypeHasEveryHookAndStillGetsItsOwn) {
    auto* o = GameObject::Create("o");
    Component* c = o->AddComponent(std::make_unique<OnlyUpdate>());
    EXPECT_EQ(c->hooks(), Component::kEveryFrameHook);
    Frame();
    EXPECT_EQ(journal, (Journal{"o.Update"}));
}

TEST_F(FrameHooks, EachComponentGetsTheHooksItOverridesFrameAfterFrame) {
    GameObject::Create("update")->AddComponent<OnlyUpdate>();
    GameObject::Create("callsBase")->AddComponent<UpdateCallsBase>();
    GameObject::Create("mid")->AddComponent<FixedOnLateBase>();
    GameObject::Create("latePlus")->AddComponent<LateCallsBase>();
    GameObject::Create("private")->AddComponent<PrivateFixed>();
    GameObject::Create("none")->AddComponent<NoFrameHooks>();
    // Each hook runs over all objects before the next hook begins, and within a hook the order is
    // that of creation: "mid" comes first in FixedUpdate and again in LateUpdate, on either side
    // of the Updates.
    const Journal frame{"mid.FixedUpdate", "private.FixedUpdate", "update.Update",      "callsBase.Update",
                        "mid.LateUpdate",  "latePlus.Late+",      "latePlus.LateUpdate"};
    Frame();
    // Start is called once, ahead of the first FixedUpdate, so only the first frame has this extra
    // entry.
    Journal first{"none.Start"};
    first.insert(first.end(), frame.begin(), frame.end());
    EXPECT_EQ(journal, first);
    for (int i = 0; i < 3; ++i) {
        journal.clear();
        Frame();
        // Frame 1 ran above, so i = 0 is frame 2.
        EXPECT_EQ(journal, frame) << "frame " << i + 2;
    }
}

TEST_F(FrameHooks, LoadOrderSurvivesDestructionAndCompaction) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<OnlyUpdate>();
    GameObject* b = GameObject::Create("b");
    b->AddComponent<NoFrameHooks>();
    b->AddComponent<OnlyUpdate>();
    GameObject::Create("c")->AddComponent<OnlyUpdate>();
    Frame();
    // Destroy is deferred; the frame that follows lets the world drop "a" before more components
    // are added.
    Object::Destroy(a);
    Frame();
    GameObject::Create("d")->AddComponent<OnlyUpdate>();
    b->AddComponent<OnlyUpdate>(); // later in load order than d's
    journal.clear();
    Frame();
    // Order goes by when a component was added, not by object: b's first one leads, and the one
    // added after d's comes last.
    EXPECT_EQ(journal, (Journal{"b.Update", "c.Update", "d.Update", "b.Update"}));
}

// Removes its target at once, in the middle of the Update pass, instead of at the end of the
// frame.
class Destroyer : public Behaviour {
public:
    GameObject* target = nullptr;
    void Update() override {
        Note(*this, "Update");
        if (target) {
            Object::DestroyImmediate(target);
            // The pointer dangles after the destruction, and Update would use it again next frame.
            target = nullptr;
        }
    }
};

// "b" lies between the destroyer and "c", so it is destroyed just before its turn. Its Update must
// not run, and "c" must not be skipped along with it.
TEST_F(FrameHooks, AnObjectDestroyedDuringTheLoopIsSkipped) {
    auto* destroyer = GameObject::Create("a")->AddComponent<Destroyer>();
    destroyer->target = GameObject::Create("b");
    destroyer->target->AddComponent<OnlyUpdate>();
    GameObject::Create("c")->AddComponent<OnlyUpdate>();
    Frame();
    EXPECT_EQ(journal, (Journal{"a.Update", "c.Update"}));
}

// Waits before it notes, so starting it journals nothing and n frames give n ticks. It holds the
// owner by reference, so the owner must outlive it.
Co Ticks(const Component& owner, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
        Note(owner, "tick");
    }
}

TEST_F(FrameHooks, SequencesTickOnOwnersWithoutUpdateInLoadOrder) {
    auto* first = GameObject::Create("first")->AddComponent<NoFrameHooks>();
    auto* second = GameObject::Create("second")->AddComponent<NoFrameHooks>();
    Frame();
    journal.clear();
    // Started in reverse, to show that ticks follow load order and not the order of starting.
    second->StartCoroutine(Ticks(*second, 3));
    first->StartCoroutine(Ticks(*first, 1));
    Frame();
    Frame();
    EXPECT_EQ(journal, (Journal{"first.tick", "second.tick", "second.tick"}));
    // An owner whose sequences ended ticks again when it starts another.
    first->StartCoroutine(Ticks(*first, 1));
    // The second owner's third and last tick falls in the first of these frames; the other frame
    // adds nothing.
    journal.clear();
    Frame();
    Frame();
    EXPECT_EQ(journal, (Journal{"first.tick", "second.tick"}));
}

// Starts the later owner first, so start order and load order differ. Its end is recorded in
// trace, which keeps the journal to ticks alone.
Co StartsLaterThenEarlier(Behaviour& earlier, Behaviour& later, std::vector<std::string>& trace) {
    co_await NextFrame();
    later.StartCoroutine(Ticks(later, 1));
    earlier.StartCoroutine(Ticks(earlier, 1));
    co_await NextFrame();
    trace.push_back("done");
}

TEST_F(FrameHooks, SequencesStartedByASequenceFollowLoadOrder) {
    auto* earlier = GameObject::Create("earlier")->AddComponent<NoFrameHooks>();
    // The starter sits between the two in load order: when it runs, the pass has gone by one of
    // them and has yet to reach the other.
    auto* starter = GameObject::Create("starter")->AddComponent<NoFrameHooks>();
    auto* later = GameObject::Create("later")->AddComponent<NoFrameHooks>();
    Frame();
    journal.clear();
    std::vector<std::string> trace;
    starter->StartCoroutine(StartsLaterThenEarlier(*earlier, *later, trace));
    Frame(); // starts both; each waits for the next frame
    EXPECT_TRUE(journal.empty());
    Frame();
    EXPECT_EQ(journal, (Journal{"earlier.tick", "later.tick"}));
    EXPECT_EQ(trace, (std::vector<std::string>{"done"}));
}

TEST_F(FrameHooks, DestroyedOrStoppedOwnersLeaveTheSequencePassAndOthersKeepTicking) {
    auto* a = GameObject::Create("a")->AddComponent<NoFrameHooks>();
    auto* b = GameObject::Create("b")->AddComponent<NoFrameHooks>();
    auto* c = GameObject::Create("c")->AddComponent<NoFrameHooks>();
    Frame();
    for (Behaviour* owner : {a, b, c}) {
        owner->StartCoroutine(Ticks(*owner, 10));
    }
    Object::Destroy(b->gameObject());
    journal.clear();
    Frame();
    Frame();
    // b is freed at the end of the first frame.
    EXPECT_EQ(journal, (Journal{"a.tick", "b.tick", "c.tick", "a.tick", "c.tick"}));
    journal.clear();
    // Deactivating ends the coroutine for good: c had ticked twice out of 10, yet switching it
    // back on does not resume it. A newly started one runs normally.
    c->gameObject()->SetActive(false);
    Frame();
    c->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(journal, (Journal{"a.tick", "a.tick"}));
    c->StartCoroutine(Ticks(*c, 1));
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (Journal{"a.tick", "c.tick"}));
}

} // namespace
