#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include "game/mechanics/TypePlay.h"

#include <vector>

namespace game {

// A goal met by patience alone: once play has been live for `time` seconds it switches its
// objects (disable first, then enable) and completes its piece, which asks for the win. Only live
// play the player can see counts (not while a full-screen ad covers the level), and only while this
// object is active, so a losing move that switches the object off stops the clock for good. Several of them
// on one level make a scene change in stages.
class WaitGoal : public engine::Behaviour {
public:
    float time = 5;              // seconds of live play
    engine::Ref<TypePlay> piece; // optional: completed when the time is up
    std::vector<engine::Ref<engine::GameObject>> lstEnable;
    std::vector<engine::Ref<engine::GameObject>> lstDisable;
    float elapsed = 0;
    bool isDone = false;

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;

private:
    void Finish();
};

} // namespace game
