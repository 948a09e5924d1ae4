/*
 * Plays an animator controller: each layer holds a current state and, during a fade, a next one.
 * Update advances the layers in index order, collects the clip events they pass, follows
 * transitions, then evaluates the pose and hands the events to onEvent. The pose is a value and a
 * weight per controller property, rebuilt by Evaluate from the layers; Play, CrossFade, Reset and
 * SetLayerWeight rebuild it too, while the parameter setters just store values that the next
 * Update tests. The controller is shared and read-only, so all playback state lives in this
 * object.
 */
#include "engine/anim/AnimatorStateMachine.h"

#include "engine/core/Log.h"

#include "PassWindows.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Type = AnimatorParameter::Type;

const char* TypeName(Type type) {
    switch (type) {
    case Type::Float:
        return "float";
    case Type::Int:
        return "int";
    case Type::Bool:
        return "bool";
    case Type::Trigger:
        return "trigger";
    }
    return "?";
}

// The comparison is also false for NaN, so NaN becomes 0 just as a negative value does.
float NonNegative(float value) {
    return value > 0 ? value : 0.0f;
}

} // namespace

// Replaces a null controller with an empty one, so the other methods can dereference controller_
// unchecked. The pose arrays get one slot per controller property here and are not resized later;
// Reset must come last because it ends by evaluating into them.
AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    if (!controller_) {
        Log::Error("AnimatorStateMachine: made without a controller; it stays empty");
        controller_ = std::make_shared<AnimatorController>();
    }
    size_t properties = controller_->properties.size();
    values_.assign(properties, 0);
    weights_.assign(properties, 0);
    layerValues_.assign(properties, 0);
    layerWeights_.assign(properties, 0);
    sampled_.assign(properties, 0);
    touched_.reserve(properties);
    events_.reserve(16);
    Reset();
}

// Returns parameters, layer weights and states to the controller's defaults, dropping any fade.
// parameters_ and layers_ stay parallel to the controller's lists, which is why one index serves
// both.
void AnimatorStateMachine::Reset() {
    parameters_.clear();
    for (const AnimatorParameter& parameter : controller_->parameters) {
        parameters_.push_back({parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
    }
    layers_.assign(controller_->layers.size(), Layer{});
    for (size_t l = 0; l < layers_.size(); ++l) {
        const AnimatorLayer& layer = controller_->layers[l];
        layers_[l].weight = std::clamp(layer.weight, 0.0f, 1.0f);
        if (!layer.states.empty()) {
            // An out-of-range default state is pulled to the nearest valid one: with 3 states, 7
            // becomes 2 and -1 becomes 0.
            int state = std::clamp(layer.defaultState, 0, static_cast<int>(layer.states.size()) - 1);
            layers_[l].current = Enter(static_cast<int>(l), state, 0);
        }
    }
    Evaluate();
}

// ---- states ----

const AnimationClip* AnimatorStateMachine::ClipOf(int layer, const Playing& playing) const {
    // Null means no state, or a state whose clip index is negative or past the list. The layer and
    // a non-negative state index are not checked, so they must already be valid. The pointer
    // refers into controller_.
    if (playing.state < 0) {
        return nullptr;
    }
    int clip =
        controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(playing.state)].clip;
    return clip >= 0 && clip < static_cast<int>(controller_->clips.size())
               ? &controller_->clips[static_cast<size_t>(clip)]
               : nullptr;
}

float AnimatorStateMachine::LengthOf(int layer, const Playing& playing) const {
    const AnimationClip* clip = ClipOf(layer, playing);
    return clip ? clip->length : 0.0f;
}

// Starts a state at a fraction of its clip: 0.5 of a 2 second clip is 1 second, and 1.5 is 3
// seconds, since the time is not wrapped here. Without a clip the time is 0. previousTime equals
// time, so the part skipped by the offset does not count as played.
AnimatorStateMachine::Playing AnimatorStateMachine::Enter(int layer, int state, float normalizedTime) const {
    Playing playing;
    playing.state = state;
    playing.time = NonNegative(normalizedTime) * LengthOf(layer, playing);
    playing.previousTime = playing.time;
    return playing;
}

bool AnimatorStateMachine::ValidLayer(int layer) const {
    if (layer >= 0 && layer < layerCount()) {
        return true;
    }
    Log::Error("Animator {0}: no layer {1}", controller_->name, layer);
    return false;
}

bool AnimatorStateMachine::HasState(int layer, std::string_view state) const {
    return layer >= 0 && layer < layerCount() &&
           controller_->layers[static_cast<size_t>(layer)].FindState(state) >= 0;
}

// Unlike HasState, reports a bad layer or an unknown name. The layer is checked first because it
// indexes the controller's list.
int AnimatorStateMachine::StateToEnter(std::string_view state, int layer) const {
    if (!ValidLayer(layer)) {
        return -1;
    }
    int index = controller_->layers[static_cast<size_t>(layer)].FindState(state);
    if (index < 0) {
        Log::Error("Animator {0}: no state \"{1}\" in layer {2}", controller_->name, state, layer);
    }
    return index;
}

// Switches at once and abandons any fade. Evaluate runs here so that the pose is current before
// the next Update.
bool AnimatorStateMachine::Play(std::string_view state, int layer, float normalizedTime) {
    int index = StateToEnter(state, layer);
    if (index < 0) {
        return false;
    }
    Layer& playing = layers_[static_cast<size_t>(layer)];
    playing.current = Enter(layer, index, normalizedTime);
    playing.inTransition = false;
    Evaluate();
    return true;
}

// The fade length is in seconds, but the start offset is a fraction of the target's clip. During a
// fade, the state that was fading out is dropped at once.
bool AnimatorStateMachine::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
    int index = StateToEnter(state, layer);
    if (index < 0) {
        return false;
    }
    Layer& playing = layers_[static_cast<size_t>(layer)];
    if (playing.inTransition) {
        // Fading from a fade: what is fading in becomes what fades out.
        playing.current = playing.next;
        playing.inTransition = false;
    }
    StartTransition(layer, index, seconds, normalizedTime);
    Evaluate();
    return true;
}

