/*
 * Builds the level grid, opens and closes its panel, and feeds native ads into the cards set
 * between the levels. Show builds the grid only while listLevels is empty, then refreshes the
 * cards and starts the coroutine that scrolls to the current one. Update works independently of
 * that: it walks listNativeAdsObject with nativeLoadedCount, which is both the number of ad cards
 * handled and the index of the next. ClearGrid resets the lists and that counter together, so they
 * stay in step.
 */
#include "game/selection/LevelSelectorUI.h"

#include "engine/co/Wait.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include "game/ads/NativeAdsObject.h"
#include "game/ads/NetworkAdsController.h"
#include "game/core/GlobalController.h"
#include "game/selection/LevelItem.h"
#include "game/selection/LevelsAvatar.h"
#include "game/selection/NativeCard.h"
#include "game/selection/PanelMotion.h"
#include "game/selection/SelectionState.h"
#include "game/selection/SelectorCard.h"
#include "game/stage/GameUIController.h"
#include "game/stage/LevelController.h"
#include "game/stage/StageController.h"
#include "game/widgets/BackStack.h"
#include "game/widgets/UIButton.h"

#include <algorithm>

namespace game {

void LevelSelectorUI::Reflect(engine::FieldVisitor& v) {
    v.Field("canvasGroup", canvasGroup);
    v.Field("content", content);
    v.Field("grid", grid);
    v.Field("levelAvatars", levelAvatars);
    v.Field("levelItemTemplate", levelItemTemplate);
    v.Field("nativeAdsObjectTemplate", nativeAdsObjectTemplate);
    v.Field("scroll", scroll);
    v.Field("numColumns", numColumns);
    v.Field("nativeAppearanceRate", nativeAppearanceRate);
    v.Field("levelPicker", levelPicker);
    v.Method("Show", [this] { Show(); });
    v.Method("Hide", [this] { Hide(); });
    v.Method("Close", [this] { Close(); });
}

// Rate 3 puts ads after indexes 0, 3 and 6, that is after levels 1, 4 and 7; rate 1 puts one after
// every level. Rate 0 is handled apart because the modulo would divide by zero, and leaves a
// single ad after level 1.
bool LevelSelectorUI::NativeCardAfter(int index, int rate) {
    return rate == 0 ? index == 0 : index % rate == 0;
}

// Removes every child of the grid, not just the cards listed here, so anything that must survive a
// rebuild has to live outside it.
void LevelSelectorUI::ClearGrid() {
    listLevels.clear();
    listNativeAdsObject.clear();
    nativeAdsObject = {};
    nativeLoadedCount = 0;
    engine::Transform* parent = grid->transform();
    // Goes from the last child to the first, so the remaining indexes stay valid even if a removal
    // shifts the later children.
    for (int i = parent->childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        child->SetActive(false); // out of the layout now; freed at the end of the frame
        engine::Object::Destroy(child);
    }
}

void LevelSelectorUI::SetUp() {
    if (!grid || !levelItemTemplate || !nativeAdsObjectTemplate) {
        engine::Log::Error("LevelSelectorUI on '{0}': fields 'grid', 'levelItemTemplate' and "
                           "'nativeAdsObjectTemplate' must be set",
                           gameObject()->name());
        return;
    }
    NetworkAdsController* network = NetworkAdsController::Instance();
    if (network)
        network->RequestNativeAdForLevelSelector();
    ClearGrid();
    // Without a stage controller the limit is 0 and no cards are made. listLevels then stays
    // empty, so the next Show tries to build the grid again.
    const int limit = StageController::Instance ? StageController::Instance->LevelLimit : 0;
    if (static_cast<int>(levelAvatars.size()) < limit) {
        engine::Log::Error("LevelSelectorUI on '{0}': field 'levelAvatars' has {1} pictures for {2} levels",
                           gameObject()->name(), levelAvatars.size(), limit);
    }
    engine::Transform* parent = grid->transform();
    for (int i = 0; i < limit; ++i) {
        const std::string number = std::to_string(i + 1);
        LevelItem* card =
            AddSelectorCard(*levelItemTemplate, parent, "LevelCard" + number, "UnlockLevel" + number, scroll);
        const size_t at = static_cast<size_t>(i);
        // The index is 0-based and the level 1-based. A level with no picture still gets its card,
        // with an empty sprite.
        card->SetUp(i + 1, at < levelAvatars.size() && levelAvatars[at] ? levelAvatars[at]->sprite
                                                                        : engine::Asset<engine::Sprite>());
        listLevels.emplace_back(card);
        if (NativeCardAfter(i, nativeAppearanceRate)) {
            NativeAdsObject* ad = NativeCard::Add(*nativeAdsObjectTemplate, parent,
                                                  &NetworkAdsController::nativeAdForLevelSelector,
                                                  &NetworkAdsController::ParseNativeAdToLevelSelector);
            // Overwritten on each pass, so it ends up holding the last ad card; the list keeps
            // them all in grid order.
            nativeAdsObject = ad;
            listNativeAdsObject.emplace_back(ad);
        }
    }
}

void LevelSelectorUI::Show() {
    gameObject()->SetActive(true);
    if (listLevels.empty()) {
        SetUp();
    }
    PanelMotion::Show(canvasGroup, content);
    if (levelPicker)
        levelPicker->SetActive(SelectionState::ForTesting());
    // Registered under this panel as the owner, the same key that Hide uses to remove the entry.
    // The Ref keeps a late back press from reaching a destroyed panel.
    BackStack::Push(this, [self = engine::Ref<LevelSelectorUI>(this)] {
        if (self)
            self->Close();
    });
    // Needed when the grid was kept from an earlier Show: progress may have changed since its
    // cards were set up.
    Refresh();
    StartCoroutine(CoScrollToCurrent());
}

// The current level's card is brought to the middle of the view (vertically: the grid scrolls up
// and down only), within the ends of the list.
engine::Co LevelSelectorUI::CoScrollToCurrent() {
    co_await engine::NextFrame();
    LevelController* levels = LevelController::Instance();
    // Levels count from 1 and the list from 0. An unset level 0 becomes -1 and is turned away by
    // the range test below, as is a level beyond the grid.
    const int index = (levels ? levels->GetCurrentLevel() : GlobalController::CurrentLevelIndex) - 1;
    if (!scroll || !scroll->content || index < 0 || index >= static_cast<int>(listLevels.size()) ||
        !listLevels[static_cast<size_t>(index)]) {
        co_return;
    }
    // The positions and sizes read below come from the layout, so it is brought up to date first;
    // otherwise newly added cards could still report old values.
    engine::Canvas::ForceUpdateCanvases();
    auto* card = dynamic_cast<engine::RectTransform*>(listLevels[static_cast<size_t>(index)]->transform());
    engine::RectTransform* list = scroll->content;
    // Without a separate viewport the scroll view's own rectangle serves as the visible area.
    engine::RectTransform* view =
        scroll->viewport ? scroll->viewport.get() : dynamic_cast<engine::RectTransform*>(scroll->transform());
    if (!card || !view) {
        co_return;
    }
    const glm::vec3 snap = scroll->GetSnapToPositionToBringChildIntoView(*card);
    // The furthest the list can scroll: a list 1000 high in a view of 600 gives 400, so a snap of
    // 550 stops at 400 and one of -30 at 0. A list shorter than the view gives 0 through the max,
    // which also keeps the clamp's upper bound from falling below its lower one.
    const float range = std::max(0.0f, list->size().y - view->size().y);
    const glm::vec3 now = list->localPosition();
    // A scroll left over from a quick close and reopen would otherwise move the list at the same
    // time as the new one.
    engine::Tweens::Kill(list);
    engine::Tweens::LocalMove(list, {now.x, std::clamp(snap.y, 0.0f, range), 0.0f}, kScrollSeconds);
}

void LevelSelectorUI::Refresh() {
    for (auto& card : listLevels) {
        if (card)
            card->Refresh();
    }
}

void LevelSelectorUI::Hide() {
    // Takes the back entry away as soon as hiding starts, so a back press during the closing
    // motion does not close the panel twice.
    BackStack::Remove(this);
    PanelMotion::Hide(*gameObject(), canvasGroup);
}

void LevelSelectorUI::Close() {
    // The way in from a level (the stage's GetBackToLevelSelector) removed that level.
    const bool fromLevel = GlobalController::CurrentStage == StageScreen::LevelSelector;
    // The stage was read above, before anything is hidden, so whatever hiding does to CurrentStage
    // cannot change the choice below. Without a game screen the panel hides itself.
    if (GameUIController::Instance) {
        GameUIController::Instance->HideLevelSelector();
    } else {
        Hide();
    }
    if (fromLevel && StageController::Instance) {
        StageController::Instance->StartGame();
    }
}

// Handles at most one ad card per frame, and none until an ad is present. Once the counter reaches
// the size of the list, the first test ends the work until ClearGrid resets it.
void LevelSelectorUI::Update() {
    NetworkAdsController* network = NetworkAdsController::Instance();
    if (!network || nativeLoadedCount >= static_cast<int>(listNativeAdsObject.size()) ||
        !network->nativeAdForLevelSelector) {
        return;
    }
    NativeCard::Fill(listNativeAdsObject[static_cast<size_t>(nativeLoadedCount)],
                     network->nativeAdForLevelSelector, &NetworkAdsController::ParseNativeAdToLevelSelector);
    // Goes up after every Fill call, so each ad card gets one call from here per build of the
    // grid.
    ++nativeLoadedCount;
}

} // namespace game
