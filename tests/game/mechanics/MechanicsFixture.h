/*
 * Gives mechanic tests a known start and end: the physics settings are reset on both sides, the
 * random seed is fixed, and a disabled StageController is published through the static Instance,
 * so that tests steer live play by setting its fields themselves.
 */
#pragma once

#include "engine/core/Random.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"

#include "game/stage/StageController.h"
#include "tests/game/GameFixture.h"

// A world with tweens and 2D physics, and a stage whose IsOver the tests set.
class MechanicsFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Physics2D::ResetSettings();
        engine::Random::Seed(7);
        world.AddSystem(&physics);
        stage = engine::GameObject::Create("Stage")->AddComponent<game::StageController>();
        stage->SetEnabled(false);
        game::StageController::Instance = stage;
    }
    void TearDown() override {
        GameFixture::TearDown();
        // Instance is static and would otherwise still point at this test's stage when the next
        // test begins.
        game::StageController::Instance = nullptr;
        engine::Physics2D::ResetSettings();
    }
    static engine::GameObject* Make(const char* name, glm::vec2 at = {0, 0}) {
        auto* o = engine::GameObject::Create(name);
        o->transform()->SetPosition({at.x, at.y, 0});
        return o;
    }

    engine::SceneManager scenes;
    engine::PhysicsWorld2D physics;
    game::StageController* stage = nullptr;
};
