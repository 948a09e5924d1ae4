/*
 * Covers the smaller character components: clip events passed on to a callback, a player that
 * starts a state by itself, and a controller that swaps skins and weapons. The animator tests
 * share one controller text and build their props inactive, switching them on once everything is
 * attached. The skin and weapon tests have their own fixture with three of each. A last test needs
 * no scene and checks that the components are registered by name and can be filled from JSON.
 */
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorState.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/data/JsonRecord.h"

#include "game/characters/AnimationEventController.h"
#include "game/characters/CharAnimController.h"
#include "game/characters/CharacterComponents.h"
#include "game/characters/CharacterLiveAssetController.h"
#include "game/characters/QuickAnimPlayer.h"
#include "tests/game/GameFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The looping wave clip carries two markers, 3 at 0.25 s and 8 at 0.75 s. The Go transition leaves
// from wave00 only, so reaching jump00 proves that wave00 was played first; a trigger set in
// idle00 would lead nowhere.
const char* kController = R"({
  "parameters": [ { "name": "Go", "type": "trigger" } ],
  "clips": {
    "wave": { "loop": true, "length": 1, "curves": {
        "transform.position.x": [ { "time": 0, "value": 0, "in": 0, "out": 0 }, { "time": 1, "value": 0, "in": 0, "out": 0 } ] },
      "events": [ { "time": 0.25, "function": "OnEventState", "int": 3 }, { "time": 0.75, "function": "OnEventState", "int": 8 } ] },
    "jump": { "length": 1, "curves": {
        "transform.position.y": [ { "time": 0, "value": 0, "in": 0, "out": 0 }, { "time": 1, "value": 0, "in": 0, "out": 0 } ] } }
  },
  "layers": [ { "name": "Base", "defaultState": "idle00",
      "states": [ { "name": "idle00", "clip": "jump" }, { "name": "wave00", "clip": "wave" }, { "name": "jump00", "clip": "jump" } ],
      "transitions": [ { "from": "wave00", "to": "jump00", "duration": 0, "conditions": [ { "parameter": "Go" } ] } ] } ]
})";

class CharacterComponentsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game::RegisterCharacterComponents(); // clip events find their receivers by type name
    }
    // Both callers run this while the object is inactive, so the animator has its controller data
    // before it is switched on.
    engine::Animator* AddAnimator(engine::GameObject* o) {
        auto* animator = o->AddComponent<engine::Animator>();
        animator->controller.Set(
            engine::AnimatorController::LoadFromString(kController, "prop.controller.json"), "prop");
        return animator;
    }
    static std::string Playing(engine::Animator* a) {
        return a->machine()->GetCurrentStateInfo(0).state->name;
    }
};

TEST_F(CharacterComponentsTest, ClipMarkersReachTheEventCallbackInOrder) {
    auto* prop = engine::GameObject::Create("Prop");
    prop->SetActive(false);
    auto* animator = AddAnimator(prop);
    auto* events = prop->AddComponent<game::AnimationEventController>();
    prop->SetActive(true);
    animator->Play("wave00");
    Frames(30); // a marker passes with no callback set
    std::vector<int> got;
    // The callback is attached half a second into the loop, after the marker at 0.25. The next 60
    // frames run from 0.5 s to 1.5 s, meeting 0.75 first and then 0.25 of the second round, which
    // gives 8 and then 3.
    events->EventCallback = [&](int n) { got.push_back(n); };
    Frames(60);
    EXPECT_EQ(got, (std::vector<int>{8, 3}));
}

TEST_F(CharacterComponentsTest, QuickAnimPlayerStartsItsStateAndTriggerOnItsOwnAnimator) {
    auto* prop = engine::GameObject::Create("Prop");
    prop->SetActive(false);
    auto* animator = AddAnimator(prop);
    auto* quick = prop->AddComponent<game::QuickAnimPlayer>();
    quick->animName = "wave00";
    quick->triggerName = "Go";
    prop->SetActive(true);
    Frames(2);
    // The test never assigns anim, so the player has to find the animator on its own object.
    EXPECT_EQ(quick->anim.get(), animator);
    EXPECT_EQ(Playing(animator), "jump00"); // wave00, then the trigger's transition
    EXPECT_TRUE(animator->keepAnimatorStateOnDisable);

    auto* bare = engine::GameObject::Create("Bare");
    bare->AddComponent<game::QuickAnimPlayer>()->animName = "wave00";
    Frames(1); // no animator: nothing to start, nothing breaks
}

