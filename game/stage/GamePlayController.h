#pragma once

#include "engine/co/Co.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include "game/core/InstanceSlot.h"
#include "game/stage/ActionEndBase.h"
#include "game/stage/LineColor.h"
#include "game/stage/MusicPlaylistBase.h"
#include "game/stage/TypePlayBase.h"

#include <vector>

namespace engine {
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
} // namespace engine

namespace game {

// The level's own referee, one on every level template: knows which interaction pieces make the
// win, switches the level's objects on a win or a failed cut, starts the characters' opening and
// end sequences, and reports the outcome to the stage when the level has no end sequences.
// Main thread only. Every list and reference is level data.
class GamePlayController : public engine::Behaviour {
public:
    // The controller of the current level (set on creation, cleared when it is destroyed).
    static inline InstanceSlot<GamePlayController> Instance;

    // The static state of a run, as a fresh process starts it.
    struct RunState {
        // The current level has been won; cleared when the next level's controller first runs, so it
        // stays true while the result screen is up.
        bool isWin = false;

        bool operator==(const RunState&) const = default;
    };
    static const RunState& runState() { return run_; }
    static void ResetRunState() { run_ = RunState{}; }

private:
    static RunState run_;

public:
    static inline bool& isWin = run_.isWin;

    int lineLenght = 0; // the longest drawn line accepted, in simplified points
    game::LineColor LineColor = game::LineColor::Black;
    std::vector<engine::Ref<ActionEndBase>> actionEnds; // collected when first enabled
    std::vector<engine::Ref<engine::GameObject>> lstEnableWin;
    std::vector<engine::Ref<engine::GameObject>> lstDisableWin;
    std::vector<engine::Ref<engine::GameObject>> lstFadeInWin;
    std::vector<engine::Ref<engine::GameObject>> lstFadeOutWin;
    std::vector<engine::Ref<engine::GameObject>> lstScaleOneWin;
    std::vector<engine::Ref<engine::GameObject>> lstEnableInLose;  // by a failed cut
    std::vector<engine::Ref<engine::GameObject>> lstDisableInLose; // by a failed cut
    std::vector<engine::Ref<engine::Rigidbody2D>> lsRigid;         // made dynamic on a win
    std::vector<engine::Ref<engine::Collider2D>> lsDisCollision;   // disabled on a win
    std::vector<engine::Ref<engine::GameObject>> lstShake;
    engine::Ref<MusicPlaylistBase> playlistManager; // found on creation
    int limitTimeCut = 1;                           // cuts allowed; copied into timeCut when first enabled
    int timeCut = 0;
    int timeCutToWin = 0;
    int cutWin = 0;

    // Shows or hides the hint picture, if the level has one.
    void Hint(bool bo);
    // Wins when every piece of lstTypesPlay is done; nothing when the list is empty.
    void CheckWin();
    // Marks every piece of lstTypesPlay done without checking for a win.
    void SetAllDone();
    // The win: the win switches run once per level, later calls change nothing.
    void FinishDraw();
    // Start the win, loss or death end sequences (or end the stage at once, see .cpp).
    void SetAnimWin();
    void SetAnimLose();
    void DieEnd();
    // The result of a failed cut.
    void CutFake();
    // Switches the sprite cutter's scene object on or off.
    void SetLineCutterActive(bool isActive);
    // Shakes `obj` sideways by up to shakeStrength and brings it back, over shakeDuration.
    void Shake(engine::GameObject* obj);

    bool HasStartedOpening() const { return isStart; }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Outcome { Win, Lose, Die };
    void RunEndSequences(Outcome outcome);
    void RunWinSwitches();
    void CollectActionEnds();
    engine::Co CoFinalList();

    engine::Ref<engine::ParticleSystem> eFinish;
    engine::Ref<engine::GameObject> hint;
    bool hasTutorial = false;
    engine::Ref<engine::GameObject> hand;
    bool isStart = false;
    float delayTimeFinalList = 1;
    std::vector<engine::Ref<engine::GameObject>> listFinal;
    float fadeDuration = 0;
    std::vector<engine::Ref<TypePlayBase>> lstTypesPlay;
    bool isLevelPlayCuttingStype = false;
    float shakeDuration = 0.5f;
    float shakeStrength = 0.5f;
};

inline GamePlayController::RunState GamePlayController::run_{};

} // namespace game
