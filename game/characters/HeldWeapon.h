#pragma once

#include "engine/core/Behaviour.h"

#include <string>

namespace engine {
class SkeletonPlayer;
}

namespace game {

// One weapon of a skeletal character, as a scene object under the character: while the object is
// active, the skeleton's `slot` shows `attachment` (the object itself draws nothing). A
// CharacterLiveAssetController switches these objects on and off to change the weapon. An empty
// attachment is the empty hand.
//
// The weapon is put back every frame while active, because resetting the character's pose (the
// set-up pose clears the hand slot) must not drop it.
class HeldWeapon : public engine::Behaviour {
public:
    std::string slot = "weapon";
    std::string attachment;

    // The skeleton of the nearest character above this object; null when there is none yet.
    static engine::SkeletonPlayer* PlayerAbove(const engine::GameObject& object);

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Show();

    bool reported_ = false;
};

} // namespace game
