#pragma once

#include "engine/co/Co.h"

#include "game/mechanics/ActionType.h"
#include "game/stage/ActionEndBase.h"

#include <string_view>
#include <vector>

namespace game {

// Plays a level's scripted end-of-level sequences: the characters move, turn and animate step by
// step before the stage shows the result. Four lists: win, loss, death and the level's opening.
// The component marked `isLast` tells the stage controller how the level ended once its win, loss
// or death list has played; an empty win, loss or death list ends the stage at once, marked or not.
// A step whose referenced object is missing stops its sequence with no stage call.
class ActionEnd : public ActionEndBase {
public:
    std::vector<ActionType> ActionOrder; // the win sequence
    std::vector<ActionType> ActionLose;  // the loss sequence
    std::vector<ActionType> ActionDie;   // the death sequence
    std::vector<ActionType> ActionStart; // the opening sequence
    float delayTime = 0;                 // the wait before any sequence's first step
    bool isLast = false;

    // Entry points: each starts the matching timed sequence and returns at once.
    void StartScene() override;
    void Win() override;
    void Lose() override;
    void Die() override;

    // The timed sequences themselves.
    engine::Co ActionEndScenes(bool isWin);
    engine::Co ActionDieEnd();
    engine::Co ActionStartScene();

    // Step actions: each starts its tween or animation and returns at once; false (reported) when
    // a referenced object is missing.
    bool Move(const game::Move& move);
    bool RotateY(const game::RotateY& rotateY);
    bool ActionAnim(const game::ActionAnim& anim);
    bool MoveAndActionAnim(const game::Move& move, const game::ActionAnim& anim);

    void Reflect(engine::FieldVisitor& v) override;

private:
    // What the sequence does after a step has started.
    enum class After { Wait, NextFrame, Go, Stop };
    After PlayStep(const ActionType& step, bool isWin, float& wait);
    void EndStage(bool win) const;
    bool Missing(bool present, std::string_view field) const;
};

} // namespace game
