#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace game {

// Runs a quiz level's question panel: the panel slides up to show a page (one question whose
// answers are connect-the-points sets, ActionPoints), the page's points appear once it is up, and
// after each answer it slides down and, while questions are left, up again with the next page.
// Counts the right answers; the answers themselves end the level. Slides and waits run on scaled
// game time. Main thread only.
class VideoLevelController : public engine::Behaviour {
public:
    static constexpr float kShownY = -5.0f;       // the panel's local y when up
    static constexpr float kHiddenY = -40.0f;     // and when down, out of sight
    static constexpr float kSettleSeconds = 1.0f; // the wait after each slide, and before the first

    // Right answers that win the level.
    static constexpr int playTime = 3;

    engine::Ref<engine::GameObject> popup;                  // the sliding panel
    std::vector<engine::Ref<engine::GameObject>> listPopup; // one page per question
    float speed = 0.8f;                                     // seconds per slide
    bool isFirstStart = false;                              // the opening slide is scheduled
    int countShow = 0; // right answers so far; also the index of the page shown

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;

    // Slides the panel's local y to `pos` over `speed` seconds, then waits 1 s and runs `action`.
    void Move(float pos, std::function<void()> action);
    // Up with page countShow; its points appear 1 s after the panel arrives.
    void ShowUp();
    // Down out of sight, then `action`.
    void ShowDown(std::function<void()> action);
    // Page n active, every other page inactive.
    void ShowPopup(int n);
    // Reveals the points of page countShow: its grandchildren that carry a BrushLine get scale 1.
    void ShowPoint();
};

} // namespace game