// Without a positive duration, or with nothing to fade from, the state is entered directly. Thus
// inTransition is set only with transitionDuration above 0, which SampleLayer relies on when it
// divides by it. The negated test catches NaN as well.
void AnimatorStateMachine::StartTransition(int layer, int state, float seconds, float normalizedTime) {
    Layer& playing = layers_[static_cast<size_t>(layer)];
    if (!(seconds > 0) || playing.current.state < 0) {
        playing.current = Enter(layer, state, normalizedTime);
        playing.inTransition = false;
        return;
    }
    playing.next = Enter(layer, state, normalizedTime);
    playing.inTransition = true;
    playing.transitionTime = 0;
    playing.transitionDuration = seconds;
}

// ---- time ----

void AnimatorStateMachine::Update(float delta) {
    // A negative delta or speed counts as 0, so time stands still rather than running backwards.
    float seconds = NonNegative(delta) * NonNegative(speed);
    for (int l = 0; l < layerCount(); ++l) {
        UpdateLayer(l, seconds);
    }
    // The pose is finished before events go out, so a callback that reads it sees this update's
    // result.
    Evaluate();
    DispatchEvents();
}

void AnimatorStateMachine::UpdateLayer(int layer, float seconds) {
    Layer& playing = layers_[static_cast<size_t>(layer)];
    if (playing.current.state < 0) {
        return;
    }
    // Both states of a fade advance, so both can add events. Advancing comes before the transition
    // test because exit times are judged on the step just made.
    Advance(layer, playing.current, seconds);
    if (playing.inTransition) {
        Advance(layer, playing.next, seconds);
        playing.transitionTime += seconds;
        // The next state keeps the time it gained while fading in. With a duration of 0.25, a fade
        // at 0.2 ends on a step of 0.1; the extra 0.05 is not carried into another fade.
        if (playing.transitionTime >= playing.transitionDuration) {
            playing.current = playing.next;
            playing.inTransition = false;
        }
    }
    // At most one transition per layer and update; a transition in progress cannot be interrupted.
    if (!playing.inTransition) {
        FollowTransitions(layer);
    }
}

// Moves one state by its own speed and queues the events it passes. time keeps growing over the
// loops of a clip, and previousTime holds where this step began, for ExitTimeReached.
void AnimatorStateMachine::Advance(int layer, Playing& playing, float seconds) {
    const AnimatorState& state =
        controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(playing.state)];
    float step = seconds * NonNegative(state.speed);
    bool first = playing.fresh;
    playing.fresh = false;
    playing.previousTime = playing.time;
    playing.time += step;
    const AnimationClip* clip = ClipOf(layer, playing);
    // A step of 0 adds no events, except in a state's first advance, which still goes through the
    // visit.
    if (!clip || clip->length <= 0 || clip->events.empty() || (step <= 0 && !first)) {
        return;
    }
    VisitPasses(
        playing.previousTime, playing.time, clip->length, clip->loop, first,
        [&](float after, float upTo) {
            for (const AnimationClipEvent& event : clip->events) {
                // The window excludes its start and includes its end, so an event on the border of
                // two adjoining windows fires once.
                if (event.time > after && event.time <= upTo) {
                    events_.push_back(&event);
                }
            }
        },
        [] {});
}

