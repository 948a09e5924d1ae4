/*
 * Gives 2D physics tests a fresh world that they step by hand, with the clock and the static query
 * settings reset so that no test sees what another one changed.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::testing {

// A world with 2D physics whose frames each run exactly one fixed step.
class PhysicsTestWorld : public ::testing::Test {
protected:
    PhysicsTestWorld() {
        Time::Reset();
        Physics2D::ResetSettings();
        world.AddSystem(&physics);
    }
    ~PhysicsTestWorld() override { Physics2D::ResetSettings(); }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            Time::Advance(Time::kFixedDeltaTime);
            world.Frame();
        }
    }

    static GameObject* Make(const std::string& name, glm::vec2 at) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition({at.x, at.y, 0});
        return o;
    }

    // Declared before physics so that it is destroyed after it; the other order would leave the
    // physics world outliving its world.
    World world;
    PhysicsWorld2D physics;
};

} // namespace engine::testing
