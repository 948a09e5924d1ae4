/*
 * Exercises the object pool, the manager that fills pools at the start, one-shot particle effects
 * and the scenery that follows a screen. A pool is keyed by its template and knows which copies
 * wait and which are spawned, and most checks compare these two groups. Effects build on it: Play
 * spawns a copy of a template that has a recycler, and the recycler hands the copy back when its
 * time is up. The pools are static, so the fixture clears them around each test.
 */
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/CanvasGroup.h"

#include "game/effects/EffectComponents.h"
#include "game/effects/ObjectPool.h"
#include "game/effects/ObjectPoolManager.h"
#include "game/effects/OneShotEffect.h"
#include "game/effects/ParticleRecycler.h"
#include "game/effects/ScreenScenery.h"
#include "tests/game/GameFixture.h"

namespace game {
namespace {

class Pools : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::RegisterRenderComponents();
        RegisterEffectComponents();
        // Pools are static and would otherwise carry copies from an earlier test into this one.
        ObjectPool::Clear();
        prefab = engine::GameObject::Create("Spark");
        prefab->SetActive(false);
        // The odd position and scale make it visible whether a spawned copy keeps the template's
        // local values under its new parent.
        prefab->transform()->SetLocalPosition({1, 2, 0});
        prefab->transform()->SetLocalScale({0.5f, 0.5f, 1});
    }
    void TearDown() override {
        // The pools are emptied before the base fixture takes down what it set up.
        ObjectPool::Clear();
        GameFixture::TearDown();
    }
    // A one-shot effect template: a particle system that bursts once, with a recycler.
    engine::ParticleSystem* Effect(float recycleAfter, bool withRecycler = true) {
        auto* object = engine::GameObject::Create("Burst");
        object->SetActive(false);
        auto* system = object->AddComponent<engine::ParticleSystem>();
        system->duration = 2;
        system->looping = false;
        system->playOnAwake = false;
        system->rateOverTime = 0;
        // With a rate of zero, this burst of ten particles at time 0 is the sole source, so
        // particleCount above zero proves that the system has played.
        system->bursts = {{0, 10}};
        if (withRecycler) {
            auto* recycler = object->AddComponent<ParticleRecycler>();
            recycler->e = system;
            recycler->duration = recycleAfter;
        }
        return system;
    }
    engine::GameObject* prefab = nullptr;
};

// The waiting count goes 2, 1 after the first spawn, 2 after the recycle, then 1 and 0 with the
// next two spawns. The last spawn finds nothing waiting and makes a third copy.
TEST_F(Pools, ASpawnReusesAWaitingCopyUnderItsParentAndARecycleGivesItBack) {
    ObjectPool::CreatePool(*prefab, 2);
    ObjectPool::CreatePool(*prefab, 5); // a pool exists already: nothing more is made
    EXPECT_EQ(ObjectPool::CountWaiting(*prefab), 2);
    auto* parent = engine::GameObject::Create("Effects")->transform();
    engine::GameObject* first = ObjectPool::Spawn(*prefab, parent);
    EXPECT_EQ(ObjectPool::CountWaiting(*prefab), 1);
    EXPECT_EQ(first->transform()->parent(), parent);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->transform()->localPosition(), glm::vec3(1, 2, 0));
    EXPECT_EQ(first->transform()->localScale(), glm::vec3(0.5f, 0.5f, 1));
    EXPECT_EQ(first->name(), "Spark");
    EXPECT_TRUE(ObjectPool::IsSpawned(*first));

    EXPECT_TRUE(ObjectPool::Recycle(*first));
    EXPECT_FALSE(first->activeInHierarchy());
    // A second recycle of the same copy must be refused, or it would wait in the pool twice and
    // could be handed to two users.
    EXPECT_FALSE(ObjectPool::Recycle(*first)); // back already
    EXPECT_EQ(ObjectPool::CountWaiting(*prefab), 2);
    // Two copies are waiting here, and the one recycled last comes out first. The null parent also
    // has to detach it from its previous one.
    EXPECT_EQ(ObjectPool::Spawn(*prefab, nullptr), first); // reused, now at the scene root
    EXPECT_EQ(first->transform()->parent(), nullptr);

    ObjectPool::Spawn(*prefab, parent);
    engine::GameObject* made = ObjectPool::Spawn(*prefab, parent); // none left: a new one
    EXPECT_EQ(ObjectPool::Spawned(*prefab).size(), 3u);
    EXPECT_EQ(ObjectPool::Spawned(*prefab).back(), made);
    EXPECT_FALSE(ObjectPool::Recycle(*prefab)); // no pool spawned the template
}