// Takes the first transition that starts here, has a valid target, has reached its exit time if it
// has one, and whose conditions hold. A negative `from` marks an any-state transition; one that
// leads to the current state also needs canTransitionToSelf.
bool AnimatorStateMachine::FollowTransitions(int layer) {
    const AnimatorLayer& data = controller_->layers[static_cast<size_t>(layer)];
    const Playing& current = layers_[static_cast<size_t>(layer)].current;
    // Any-state transitions come first, then those of the current state, each in file order.
    for (bool anyState : {true, false}) {
        for (const AnimatorTransition& transition : data.transitions) {
            bool fromHere = anyState ? transition.from < 0 : transition.from == current.state;
            if (!fromHere || transition.to < 0 || transition.to >= static_cast<int>(data.states.size()) ||
                (anyState && transition.to == current.state && !transition.canTransitionToSelf) ||
                (transition.hasExitTime && !ExitTimeReached(layer, transition)) ||
                !ConditionsHold(transition)) {
                continue;
            }
            // Triggers are used up only by the transition that is taken, so a rejected one leaves
            // them set. Layers run in index order and share the parameters: a trigger used by
            // layer 0 is already cleared when layer 1 is tested. ConditionsHold has checked these
            // indices.
            for (const AnimatorCondition& condition : transition.conditions) {
                if (controller_->parameters[static_cast<size_t>(condition.parameter)].type == Type::Trigger) {
                    parameters_[static_cast<size_t>(condition.parameter)].flag = false;
                }
            }
            StartTransition(layer, transition.to, transition.duration, transition.offset);
            return true;
        }
    }
    return false;
}

bool AnimatorStateMachine::ExitTimeReached(int layer, const AnimatorTransition& transition) const {
    const Playing& current = layers_[static_cast<size_t>(layer)].current;
    const AnimationClip* clip = ClipOf(layer, current);
    if (!clip || clip->length <= 0) {
        return true; // a state without a clip is over as soon as it starts
    }
    float now = current.time / clip->length;
    // Without looping, or from 1 upwards, the exit time is a plain threshold on total time, which
    // stays reached once passed.
    if (!clip->loop || transition.exitTime >= 1) {
        return now >= transition.exitTime;
    }
    // Below 1 in a looping clip, the exit time comes round in each loop, and the step must cross
    // it. With exit time 0.75, a step from 0.7 to 0.8 gives floors of -1 and 0 and passes; so does
    // 1.7 to 1.8, with 0 and 1. A step from 0.8 to 0.9 gives 0 twice and fails.
    float before = current.previousTime / clip->length;
    return std::floor(now - transition.exitTime) > std::floor(before - transition.exitTime);
}

