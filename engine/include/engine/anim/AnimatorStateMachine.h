#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// Plays an AnimatorController: per layer a current state (and, during a cross-fade, the next one),
// the parameter values, and the pose it gives as one value and weight per controller property.
// Whoever binds the animator to objects applies, for every property with weight w > 0,
//     object value = object value + (value - object value) * w.
// Knows nothing of objects.
class AnimatorStateMachine {
public:
    // A null controller gives an empty animator (reported).
    explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController& controller() const { return *controller_; }

    float speed = 1; // multiplies every state's speed; negative counts as 0

    // Called for every clip event the playback passes, once per pass, after the update that
    // passed it; it may call anything on the animator.
    std::function<void(const AnimationClipEvent&)> onEvent;

    // Jumps to the state at once (no cross-fade, any transition in progress is dropped) at the
    // given normalized time. Unknown states or layers are reported (returns false).
    bool Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // Cross-fades from what the layer shows now to the state over `seconds`.
    bool CrossFade(std::string_view state, float seconds, int layer = 0, float normalizedTime = 0);
    bool HasState(int layer, std::string_view state) const;

    // Parameters by name; unknown names or the wrong type are reported and read as 0 / false.
    // GetBool of a trigger tells whether it is set.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Advances every layer by delta * speed seconds (times each state's speed), follows the
    // transitions whose conditions hold, computes the pose and fires the clip events.
    void Update(float delta);
    // Every layer back in its default state at time 0, every parameter at its default.
    void Reset();

    int layerCount() const { return static_cast<int>(layers_.size()); }
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    // During a cross-fade the current state is the one faded out, the next one the one faded in.
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    AnimatorStateInfo GetNextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // The pose, one entry per controller().properties; weight 0 where nothing animates it.
    std::span<const float> values() const { return values_; }
    std::span<const float> weights() const { return weights_; }

private:
    struct Playing {
        int state = -1;
        float time = 0;
        float previousTime = 0;
        bool fresh = true; // not advanced since it was entered: events at its start time still due
    };
    struct Layer {
        Playing current;
        Playing next;
        bool inTransition = false;
        float transitionTime = 0;
        float transitionDuration = 0;
        float weight = 1;
    };

    const AnimationClip* ClipOf(int layer, const Playing& playing) const;
    float LengthOf(int layer, const Playing& playing) const;
    Playing Enter(int layer, int state, float normalizedTime) const;
    void Advance(int layer, Playing& playing, float seconds);
    void UpdateLayer(int layer, float seconds);
    bool FollowTransitions(int layer);
    bool ExitTimeReached(int layer, const AnimatorTransition& transition) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void StartTransition(int layer, int state, float seconds, float normalizedTime);
    bool ValidLayer(int layer) const;
    // The index of `state` in `layer`, or -1 (a bad layer or an unknown state, logged).
    int StateToEnter(std::string_view state, int layer) const;
    // The parameter's index, or -1 (reported) when it does not exist or has another type.
    int Parameter(std::string_view name, std::initializer_list<AnimatorParameter::Type> types) const;
    void Blend(int property, float value, float weight);
    AnimatorStateInfo Info(int layer, const Playing& playing) const;
    void Evaluate();
    void SampleLayer(int layer);
    void DispatchEvents();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Layer> layers_;
    struct Value {
        float number = 0;
        int integer = 0;
        bool flag = false; // bools and triggers
    };
    std::vector<Value> parameters_;
    std::vector<float> values_, weights_;
    std::vector<float> layerValues_, layerWeights_; // scratch per property
    std::vector<int> touched_;                      // scratch: properties the layer poses
    std::vector<unsigned> sampled_;                 // scratch: stamp of the last sampling per property
    unsigned stamp_ = 0;
    std::vector<const AnimationClipEvent*> events_; // passed this update, not yet dispatched
    bool dispatching_ = false;
};

} // namespace engine
