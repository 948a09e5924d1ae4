#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

class BoneAnimController;
class BrushLine;
class VideoLevelController;

// One connect-the-points set: checkpoints (BrushLine markers) one stroke must pass through, the
// animation and scene switches that follow when it has, and, in a quiz level, one answer of a
// question. The level binds CheckPoint to a scene event at the end of each stroke (DrawEndEvent).
//
// In a quiz level (videoLevelController set) a completed right answer counts; the third one wins
// the level, a wrong one loses it at once; either way the answer's pictures switch, and 0.8 s later
// the panel slides down and, while questions are left, comes back with the next page.
class ActionPoints : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kContinueSeconds = 0.8f;

    std::vector<engine::Ref<BrushLine>> Points;
    engine::Ref<BoneAnimController> boneAnim; // optional
    std::string anim1;
    std::string anim2; // looped after anim1; empty: none
    bool isLoop = false;
    bool isDone = false;
    engine::Ref<VideoLevelController> videoLevelController; // quiz levels only
    bool isRight = false;
    std::vector<engine::Ref<engine::GameObject>> lstEnable;          // when a quiz answer is drawn
    std::vector<engine::Ref<engine::GameObject>> lstEnableAfterDraw; // when the set is completed
    std::vector<engine::Ref<engine::GameObject>> lstDisableAfterDraw;
    std::vector<engine::Ref<engine::GameObject>> lstFadeIn;  // when a quiz answer is drawn
    std::vector<engine::Ref<engine::GameObject>> lstFadeOut; // when a quiz answer is drawn

    void Reflect(engine::FieldVisitor& v) override;

    // A set missing any point clears all its points (they must be passed between two checks); a
    // set with every point passed completes once. An empty set never completes.
    void CheckPoint();
    // lstEnable on, lstFadeIn to alpha 1 and lstFadeOut to 0 over 1 s, and `f` 0.8 s later.
    void FinishDraw(std::function<void()> f);
    void EnableAfterDraw();
    // anim1 on boneAnim (looping with isLoop), then anim2 looping when it is set.
    void SetAnimDone();

private:
    void Answer(VideoLevelController& quiz);
};

} // namespace game