// All conditions must hold, so an empty list passes. A condition on a parameter index out of range
// fails, which blocks its transition.
bool AnimatorStateMachine::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        if (condition.parameter < 0 || condition.parameter >= static_cast<int>(parameters_.size())) {
            return false;
        }
        const Value& value = parameters_[static_cast<size_t>(condition.parameter)];
        bool isInt = controller_->parameters[static_cast<size_t>(condition.parameter)].type == Type::Int;
        float number = isInt ? static_cast<float>(value.integer) : value.number;
        bool holds = false;
        switch (condition.mode) {
        case AnimatorCondition::Mode::If:
            holds = value.flag;
            break;
        case AnimatorCondition::Mode::IfNot:
            holds = !value.flag;
            break;
        case AnimatorCondition::Mode::Greater:
            holds = number > condition.threshold;
            break;
        case AnimatorCondition::Mode::Less:
            holds = number < condition.threshold;
            break;
        case AnimatorCondition::Mode::Equals:
            // The integer is compared with the threshold rounded to the nearest whole number,
            // halves away from zero: 2.5 becomes 3.
            holds = value.integer == static_cast<int>(std::lround(condition.threshold));
            break;
        case AnimatorCondition::Mode::NotEqual:
            holds = value.integer != static_cast<int>(std::lround(condition.threshold));
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

void AnimatorStateMachine::DispatchEvents() {
    if (dispatching_) {
        return; // the outer dispatch reaches what a callback's update added
    }
    dispatching_ = true;
    // An index is used because a callback may call Update, which appends to events_ and can
    // reallocate it; an iterator would then be invalid. The size is read again each time, so those
    // events are reached too. The pointers lead into the controller's clips, not into this vector.
    for (size_t i = 0; i < events_.size(); ++i) {
        const AnimationClipEvent* event = events_[i];
        if (onEvent) {
            onEvent(*event);
        }
    }
    events_.clear();
    dispatching_ = false;
}

// ---- parameters ----

int AnimatorStateMachine::Parameter(std::string_view name, std::initializer_list<Type> types) const {
    int index = controller_->FindParameter(name);
    if (index < 0) {
        Log::Error("Animator {0}: no parameter \"{1}\"", controller_->name, name);
        return -1;
    }
    Type type = controller_->parameters[static_cast<size_t>(index)].type;
    // `types` must not be empty: its first entry is the one named in the error. GetBool also
    // accepts triggers, yet reports a mismatch as "not bool".
    if (std::find(types.begin(), types.end(), type) == types.end()) {
        Log::Error("Animator {0}: parameter \"{1}\" has type {2}, not {3}", controller_->name, name,
                   TypeName(type), TypeName(*types.begin()));
        return -1;
    }
    return index;
}

void AnimatorStateMachine::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, {Type::Trigger}); i >= 0) {
        parameters_[static_cast<size_t>(i)].flag = true;
    }
}

void AnimatorStateMachine::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, {Type::Trigger}); i >= 0) {
        parameters_[static_cast<size_t>(i)].flag = false;
    }
}

void AnimatorStateMachine::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, {Type::Bool}); i >= 0) {
        parameters_[static_cast<size_t>(i)].flag = value;
    }
}

bool AnimatorStateMachine::GetBool(std::string_view name) const {
    int i = Parameter(name, {Type::Bool, Type::Trigger});
    return i >= 0 && parameters_[static_cast<size_t>(i)].flag;
}

void AnimatorStateMachine::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, {Type::Float}); i >= 0) {
        parameters_[static_cast<size_t>(i)].number = value;
    }
}

float AnimatorStateMachine::GetFloat(std::string_view name) const {
    int i = Parameter(name, {Type::Float});
    return i >= 0 ? parameters_[static_cast<size_t>(i)].number : 0.0f;
}

void AnimatorStateMachine::SetInteger(std::string_view name, int value) {
    if (int i = Parameter(name, {Type::Int}); i >= 0) {
        parameters_[static_cast<size_t>(i)].integer = value;
    }
}

int AnimatorStateMachine::GetInteger(std::string_view name) const {
    int i = Parameter(name, {Type::Int});
    return i >= 0 ? parameters_[static_cast<size_t>(i)].integer : 0;
}

// ---- layers and state information ----

float AnimatorStateMachine::GetLayerWeight(int layer) const {
    return ValidLayer(layer) ? layers_[static_cast<size_t>(layer)].weight : 0.0f;
}

void AnimatorStateMachine::SetLayerWeight(int layer, float weight) {
    if (ValidLayer(layer)) {
        // Layer 0 stores its weight as well, but SampleLayer plays it at full weight regardless.
        layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
        Evaluate();
    }
}

// normalizedTime counts loops instead of wrapping: 3 seconds into a 2 second clip is 1.5. Without
// a clip, or with length 0, it is 1, so the state reads as finished.
AnimatorStateInfo AnimatorStateMachine::Info(int layer, const Playing& playing) const {
    AnimatorStateInfo info;
    if (playing.state < 0) {
        return info;
    }
    info.state = &controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(playing.state)];
    info.time = playing.time;
    const AnimationClip* clip = ClipOf(layer, playing);
    info.length = clip ? clip->length : 0.0f;
    info.loop = clip && clip->loop;
    info.normalizedTime = info.length > 0 ? playing.time / info.length : 1.0f;
    return info;
}

AnimatorStateInfo AnimatorStateMachine::GetCurrentStateInfo(int layer) const {
    return ValidLayer(layer) ? Info(layer, layers_[static_cast<size_t>(layer)].current) : AnimatorStateInfo{};
}

