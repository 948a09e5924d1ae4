#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/SceneManager.h"

#include "TestComponents.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

// Sends the game on to another scene as soon as it wakes, as a scene that must not be entered
// directly does.
class Redirector : public Behaviour {
public:
    void Awake() override { SceneManager::Get().LoadScene("Second"); }
};

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents();
        ComponentRegistry::Register<Redirector>("Redirector");
        Assets::SetRoot(SCENE_TEST_DATA);
        world.AddSystem(&manager);
        Time::Reset();
    }
    void Frame() {
        Time::Advance(1.0f / 60);
        world.Frame();
    }
    World world;
    SceneManager manager;
};

TEST_F(Scenes, SynchronousLoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    auto* keep = GameObject::Create("Keeper");
    Object::DontDestroyOnLoad(keep);
    auto* drop = GameObject::Create("Dropped");
    Ref<GameObject> dropRef = drop;
    std::vector<std::string> loaded;
    manager.AddSceneLoaded([&](const std::string& name) { loaded.push_back(name); });
    manager.LoadScene("First");
    EXPECT_TRUE(dropRef); // still there during this frame
    Frame();
    EXPECT_FALSE(dropRef);
    EXPECT_EQ(manager.ActiveSceneName(), "First");
    EXPECT_EQ(loaded, (std::vector<std::string>{"First"}));
    EXPECT_NE(GameObject::Find("FirstThing"), nullptr);
    EXPECT_EQ(GameObject::Find("Keeper"), keep);
}

TEST_F(Scenes, BackgroundLoadWaitsForTheActivationSwitch) {
    manager.LoadScene("First");
    Frame();
    auto op = manager.LoadSceneAsync("Second");
    op->allowSceneActivation = false;
    Frame(); // reads the file
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(manager.ActiveSceneName(), "First");
    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(manager.ActiveSceneName(), "Second");
    EXPECT_EQ(GameObject::Find("FirstThing"), nullptr);
    EXPECT_NE(GameObject::Find("SecondThing"), nullptr);
}

// A scene built ahead on a worker thread is shown on the frame it would be after a load on the
// spot, however far the worker has got: with the switch on from the start, or turned on later.
TEST_F(Scenes, ASceneBuiltAheadIsShownOnTheFrameOfALoadWithoutIt) {
    for (int framesBeforeSwitch : {0, 2}) {
        for (bool ahead : {false, true}) {
            manager.LoadScene("First");
            Frame();
            if (ahead) {
                SceneLoader::PrefetchScene("Second");
            }
            auto op = manager.LoadSceneAsync("Second");
            op->allowSceneActivation = framesBeforeSwitch == 0;
            for (int i = 0; i < std::max(1, framesBeforeSwitch); ++i) {
                Frame(); // a load on the spot reads the file in the first one
            }
            EXPECT_EQ(manager.ActiveSceneName(), "First") << framesBeforeSwitch << (ahead ? ", ahead" : "");
            op->allowSceneActivation = true;
            Frame();
            EXPECT_TRUE(op->isDone);
            EXPECT_EQ(manager.ActiveSceneName(), "Second") << framesBeforeSwitch << (ahead ? ", ahead" : "");
            EXPECT_NE(GameObject::Find("SecondThing"), nullptr);
        }
    }
}

TEST_F(Scenes, ASceneThatLoadsAnotherWhileWakingHandsOverCleanly) {
    manager.LoadScene("Redirect");
    Frame();
    EXPECT_EQ(manager.ActiveSceneName(), "Redirect");
    Frame();
    EXPECT_EQ(manager.ActiveSceneName(), "Second");
    EXPECT_NE(GameObject::Find("SecondThing"), nullptr);
    EXPECT_EQ(GameObject::Find("Door"), nullptr);
}

} // namespace
