/*
 * Gives each test a fresh world, clock and tween system. The system is registered once all members
 * exist and removed before any is destroyed.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

namespace engine {

// A world with a tween system, driven by fixed frames; every log line is captured.
class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() {
        Time::Reset();
        world.AddSystem(&tweens);
    }
    ~TweenFixture() override {
        world.RemoveSystem(&tweens);
        Time::Reset();
    }

    // Advances the clock before the world runs, so each frame sees its own dt.
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) {
            Time::Advance(dt);
            world.Frame();
        }
    }

    static Transform* Make(const char* name, const glm::vec3& position = {}) {
        Transform* t = GameObject::Create(name)->transform();
        t->SetPosition(position);
        return t;
    }

    LogCapture log;
    World world;
    // Tests rely on this capacity of 64, both as a number and in the growth message.
    TweenSystem tweens{64};
};

} // namespace engine
