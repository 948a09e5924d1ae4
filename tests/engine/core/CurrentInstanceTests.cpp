#include "engine/app/Application.h"
#include "engine/core/CurrentInstance.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PhysicsWorld3D.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace engine;

namespace {

struct Probe {
    explicit Probe(int id = 0) : id(id) {}
    int id;
    CurrentInstance<Probe> current{*this};
};

TEST(CurrentInstance, NoneIsCurrentUntilOneIsMade) {
    EXPECT_FALSE(CurrentInstance<Probe>::HasCurrent());
    EXPECT_EQ(CurrentInstance<Probe>::Current(), nullptr);
    {
        Probe only{1};
        EXPECT_TRUE(CurrentInstance<Probe>::HasCurrent());
        EXPECT_EQ(CurrentInstance<Probe>::Current(), &only);
    }
    EXPECT_EQ(CurrentInstance<Probe>::Current(), nullptr);
}

// Three instances made in order 0, 1, 2 and destroyed in every order: after each destruction the
// newest survivor is current, never a destroyed one.
TEST(CurrentInstance, TheNewestLivingOneIsCurrentWhateverTheOrderOfDestruction) {
    const int orders[][3] = {{2, 1, 0}, {0, 1, 2}, {1, 0, 2}, {1, 2, 0}, {0, 2, 1}, {2, 0, 1}};
    for (const auto& order : orders) {
        std::optional<Probe> probes[3];
        for (int i = 0; i < 3; ++i) {
            probes[i].emplace(i);
            ASSERT_EQ(CurrentInstance<Probe>::Current()->id, i);
        }
        for (int step = 0; step < 3; ++step) {
            probes[order[step]].reset();
            int newest = -1;
            for (int i = 0; i < 3; ++i) {
                newest = probes[i] ? i : newest;
            }
            const Probe* current = CurrentInstance<Probe>::Current();
            EXPECT_EQ(current ? current->id : -1, newest)
                << "order " << order[0] << order[1] << order[2] << ", step " << step;
        }
    }
}

// Each engine class that keeps a current instance: two made in one world, the older destroyed
// first, then the newer; the one current before them is current again at the end.
template <class T>
void ExpectNewestLivingIsCurrent(const std::function<std::unique_ptr<T>()>& make,
                                 const std::function<T*()>& current) {
    T* before = current();
    auto older = make();
    auto newer = make();
    EXPECT_EQ(current(), newer.get());
    older.reset();
    EXPECT_EQ(current(), newer.get());
    newer.reset();
    EXPECT_EQ(current(), before);
}

TEST(CurrentInstance, EveryEngineClassWithACurrentInstanceFollowsTheStack) {
    World world;
    ExpectNewestLivingIsCurrent<World>([] { return std::make_unique<World>(); },
                                       [] { return &World::Current(); });
    EXPECT_EQ(&World::Current(), &world);
    ExpectNewestLivingIsCurrent<SceneManager>(
        [] { return std::make_unique<SceneManager>(); },
        [] { return SceneManager::Exists() ? &SceneManager::Get() : nullptr; });
    ExpectNewestLivingIsCurrent<TweenSystem>([] { return std::make_unique<TweenSystem>(8); },
                                             [] { return TweenSystem::Current(); });
    ExpectNewestLivingIsCurrent<PhysicsWorld2D>([] { return std::make_unique<PhysicsWorld2D>(); },
                                                [] { return PhysicsWorld2D::Current(); });
    ExpectNewestLivingIsCurrent<PhysicsWorld3D>([] { return std::make_unique<PhysicsWorld3D>(); },
                                                [] { return PhysicsWorld3D::Current(); });
    ExpectNewestLivingIsCurrent<EventSystem>([&world] { return std::make_unique<EventSystem>(world); },
                                             [] { return EventSystem::current(); });
}

// Callers hold World::Current(), SceneManager::Get() and Application::Get() as references: with
// none there is no object to return, so the call names what is missing and stops the program.
TEST(CurrentInstanceDeathTest, WorldSceneManagerAndApplicationWithNoneStopWithAnError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_FALSE(World::HasCurrent());
    EXPECT_DEATH(World::Current(), "World::Current: no World exists");
    ASSERT_FALSE(SceneManager::Exists());
    EXPECT_DEATH(SceneManager::Get(), "SceneManager::Get: no SceneManager exists");
    ASSERT_FALSE(Application::Exists());
    EXPECT_DEATH(Application::Get(), "Application::Get: no Application is running");
}

} // namespace
