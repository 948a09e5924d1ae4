// The single-instance rules: the slot every single-instance component registers in, the
// Singleton base built on it, and the game's components that keep a static Instance.
#include "engine/core/Ref.h"

#include "game/core/InstanceSlot.h"
#include "game/core/Singleton.h"
#include "game/effects/ObjectPoolManager.h"
#include "game/sound/SoundManager.h"
#include "game/splash/DontDestroyController.h"
#include "game/stage/StageController.h"
#include "tests/game/GameFixture.h"

#include <functional>
#include <string>

namespace {

using namespace game;

class Probe : public engine::Behaviour {};

// A single-instance component that does not register on creation, so only the lookup finds it.
class Unregistered : public Singleton<Unregistered> {
public:
    void Awake() override {}
};

class Registered : public Singleton<Registered> {};

class SingleInstance : public GameFixture {
protected:
    template <class T> T* Make(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
};

TEST_F(SingleInstance, TheSlotKeepsTheNewestOrTheFirstAndOnlyItsHolderEmptiesIt) {
    InstanceSlot<Probe> slot;
    Probe* older = Make<Probe>("Older");
    Probe* newer = Make<Probe>("Newer");

    slot.Register(older);
    slot.Register(newer);
    EXPECT_EQ(slot, newer);
    EXPECT_FALSE(slot.Release(older)); // the old one going leaves the new one in place
    EXPECT_EQ(slot, newer);
    EXPECT_FALSE(slot.RegisterFirst(older));
    EXPECT_EQ(slot, newer);
    EXPECT_TRUE(slot.RegisterFirst(newer)); // its own slot again
    EXPECT_FALSE(slot.Release(nullptr));
    EXPECT_TRUE(slot.Release(newer));
    EXPECT_EQ(slot, nullptr);
    EXPECT_TRUE(slot.RegisterFirst(older));
    EXPECT_EQ(slot->name(), "Older");
}

TEST_F(SingleInstance, AFreedInstanceLeavesItsSlotEmptyWithoutReleasingIt) {
    // A stage controller stood in by hand never woke, so nothing released it.
    auto* stageObject = engine::GameObject::Create("Stage");
    stageObject->SetActive(false);
    StageController::Instance = stageObject->AddComponent<StageController>();
    ASSERT_NE(StageController::Instance, nullptr);
    engine::Object::Destroy(stageObject);
    EXPECT_NE(StageController::Instance, nullptr); // destroyed objects answer until the frame ends
    Frames(1);
    EXPECT_EQ(StageController::Instance, nullptr);
}

TEST_F(SingleInstance, AnEmptySingletonLooksUpTheFirstActiveOneAndRegistersIt) {
    EXPECT_EQ(Unregistered::Instance(), nullptr);
    auto* hidden = engine::GameObject::Create("Hidden");
    hidden->AddComponent<Unregistered>();
    hidden->SetActive(false);
    Unregistered* first = Make<Unregistered>("First");
    Make<Unregistered>("Second");
    EXPECT_FALSE(Unregistered::HasInstance());
    EXPECT_EQ(Unregistered::Instance(), first);
    EXPECT_TRUE(Unregistered::HasInstance());
    engine::Object::Destroy(first->gameObject());
    Frames(1);
    EXPECT_FALSE(Unregistered::HasInstance());
    EXPECT_EQ(Unregistered::Instance()->name(), "Second");
}

TEST_F(SingleInstance, ADestroyedSingletonClearsItsRegistrationForTheNextOne) {
    Registered* first = Make<Registered>("First");
    ASSERT_EQ(Registered::Instance(), first);
    engine::Object::Destroy(first->gameObject());
    Frames(1);
    EXPECT_FALSE(Registered::HasInstance());
    Registered* next = Make<Registered>("Next");
    Frames(1);
    EXPECT_EQ(Registered::Instance(), next);
    EXPECT_TRUE(next->gameObject()->activeSelf());
}

// The game's own single-instance components: which one a second instance leaves registered, and
// that destroying the registered one empties the slot.
struct Component {
    const char* name;
    std::function<engine::Behaviour*(engine::GameObject*)> add;
    std::function<engine::Behaviour*()> registered;
    bool firstStays; // a second instance destroys its own object; otherwise the newest wins
};

const Component kComponents[] = {
    {"ObjectPoolManager", [](engine::GameObject* o) { return o->AddComponent<ObjectPoolManager>(); },
     [] { return static_cast<engine::Behaviour*>(ObjectPoolManager::Instance); }, false},
    {"DataController", [](engine::GameObject* o) { return o->AddComponent<DataController>(); },
     [] { return static_cast<engine::Behaviour*>(DataController::Instance); }, false},
    {"GlobalController", [](engine::GameObject* o) { return o->AddComponent<GlobalController>(); },
     [] { return static_cast<engine::Behaviour*>(GlobalController::Instance); }, false},
    {"SoundManager", [](engine::GameObject* o) { return o->AddComponent<SoundManager>(); },
     [] { return static_cast<engine::Behaviour*>(SoundManager::Instance); }, true},
    {"DontDestroyController", [](engine::GameObject* o) { return o->AddComponent<DontDestroyController>(); },
     [] { return static_cast<engine::Behaviour*>(DontDestroyController::Instance); }, true},
};

TEST_F(SingleInstance, EachGameComponentKeepsOneInstanceAndForgetsItWhenDestroyed) {
    for (const Component& c : kComponents) {
        engine::Behaviour* first = c.add(engine::GameObject::Create(std::string(c.name) + "1"));
        auto* secondObject = engine::GameObject::Create(std::string(c.name) + "2");
        engine::Ref<engine::GameObject> second = secondObject;
        engine::Behaviour* other = c.add(secondObject);
        Frames(1);
        EXPECT_EQ(c.registered(), c.firstStays ? first : other) << c.name;
        EXPECT_EQ(static_cast<bool>(second), !c.firstStays) << c.name;
        engine::Object::Destroy(c.registered()->gameObject());
        Frames(1);
        EXPECT_EQ(c.registered(), nullptr) << c.name;
        world.Clear();
    }
}

} // namespace