TEST_F(Pools, AFreedCopyIsForgottenAndASpawnWithoutAPoolMakesOne) {
    EXPECT_FALSE(ObjectPool::HasPool(*prefab));
    engine::GameObject* copy = ObjectPool::Spawn(*prefab, nullptr);
    EXPECT_TRUE(ObjectPool::HasPool(*prefab));
    engine::Object::Destroy(copy);
    // The copy is destroyed behind the pool's back. After the frame that completes this, the pool
    // must no longer list it.
    Frames(1);
    EXPECT_TRUE(ObjectPool::Spawned(*prefab).empty());
}

TEST_F(Pools, TheManagerFillsEachEntryUnderItsParentAndASizeOfZeroPlacesNothing) {
    auto* other = engine::GameObject::Create("Cloud");
    other->SetActive(false);
    auto* parent = engine::GameObject::Create("Sky")->transform();
    auto* object = engine::GameObject::Create("Pools");
    // The manager fills its pools on being enabled, so the list has to be set while the object is
    // inactive.
    object->SetActive(false);
    auto* manager = object->AddComponent<ObjectPoolManager>();
    // A size of 0 still creates the pool but places no copy. A size of 3 gives three copies that
    // count as spawned, not waiting, and hang under the given parent.
    manager->lstPool = {{0, prefab, parent}, {3, other, parent}};
    object->SetActive(true);
    EXPECT_EQ(ObjectPoolManager::Instance, manager);
    EXPECT_TRUE(ObjectPool::HasPool(*prefab));
    EXPECT_TRUE(ObjectPool::Spawned(*prefab).empty());
    EXPECT_EQ(ObjectPool::Spawned(*other).size(), 3u);
    EXPECT_EQ(ObjectPool::CountWaiting(*other), 0);
    EXPECT_EQ(parent->childCount(), 3);
}

TEST_F(Pools, ARecycledEffectReturnsToItsPoolAfterItsDurationCleared) {
    // The recycler's 0.5 s wins over the system's own duration of 2 s, so the copy returns long
    // before the system would end.
    engine::ParticleSystem* effect = Effect(0.5f);
    engine::GameObject* burst = OneShotEffect::Play(*effect, glm::vec3(3, 1, 0));
    ASSERT_NE(burst, effect->gameObject());
    EXPECT_EQ(burst->transform()->position(), glm::vec3(3, 1, 0));
    Frames(2);
    auto* copy = burst->GetComponent<engine::ParticleSystem>();
    EXPECT_GT(copy->particleCount(), 0);
    EXPECT_EQ(effect->particleCount(), 0); // the template itself never plays
    // Together with the two frames above this makes 30 frames, the 0.5 s after which the recycler
    // acts.
    Frames(28);                            // 0.5 s
    EXPECT_FALSE(burst->activeInHierarchy());
    EXPECT_EQ(copy->particleCount(), 0);
    EXPECT_TRUE(ObjectPool::Spawned(*effect->gameObject()).empty());
    EXPECT_EQ(ObjectPool::CountWaiting(*effect->gameObject()), 1);
    // The returned copy is the one waiting, so Play gives back the same object, and its particle
    // count must rise again from zero.
    EXPECT_EQ(OneShotEffect::Play(*effect), burst); // and plays again from there
    Frames(2);
    EXPECT_GT(copy->particleCount(), 0);
}

