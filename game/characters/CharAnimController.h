#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include "game/characters/CharAnim.h"
#include "game/characters/CharacterAnimationState.h"

#include <string>
#include <vector>

namespace game {

// A character made for the state-machine animator: states with random variants ("idle00",
// "idle01", ...), triggers, and a ragdoll that takes over when the animator is switched off.
class CharAnimController : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;
    std::vector<CharAnim> characterAnims = std::vector<CharAnim>(kCharacterAnimationStateCount);
    std::vector<engine::Ref<engine::Collider>> ragdollColliders;
    std::vector<engine::Ref<engine::Rigidbody>> ragdollRigids;
    engine::Ref<engine::Rigidbody> rootRigid;
    bool refresh = false;
    std::string CurrentAnim;
    std::string CurrentTrigger;

    engine::Animator* Anim() const { return anim.get(); }

    void Reflect(engine::FieldVisitor& v) override;

    // The animator state name of a variant: "idlesad00" for (IdleSad, 0).
    static std::string VariantName(CharacterAnimationState state, int variant);

    // Plays a random variant of `state` and remembers its name in CurrentAnim.
    void PlayAnim(CharacterAnimationState state, float speed = 1, float normalizedTime = 0, int layer = 0,
                  bool resetTransform = false);
    // Plays the animator state `anim` as named; CurrentAnim is left alone.
    void PlayAnim(const std::string& anim, float speed = 1, float normalizedTime = 0, int layer = 0,
                  bool resetTransform = false);
    // Holds the pose of `anim` at normalized time `time`.
    void PauseAnimAt(const std::string& anim, float time);
    void TriggerAnim(const std::string& trigger, float speed = 1);
    void DisableAnimator(bool enableRagdoll = true);
    void SetRagdollActive(bool active, bool resetTransform = false);

    // Authoring refresh: one labelled entry per state and, on `refresh`, the ragdoll parts of the
    // object and its children collected again (ragdoll off).
    void OnValidate();

private:
    void ResetPendingTrigger();
};

} // namespace game
