#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <string>
#include <string_view>

namespace game {

// The one vocabulary the level pieces use to animate a skeletal character, on a world object
// (`RigData`) or on an interface element (`animatorGraphic`, when `isGraphic`). Every call works
// on track 0 of the skeleton's animation state.
class BoneAnimController : public engine::Behaviour {
public:
    engine::Ref<engine::SkeletonAnimation> RigData;
    engine::Ref<engine::SkeletonGraphic> animatorGraphic;
    bool isGraphic = false;
    engine::Ref<engine::Renderer> meshRenderer;
    bool IgnoreTimescale = false;
    float deltaTime = 0;
    float lastRecordTime = 0;

    static constexpr float kDefaultQueueMix = 0.2f;

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

    // Replaces what plays on track 0. Without `mixPrevious` the change is a cut; `onEnd` runs at
    // every completion of the new entry. nullptr (reported) when there is no skeleton or the
    // animation is unknown.
    engine::TrackEntry* PlayAnim(std::string_view anim, bool loop, bool mixPrevious = false, float delay = 0,
                                 std::function<void()> onEnd = nullptr);
    // Queues on the world skeleton after the current entry.
    engine::TrackEntry* AddAnimToQueue(std::string_view anim, bool loop, float delay = 0,
                                       float mixDuration = kDefaultQueueMix);

    // The world skeleton's current animation on track 0 ("" when none); setting it starts it looping.
    std::string CurrentAnimationName() const;
    void SetCurrentAnimationName(std::string_view anim);

    void ChangeSkin(std::string_view skin);
    void FlipX(bool isFlip);
    engine::SkeletonAnimation* GetRig() const { return RigData.get(); }
    void StopAllAnimations(bool resetPose = false);
    void SetUpPose();
    void SetDrawOrder(int order);
    void SetTimeScale(float timeScale);
    // Tweens the skeleton's colour alpha to `to` over `time` seconds, keeping red, green and blue.
    void Fade(float to, float time);

private:
    engine::SkeletonPlayer* ActivePlayer() const;
    engine::SkeletonPlayer* WorldPlayer() const;
};

} // namespace game