class LiveAssetTest : public GameFixture {
protected:
    // Builds three weapons and three skins under one character. attachedWeapons is indexed by skin
    // and holds an index into weapons, with -1 for a skin that brings none: skin 1 brings weapon
    // 0. The list is left one entry short on purpose, so OnValidate has to pad it.
    void SetUp() override {
        GameFixture::SetUp();
        character = engine::GameObject::Create("Character");
        live = character->AddComponent<game::CharacterLiveAssetController>();
        for (int i = 0; i < 3; ++i) {
            weapon[i] = engine::GameObject::Create("Weapon" + std::to_string(i), character->transform());
            live->weapons.emplace_back(weapon[i]);
        }
        live->weapons.emplace_back(nullptr); // an empty slot is skipped
        for (int i = 0; i < 3; ++i) {
            auto* holder = engine::GameObject::Create("Skin" + std::to_string(i), character->transform());
            live->skinMeshes.emplace_back(holder->AddComponent<engine::MeshFilter>());
        }
        live->skinRenderer = character->AddComponent<engine::MeshFilter>();
        live->attachedWeapons = {-1, 0};
        live->OnValidate(); // skin 2 gets its -1
    }
    // Reads the weapon objects through the fixture's own pointers, so the result does not depend
    // on what the controller believes is showing.
    std::vector<bool> Shown() const {
        return {weapon[0]->activeSelf(), weapon[1]->activeSelf(), weapon[2]->activeSelf()};
    }
    engine::GameObject* character = nullptr;
    engine::GameObject* weapon[3] = {};
    game::CharacterLiveAssetController* live = nullptr;
};

TEST_F(LiveAssetTest, ASkinsOwnWeaponReplacesTheChosenOneUntilASkinWithoutOne) {
    EXPECT_EQ(live->attachedWeapons, (std::vector<int>{-1, 0, -1}));
    // Weapon 2 is the player's choice and has to outlive the skin changes. Skin 1 hides it in
    // favour of its own weapon 0, and skin 2, whose entry is -1, brings it back.
    live->ChangeWeapon(2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    live->ChangeSkin(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(live->skinRenderer->sharedMesh, live->skinMeshes[1]->sharedMesh);
    live->ChangeSkin(2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(live->skinRenderer->sharedMesh, live->skinMeshes[2]->sharedMesh);
    // An index past the end of the list matches no weapon, so all three end up hidden.
    live->ChangeWeapon(7);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(LiveAssetTest, ASkinBeyondTheMeshesChangesWeaponsButKeepsTheMesh) {
    live->ChangeSkin(0);
    // Taken after a valid skin change, as the reference for the two indices that have no mesh, 9
    // and -1.
    const auto mesh = live->skinRenderer->sharedMesh;
    live->ChangeWeapon(1);
    live->ChangeSkin(9); // no entry: counts as bringing no weapon
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(live->skinRenderer->sharedMesh, mesh);
    live->ChangeSkin(-1);
    EXPECT_EQ(live->skinRenderer->sharedMesh, mesh);
}

// Uses no fixture, so it registers the components itself. The two controllers read below are plain
// local objects without a GameObject, which shows that loading their data needs neither a scene
// nor an active component.
TEST(CharacterComponents, RegisteredAndLoadableFromLevelData) {
    game::RegisterCharacterComponents();
    for (const char* name : {"BoneAnimController", "CharAnimController", "AnimationEventController",
                             "QuickAnimPlayer", "CharacterLiveAssetController"}) {
        EXPECT_NE(engine::ComponentRegistry::Find(name), nullptr) << name;
    }
    game::CharAnimController character;
    ASSERT_TRUE(engine::JsonRecord::FromJson(
        R"({"characterAnims":[{"Name":"State Idle","NumAnims":3},{"Name":"State Run","NumAnims":2}],)"
        R"("refresh":true,"CurrentTrigger":"Win"})",
        character));
    // Reading the JSON keeps the two entries it found; growing the list to one entry per state is
    // left to OnValidate.
    ASSERT_EQ(character.characterAnims.size(), 2u);
    EXPECT_EQ(character.characterAnims[0].NumAnims, 3);
    EXPECT_EQ(character.characterAnims[1].Name, "State Run");
    EXPECT_TRUE(character.refresh);
    EXPECT_EQ(character.CurrentTrigger, "Win");

    game::CharacterLiveAssetController live;
    ASSERT_TRUE(engine::JsonRecord::FromJson(R"({"attachedWeapons":[2,-1],"lastActiveWeaponID":1})", live));
    // The list is taken as written, with -1 kept as a value and no padding added.
    EXPECT_EQ(live.attachedWeapons, (std::vector<int>{2, -1}));
    EXPECT_EQ(live.lastActiveWeaponID, 1);
}

} // namespace
