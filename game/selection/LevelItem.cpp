/*
 * Shows one level card and starts its level, directly or after a rewarded video. SetUp derives the
 * card's whole look from the saved progress through StateOf, and Refresh repeats that with the
 * values it already holds. The video path saves the new progress in OnLevelUnlocked and then joins
 * the normal path in OnPlay, which hands the level to the stage controller.
 */
#include "game/selection/LevelItem.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "game/core/GlobalController.h"
#include "game/core/TextKeys.h"
#include "game/selection/SelectionState.h"
#include "game/sound/SoundManager.h"
#include "game/stage/StageController.h"
#include "game/widgets/UIButton.h"

#include <algorithm>

namespace game {

namespace {
// Marks are optional in the scene; an unset one is skipped.
void Show(engine::Ref<engine::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}
} // namespace

void LevelItem::Reflect(engine::FieldVisitor& v) {
    v.Field("currentMark", currentMark);
    v.Field("checkMark", checkMark);
    v.Field("buttonScript", buttonScript);
    v.Field("level", level);
    v.Field("lockMark", lockMark);
    v.Field("avatar", avatar);
    v.Field("txtLevel", txtLevel);
    v.Field("sprite", sprite);
    v.Field("buttonPlayNow", buttonPlayNow);
    v.Method("OnPlay", [this] { OnPlay(); });
    v.Method("WatchAdsPlayNow", [this] { WatchAdsPlayNow(); });
}

// Pure function of its arguments, so the rules can be checked without a scene. With levelIndex 5
// and levels 1 to 4 passed, card 3 is passed, 5 is current, 6 is locked with the video offer and 7
// is just locked.
LevelItem::State LevelItem::StateOf(int level, int levelIndex, const std::vector<int>& passed,
                                    bool forTesting) {
    State s;
    if (forTesting) {
        s.passed = s.playable = true;
        return s;
    }
    s.current = level == levelIndex;
    // Current wins over passed: when the current level is also in the passed list, its card shows
    // the current mark and no check mark.
    s.passed = !s.current && std::find(passed.begin(), passed.end(), level) != passed.end();
    s.locked = !s.passed && !s.current;
    s.playable = !s.locked;
    // Only the next level can be bought with a video: a lower locked level would move the
    // progress back, a higher one would leave levels unplayed between.
    s.playNow = s.locked && level == levelIndex + 1;
    return s;
}

void LevelItem::SetUp(int newLevel, engine::Asset<engine::Sprite> newSprite) {
    level = newLevel;
    sprite = std::move(newSprite);
    if (avatar)
        avatar->sprite = sprite;
    if (txtLevel)
        txtLevel->SetKey(TextKeys::kLevelCard, {{"n", std::to_string(level)}});
    const GameData* data = SelectionState::Data();
    static const std::vector<int> none;
    // Without saved data the index is 0 and nothing is passed, so outside testing every card is
    // locked and card 1 carries the video offer.
    State s =
        StateOf(level, data ? data->LevelIndex : 0, data ? data->Levels : none, SelectionState::ForTesting());
    Show(currentMark, s.current);
    Show(checkMark, s.passed);
    Show(lockMark, s.locked);
    if (buttonScript)
        buttonScript->SetEnabled(s.playable);
    if (buttonPlayNow)
        buttonPlayNow->gameObject()->SetActive(s.playNow);
}

void LevelItem::Refresh() {
    // SetUp takes the sprite by value, so passing the member in and having it moved back is sound.
    SetUp(level, sprite);
}

// Does not look at the card's state: SetUp keeps locked levels from being played by disabling
// buttonScript, and OnLevelUnlocked relies on being able to call this straight away.
void LevelItem::OnPlay() {
    if (!StageController::Instance) {
        engine::Log::Error("LevelItem on '{0}': no stage controller to start level {1}", gameObject()->name(),
                           level);
        return;
    }
    StageController::Instance->ForceStartLevel(level);
    StageController::IsStart = true;
    SoundManager::ButtonClick();
}

void LevelItem::WatchAdsPlayNow() {
    if (!GlobalController::Instance) {
        return;
    }
    // The video may outlast the card, so the callback holds a Ref and does nothing once the card
    // is gone.
    GlobalController::Instance->ShowRewardedVideo(
        [self = engine::Ref<LevelItem>(this)] {
            if (self)
                self->OnLevelUnlocked();
        },
        "UnlockNewLevel");
}

void LevelItem::OnLevelUnlocked() {
    if (GameData* data = SelectionState::Data()) {
        // Progress is stored before the level starts. Without saved data this step is skipped, but
        // the level the player watched the video for still starts.
        data->LevelIndex = level;
        SelectionState::Save();
    }
    OnPlay();
}

} // namespace game