AnimatorStateInfo AnimatorStateMachine::GetNextStateInfo(int layer) const {
    // `next` keeps its old contents after a fade ends, so it is meaningful only while inTransition
    // is set.
    if (!ValidLayer(layer) || !layers_[static_cast<size_t>(layer)].inTransition) {
        return {};
    }
    return Info(layer, layers_[static_cast<size_t>(layer)].next);
}

bool AnimatorStateMachine::IsInTransition(int layer) const {
    return ValidLayer(layer) && layers_[static_cast<size_t>(layer)].inTransition;
}

// ---- pose ----

void AnimatorStateMachine::Evaluate() {
    // values_ need not be cleared: a weight of 0 marks a property as unset, and Blend then
    // overwrites its value. Layers are sampled in index order, so later ones blend over earlier
    // ones.
    std::fill(weights_.begin(), weights_.end(), 0.0f);
    for (int l = 0; l < layerCount(); ++l) {
        SampleLayer(l);
    }
}

// A layer's pose: the current state's clip, cross-faded into the next state's during a transition.
// A property only one of the two clips animates fades in or out with it.
void AnimatorStateMachine::SampleLayer(int layer) {
    const Layer& playing = layers_[static_cast<size_t>(layer)];
    float layerWeight = layer == 0 ? 1.0f : playing.weight;
    if (layerWeight <= 0 || playing.current.state < 0) {
        return;
    }
    float fade = playing.inTransition
                     ? std::clamp(playing.transitionTime / playing.transitionDuration, 0.0f, 1.0f)
                     : 0;
    // A property was already sampled in this pass if sampled_ holds the current stamp, so the
    // array need not be cleared for each layer. When the counter wraps to 0, old marks could match
    // again; the array is then cleared and counting restarts at 1.
    if (++stamp_ == 0) {
        std::fill(sampled_.begin(), sampled_.end(), 0u);
        stamp_ = 1;
    }
    touched_.clear();
    auto sample = [&](const Playing& state, bool incoming) {
        const AnimationClip* clip = ClipOf(layer, state);
        if (!clip) {
            return;
        }
        float time = clip->ClipTime(state.time);
        for (const AnimationClip::Curve& curve : clip->curves) {
            auto p = static_cast<size_t>(curve.property);
            if (curve.property < 0 || p >= values_.size()) {
                continue;
            }
            float value = curve.curve.Evaluate(time);
            if (sampled_[p] != stamp_) {
                sampled_[p] = stamp_;
                touched_.push_back(curve.property);
                layerValues_[p] = value;
                // On first touch the weight depends on which side animates the property. At fade
                // 0.25, one found only in the current clip gets 0.75, and one found only in the
                // next clip gets 0.25.
                layerWeights_[p] = !playing.inTransition ? 1 : incoming ? fade : 1 - fade;
            } else if (incoming) {
                // Where the current clip has set the property, the next clip's value is mixed in
                // at full weight: 10 towards 20 at fade 0.25 gives 12.5.
                layerValues_[p] += (value - layerValues_[p]) * fade;
                layerWeights_[p] = 1;
            } else {
                layerValues_[p] = value; // the same path twice in one clip: the later curve holds
            }
        }
    };
    sample(playing.current, false);
    if (playing.inTransition) {
        sample(playing.next, true);
    }
    // Blending waits until both clips are sampled, so the layer enters the pose once per property
    // with its final value and weight.
    for (int p : touched_) {
        Blend(p, layerValues_[static_cast<size_t>(p)], layerWeights_[static_cast<size_t>(p)] * layerWeight);
    }
}

// Composes "lerp towards value by weight" over what the property already has, keeping the
// result in the same form: lerp(object's own value, values_[p], weights_[p]).
void AnimatorStateMachine::Blend(int property, float value, float weight) {
    if (weight <= 0) {
        return;
    }
    float& v = values_[static_cast<size_t>(property)];
    float& w = weights_[static_cast<size_t>(property)];
    if (w <= 0) {
        v = value;
        w = weight;
        return;
    }
    // The object's own value keeps the share (1 - w) * (1 - weight), and the rest is the combined
    // weight. With 10 at 0.5 already there, blending 20 at 0.5 gives weight 0.75 and value (2.5 +
    // 10) / 0.75, about 16.67. `weight` is above 0 here, so the divisor is too.
    float combined = 1 - (1 - w) * (1 - weight);
    v = (v * w * (1 - weight) + value * weight) / combined;
    w = combined;
}

} // namespace engine