TEST_F(Pools, ARecyclerOutsideAPoolRemovesItsObjectAfterItsOwnDurationOrTheSystems) {
    struct Case {
        float duration;
        float removedAfter;
    };
    // A recycler duration of 0 means that the system's duration of 2 s applies. No pool spawned
    // these objects, so they are destroyed instead of being given back.
    for (const Case& c : {Case{0.3f, 0.3f}, Case{0, 2.0f}}) {
        engine::ParticleSystem* effect = Effect(c.duration);
        // The Ref turns false once its object is destroyed, which a raw pointer could not show.
        engine::Ref<engine::GameObject> object(effect->gameObject());
        object->SetActive(true);
        // The check brackets the moment of removal: for 0.3 s, or 18 frames, the object must exist
        // after 16 frames and be gone after 20.
        Frames(static_cast<int>(c.removedAfter * 60) - 2);
        EXPECT_TRUE(object) << c.duration;
        Frames(4);
        EXPECT_FALSE(object) << c.duration;
    }
}

TEST_F(Pools, StoppingAnEffectClearsAndRecyclesEveryCopyInUseAndOneWithoutRecyclerPlaysInPlace) {
    // Five seconds is far longer than the test runs, so the copies can return to the pool just
    // through Stop.
    engine::ParticleSystem* effect = Effect(5);
    OneShotEffect::Play(*effect);
    OneShotEffect::Play(*effect);
    Frames(2);
    EXPECT_EQ(ObjectPool::Spawned(*effect->gameObject()).size(), 2u);
    OneShotEffect::Stop(*effect, true);
    EXPECT_TRUE(ObjectPool::Spawned(*effect->gameObject()).empty());
    EXPECT_EQ(ObjectPool::CountWaiting(*effect->gameObject()), 2);

    engine::ParticleSystem* plain = Effect(0, false);
    // Effect leaves its object inactive, and this one is played in place, so it has to be
    // activated first.
    plain->gameObject()->SetActive(true);
    EXPECT_EQ(OneShotEffect::Play(*plain), plain->gameObject());
    EXPECT_TRUE(plain->isEmitting());
    OneShotEffect::Stop(*plain, false);
    EXPECT_FALSE(plain->isEmitting());
}

class Scenery : public GameFixture {};

// Visibility follows the screen's alpha. The scenery keeps two camera colours apart: the level's,
// restored on hiding, and its own, put back on the next showing.
TEST_F(Scenery, ShowsWithItsScreenAndGivesTheCameraItsColourBack) {
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    const engine::Color level = engine::Color::FromHex(0x8ECAE6), home = engine::Color::FromHex(0xFFE6C4);
    camera->backgroundColor = level;
    auto* screen = engine::GameObject::Create("HomeUI")->AddComponent<engine::CanvasGroup>();
    screen->alpha = 0;
    // The scenery component sits on the parent and hides the child, so it keeps running and can
    // notice the screen's return.
    auto* sceneryObject = engine::GameObject::Create("HomeScenery");
    auto* scenery = sceneryObject->AddComponent<ScreenScenery>();
    scenery->screen = screen;
    auto* hill = engine::GameObject::Create("Hill", sceneryObject->transform());
    Frames(1);
    EXPECT_FALSE(hill->activeSelf());
    screen->alpha = 1;
    Frames(1);
    EXPECT_TRUE(hill->activeSelf());
    // The colour changes while the scenery is shown, so it counts as the scenery's own and must
    // not replace the remembered level colour.
    camera->backgroundColor = home; // the scenery's sky
    screen->alpha = 0;
    Frames(1);
    EXPECT_FALSE(hill->activeSelf());
    EXPECT_EQ(camera->backgroundColor, level);
    screen->alpha = 1;
    Frames(1);
    EXPECT_EQ(camera->backgroundColor, home);
}

} // namespace
} // namespace game
