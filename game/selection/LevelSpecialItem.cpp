/*
 * Turns a special level's number, its unlock milestone and the saved progress into the look of a
 * card, and starts the level from it. SetUp keeps its arguments in the fields, so Refresh can run
 * it again with the same values once the progress has changed. The rewarded video route ends in
 * the same OnPlay that starts a level directly.
 */
#include "game/selection/LevelSpecialItem.h"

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
void Show(engine::GameObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}
} // namespace

void LevelSpecialItem::Reflect(engine::FieldVisitor& v) {
    v.Field("currentMark", currentMark);
    v.Field("checkMark", checkMark);
    v.Field("buttonScript", buttonScript);
    v.Field("buttonPlayNow", buttonPlayNow);
    v.Field("level", level);
    v.Field("lockMark", lockMark);
    v.Field("avatar", avatar);
    v.Field("txtLevel", txtLevel);
    v.Field("txtAlert", txtAlert);
    v.Field("sprite", sprite);
    v.Field("levelUnlock", levelUnlock);
    v.Method("OnPlay", [this] { OnPlay(); });
    v.Method("WatchAdsPlayNow", [this] { WatchAdsPlayNow(); });
}

LevelSpecialItem::State LevelSpecialItem::StateOf(int level, int levelUnlock, int levelIndex,
                                                  const std::vector<int>& played) {
    State s;
    // The list holds 0-based indices while level is 1-based, so level 4 counts as played when the
    // list contains 3.
    s.played = std::find(played.begin(), played.end(), level - 1) != played.end();
    // With levelUnlock 6, an unplayed level gives alert at index 5 and playNow from index 6 on.
    // The alert does not look at played, so both can be set together.
    s.playNow = !s.played && levelIndex >= levelUnlock;
    s.alert = levelIndex < levelUnlock;
    return s;
}

void LevelSpecialItem::SetUp(int newLevel, engine::Asset<engine::Sprite> newSprite, int newLevelUnlock) {
    level = newLevel;
    sprite = std::move(newSprite);
    levelUnlock = newLevelUnlock;
    if (avatar)
        avatar->sprite = sprite;
    if (txtAlert)
        txtAlert->SetKey(TextKeys::kSpecialUnlockAt, {{"n", std::to_string(levelUnlock)}});
    engine::GameObject* playNow = buttonPlayNow ? buttonPlayNow->gameObject() : nullptr;
    engine::GameObject* alert = txtAlert ? txtAlert->gameObject() : nullptr;
    // Testing returns before any progress is read, so the card looks the same whatever has been
    // played.
    if (SelectionState::ForTesting()) {
        Show(lockMark, false);
        Show(currentMark, false);
        Show(checkMark, true);
        if (buttonScript)
            buttonScript->SetEnabled(true);
        Show(playNow, false);
        Show(alert, false);
        return;
    }
    const GameData* data = SelectionState::Data();
    // Stands in for the played list when there is no progress data. The index is then 0, so a card
    // with a positive milestone shows its lock and its alert.
    static const std::vector<int> none;
    State s =
        StateOf(level, levelUnlock, data ? data->LevelIndex : 0, data ? data->ListLevelSpecialPlayed : none);
    Show(checkMark, s.played);
    Show(lockMark, !s.played);
    Show(playNow, s.playNow);
    Show(alert, s.alert);
    // The main button works only after the level has been played; until then the play-now button
    // is the way in.
    if (buttonScript)
        buttonScript->SetEnabled(s.played);
}

void LevelSpecialItem::Refresh() {
    // The sprite is copied into a by-value parameter, so SetUp can move it back into the same
    // field without losing it.
    SetUp(level, sprite, levelUnlock);
}

void LevelSpecialItem::OnPlay() {
    if (!StageController::Instance) {
        engine::Log::Error("LevelSpecialItem on '{0}': no stage controller to start special level {1}",
                           gameObject()->name(), level);
        return;
    }
    StageController::Instance->ForceStartLevelSpecial(level);
    StageController::IsStart = true;
    SoundManager::ButtonClick();
}

void LevelSpecialItem::WatchAdsPlayNow() {
    if (!GlobalController::Instance) {
        return;
    }
    // The callback may run long after this call, so it holds a Ref and tests it instead of relying
    // on this.
    GlobalController::Instance->ShowRewardedVideo(
        [self = engine::Ref<LevelSpecialItem>(this)] {
            if (self)
                self->OnLevelUnlocked();
        },
        "UnlockSpecialLevel");
}

void LevelSpecialItem::OnLevelUnlocked() {
    OnPlay();
}

} // namespace game
