/*
 * Plays an animator controller on a game object and its children. Awake builds a state machine and
 * binds every property path of the controller to a target object and a channel; after that, each
 * running update advances the machine and blends its values into transforms, colors and sprites.
 * Bindings, values and weights are parallel lists that share the property index. Events raised by
 * the machine are sent to components on the animator's own object. Without a controller there is
 * no machine, and the playback and parameter calls do not reach one.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {
struct ChannelName {
    const char* name;
    // Bind casts this number to Channel, so an entry must carry the enum's own number or its
    // values would drive another channel.
    int channel;
};
// Channel order matches Animator::Channel.
constexpr ChannelName kChannels[] = {
    {"transform.position.x", 0},
    {"transform.position.y", 1},
    {"transform.position.z", 2},
    {"transform.rotation.z", 3},
    {"transform.scale.x", 4},
    {"transform.scale.y", 5},
    {"transform.scale.z", 6},
    {"color.r", 7},
    {"color.g", 8},
    {"color.b", 9},
    {"color.a", 10},
    {"sprite", 11},
};

// A SpriteRenderer wins over a Graphic when the target has both. Null means that the target has no
// color: Read then gives 0 and Write changes nothing.
Color* ColorOf(GameObject& target) {
    if (auto* sprite = target.GetComponent<SpriteRenderer>())
        return &sprite->color;
    if (auto* graphic = target.GetComponent<Graphic>())
        return &graphic->color;
    return nullptr;
}
} // namespace

void Animator::Reflect(FieldVisitor& v) {
    v.Field("controller", controller);
    v.Field("sprites", sprites);
    v.Field("speed", speed);
    v.Field("keepAnimatorStateOnDisable", keepAnimatorStateOnDisable);
    // Only the state name is passed, so the layer and the start time take their defaults.
    v.Method("Play", [this](std::string state) { Play(state); });
    v.Method("SetTrigger", [this](std::string name) { SetTrigger(name); });
}

void Animator::Awake() {
    // machine_ stays null here, which is why the other methods test it before use.
    if (!controller) {
        return;
    }
    machine_ = std::make_unique<AnimatorStateMachine>(
        std::shared_ptr<const AnimatorController>(controller.shared()));
    machine_->onEvent = [this](const AnimationClipEvent& e) { Dispatch(e); };
    Bind();
}

// Adds one binding for each controller property, in the same order, because ApplyPose uses one
// index for bindings, values and weights. Calling it again rebuilds the list from the start.
void Animator::Bind() {
    bindings_.clear();
    for (const std::string& path : machine_->controller().properties) {
        // The last slash parts the object from the property: "Body/Arm/color.a" gives object
        // "Body/Arm" and property "color.a". A path without a slash, such as "color.a", means the
        // animator's own object.
        size_t slash = path.rfind('/');
        std::string objectPath = slash == std::string::npos ? "" : path.substr(0, slash);
        std::string property = slash == std::string::npos ? path : path.substr(slash + 1);
        Binding binding{nullptr, Channel::PositionX};
        Transform* at = objectPath.empty() ? transform() : transform()->Find(objectPath);
        bool known = false;
        for (const auto& c : kChannels) {
            if (property == c.name) {
                binding.channel = static_cast<Channel>(c.channel);
                known = true;
            }
        }
        if (!at || !known) {
            Log::Error("{0}: animator property {1} has no {2} on {3}", controller.path(), path,
                       at ? "such channel" : "object", name());
        } else {
            binding.target = at->gameObject();
        }
        // A binding that failed is added too, with a null target that ApplyPose skips. Leaving it
        // out would shift all later bindings onto the wrong values.
        bindings_.push_back(binding);
    }
}

void Animator::OnEnable() {
    // With keepAnimatorStateOnDisable set, the machine goes on from where it stood when the object
    // was disabled.
    if (machine_ && !keepAnimatorStateOnDisable) {
        machine_->Reset();
    }
}

void Animator::OnDisable() {}

void Animator::Update() {
    if (!machine_ || !playing_) {
        return;
    }
    machine_->Update(Time::deltaTime() * speed);
    ApplyPose();
}

void Animator::ApplyPose() {
    auto values = machine_->values();
    auto weights = machine_->weights();
    for (size_t i = 0; i < bindings_.size() && i < values.size(); ++i) {
        GameObject* target = bindings_[i].target.get();
        // A weight of 0 leaves the property as it is, so other code can set it.
        if (!target || weights[i] <= 0) {
            continue;
        }
        float current = Read(*target, bindings_[i].channel, *this);
        // Moves from the object's present value towards the animated one by the weight. With 4 on
        // the object, 10 animated and a weight of 0.25 the result is 5.5; a weight of 1 gives 10.
        Write(*target, bindings_[i].channel, current + (values[i] - current) * weights[i]);
    }
}

float Animator::Read(GameObject& target, Channel channel, const Animator& self) {
    Transform& t = *target.transform();
    Color* color = ColorOf(target);
    switch (channel) {
    case Channel::PositionX:
        return t.localPosition().x;
    case Channel::PositionY:
        return t.localPosition().y;
    case Channel::PositionZ:
        return t.localPosition().z;
    case Channel::RotationZ: {
        float z = t.localEulerAngles().z;
        // Angles above 180 become negative so that a blend takes the short way. 350 is read as
        // -10, and halfway to 10 is then 0; without this it would be 180.
        return z > 180 ? z - 360 : z;
    }
    case Channel::ScaleX:
        return t.localScale().x;
    case Channel::ScaleY:
        return t.localScale().y;
    case Channel::ScaleZ:
        return t.localScale().z;
    case Channel::ColorR:
        return color ? color->r : 0;
    case Channel::ColorG:
        return color ? color->g : 0;
    case Channel::ColorB:
        return color ? color->b : 0;
    case Channel::ColorA:
        return color ? color->a : 0;
    case Channel::Sprite: {
        auto* renderer = target.GetComponent<SpriteRenderer>();
        // A sprite is animated as its index in the sprites list. The first match counts, and a
        // missing renderer or an unlisted sprite reads as 0.
        for (size_t i = 0; renderer && i < self.sprites.size(); ++i) {
            if (self.sprites[i].get() == renderer->sprite.get())
                return static_cast<float>(i);
        }
        return 0;
    }
    }
    return 0;
}

void Animator::Write(GameObject& target, Channel channel, float value) {
    Transform& t = *target.transform();
    // The setters take whole vectors, so the present ones are copied and one axis is changed,
    // which keeps the other two.
    glm::vec3 p = t.localPosition(), s = t.localScale();
    Color* color = ColorOf(target);
    switch (channel) {
    case Channel::PositionX:
        p.x = value;
        t.SetLocalPosition(p);
        break;
    case Channel::PositionY:
        p.y = value;
        t.SetLocalPosition(p);
        break;
    case Channel::PositionZ:
        p.z = value;
        t.SetLocalPosition(p);
        break;
    case Channel::RotationZ: {
        glm::vec3 e = t.localEulerAngles();
        t.SetLocalEulerAngles({e.x, e.y, value});
        break;
    }
    case Channel::ScaleX:
        s.x = value;
        t.SetLocalScale(s);
        break;
    case Channel::ScaleY:
        s.y = value;
        t.SetLocalScale(s);
        break;
    case Channel::ScaleZ:
        s.z = value;
        t.SetLocalScale(s);
        break;
    case Channel::ColorR:
        if (color)
            color->r = value;
        break;
    case Channel::ColorG:
        if (color)
            color->g = value;
        break;
    case Channel::ColorB:
        if (color)
            color->b = value;
        break;
    case Channel::ColorA:
        if (color)
            color->a = value;
        break;
    case Channel::Sprite: {
        auto* renderer = target.GetComponent<SpriteRenderer>();
        // Blending can give a fraction, so the nearest index is taken: 1.6 selects sprite 2. An
        // index outside the list leaves the sprite as it is.
        int index = static_cast<int>(std::lround(value));
        if (renderer && index >= 0 && index < static_cast<int>(sprites.size())) {
            renderer->sprite = sprites[static_cast<size_t>(index)];
        }
        break;
    }
    }
}

// Looks for the event's function on the type of each component and invokes a one-call Event for
// every match, passing the integer parameter. More than one component can therefore receive the
// same event.
void Animator::Dispatch(const AnimationClipEvent& e) {
    bool handled = false;
    for (const auto& c : gameObject()->components()) {
        if (Event::HasMethod(gameObject(), c->TypeName(), e.function)) {
            Event call;
            call.AddCall({RefBase(gameObject()), c->TypeName(), e.function, e.intParameter});
            call.Invoke();
            handled = true;
        }
    }
    if (!handled) {
        Log::Error("Animation event {0} has no receiver on {1}", e.function, name());
    }
}

// Applies the pose at once, so the new state shows without waiting for the next Update. An unknown
// state is logged, and the pose is still applied from the machine's present values. Without a
// machine only playing_ is set.
void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    playing_ = true;
    if (machine_ && !machine_->Play(state, layer, normalizedTime)) {
        Log::Error("Animator on {0} has no state {1} in layer {2}", name(), state, layer);
    }
    if (machine_)
        ApplyPose();
}

// Applies no pose itself; the fade shows from the next Update that runs.
void Animator::CrossFade(const std::string& state, float seconds, int layer, float normalizedTime) {
    if (machine_)
        machine_->CrossFade(state, seconds, layer, normalizedTime);
}

void Animator::SetTrigger(const std::string& n) {
    if (machine_)
        machine_->SetTrigger(n);
}
void Animator::ResetTrigger(const std::string& n) {
    if (machine_)
        machine_->ResetTrigger(n);
}
void Animator::SetBool(const std::string& n, bool value) {
    if (machine_)
        machine_->SetBool(n, value);
}
bool Animator::GetBool(const std::string& n) const {
    // Also false when there is no machine.
    return machine_ && machine_->GetBool(n);
}
void Animator::SetFloat(const std::string& n, float value) {
    if (machine_)
        machine_->SetFloat(n, value);
}
void Animator::SetInteger(const std::string& n, int value) {
    if (machine_)
        machine_->SetInteger(n, value);
}

} // namespace engine
