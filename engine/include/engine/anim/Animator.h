#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateMachine.h"
#include "engine/core/Behaviour.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SpriteRenderer;
class Graphic;

// Plays a state-machine controller on this object and its children. Clip property paths are
// "[Child/Path/]property" with property one of transform.position.x|y|z (local),
// transform.rotation.z (local, degrees), transform.scale.x|y|z, color.r|g|b|a (the sprite
// renderer's or UI graphic's colour) and sprite (an index into `sprites`). Clip events call the
// method they name, with their int, on this object's components.
class Animator : public Behaviour {
public:
    Asset<AnimatorController> controller;
    std::vector<Asset<Sprite>> sprites;
    float speed = 1;
    bool keepAnimatorStateOnDisable = false;

    void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
    void CrossFade(const std::string& state, float seconds, int layer = 0, float normalizedTime = 0);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    // Stops the clock; the pose stays. Play or StartPlayback goes on.
    void StopPlayback() { playing_ = false; }
    void StartPlayback() { playing_ = true; }
    bool isPlaying() const { return playing_; }
    AnimatorStateMachine* machine() const { return machine_.get(); }

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Channel {
        PositionX,
        PositionY,
        PositionZ,
        RotationZ,
        ScaleX,
        ScaleY,
        ScaleZ,
        ColorR,
        ColorG,
        ColorB,
        ColorA,
        Sprite
    };
    struct Binding {
        Ref<GameObject> target;
        Channel channel;
    };
    void Bind();
    void ApplyPose();
    void Dispatch(const AnimationClipEvent& event);
    static float Read(GameObject& target, Channel channel, const Animator& self);
    void Write(GameObject& target, Channel channel, float value);

    std::unique_ptr<AnimatorStateMachine> machine_;
    std::vector<Binding> bindings_; // one per controller property; empty target: unbound
    bool playing_ = true;
};

} // namespace engine
