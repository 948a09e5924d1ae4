#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include "game/mechanics/TypePlay.h"

#include <vector>

namespace game {

// An answer given as a number of taps. Each press on the object while play is live counts one and
// switches on the next object of `lstSteps` (a candle lit, a bead moved), so the player sees the
// count. Once the taps have stopped for `judgeDelay` seconds the count is judged, once: the right
// count completes `piece`, which asks for the win; any other switches the wrong-count lists (enable
// first, then disable), which is where a level puts its loss.
class TapCount : public engine::Behaviour {
public:
    int rightCount = 1;
    float judgeDelay = 1.5f; // seconds without a tap that end the counting
    engine::Ref<TypePlay> piece;
    std::vector<engine::Ref<engine::GameObject>> lstSteps;
    std::vector<engine::Ref<engine::GameObject>> lstEnableWrong;
    std::vector<engine::Ref<engine::GameObject>> lstDisableWrong;
    int countTap = 0;
    bool isJudged = false;

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;
    void OnMouseDown() override;

private:
    void Judge();

    float sinceTap_ = 0;
};

} // namespace game
