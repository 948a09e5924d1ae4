/*
 * Builds a grid of special level cards with native ad cards between them, and shows, refreshes and
 * hides it. Show builds the grid through SetUp while listLevels is empty and otherwise reuses it,
 * then fades the panel in, registers the back action, refreshes the cards and starts a coroutine
 * that scrolls by the main level index. Hide and GetBackToGameScene both take the back action off
 * the stack; the second also starts the game again and asks for the banner.
 */
#include "game/selection/LevelSpecialSelectorUI.h"

#include "engine/co/Wait.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include "game/ads/NativeAdsObject.h"
#include "game/ads/NetworkAdsController.h"
#include "game/core/GlobalController.h"
#include "game/core/TextKeys.h"
#include "game/selection/LevelSelectorUI.h"
#include "game/selection/LevelSpecialItem.h"
#include "game/selection/NativeCard.h"
#include "game/selection/PanelMotion.h"
#include "game/selection/SelectionState.h"
#include "game/selection/SelectorCard.h"
#include "game/stage/StageController.h"
#include "game/widgets/BackStack.h"
#include "game/widgets/UIButton.h"

#include <algorithm>

namespace game {

void LevelSpecialSelectorUI::Reflect(engine::FieldVisitor& v) {
    v.Field("canvasGroup", canvasGroup);
    v.Field("content", content);
    v.Field("grid", grid);
    v.Field("levelAvatars", levelAvatars);
    v.Field("levelItemTemplate", levelItemTemplate);
    v.Field("nativeAdsObjectTemplate", nativeAdsObjectTemplate);
    v.Field("scroll", scroll);
    v.Field("numColumns", numColumns);
    v.Field("nativeAppearanceRate", nativeAppearanceRate);
    v.Method("Show", [this] { Show(); });
    v.Method("Hide", [this] { Hide(); });
    v.Method("GetBackToGameScene", [this] { GetBackToGameScene(); });
}

void LevelSpecialSelectorUI::SetUp() {
    // All three are dereferenced below. Returning here leaves listLevels empty on a first build,
    // so the next Show tries again.
    if (!grid || !levelItemTemplate || !nativeAdsObjectTemplate) {
        engine::Log::Error("LevelSpecialSelectorUI on '{0}': fields 'grid', 'levelItemTemplate' and "
                           "'nativeAdsObjectTemplate' must be set",
                           gameObject()->name());
        return;
    }
    countLevelUnlock = 0;
    NetworkAdsController* network = NetworkAdsController::Instance();
    // Requested before the grid is built, because each ad card is filled from the network's slot
    // as it is made.
    if (network)
        network->RequestNativeAdForSpecialLevelSelector();
    listLevels.clear();
    listNativeAdsObject.clear();
    nativeAdsObject = {};
    engine::Transform* parent = grid->transform();
    // Counting down keeps the remaining indices valid if a child leaves the parent during the
    // loop. Each child is switched off first, so it is out of view even if its destruction comes
    // later.
    for (int i = parent->childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        child->SetActive(false);
        engine::Object::Destroy(child);
    }
    const int limit = StageController::Instance ? StageController::Instance->SpecialLevelLimit : 0;
    // Too few pictures are only reported; the loop below gives the remaining cards an empty
    // sprite.
    if (static_cast<int>(levelAvatars.size()) < limit) {
        engine::Log::Error(
            "LevelSpecialSelectorUI on '{0}': field 'levelAvatars' has {1} pictures for {2} levels",
            gameObject()->name(), levelAvatars.size(), limit);
    }
    for (int i = 0; i < limit; ++i) {
        // Raised before it is used, so cards 1, 2 and 3 get the milestones 3, 6 and 9.
        countLevelUnlock += kLevelsPerMilestone;
        const std::string number = std::to_string(i + 1);
        LevelSpecialItem* card = AddSelectorCard(*levelItemTemplate, parent, "SpecialCard" + number,
                                                 "UnlockSpecial" + number, scroll);
        // The cards are told apart by their number; the card itself never writes its label.
        if (card->txtLevel)
            card->txtLevel->SetKey(TextKeys::kSpecialCard, {{"n", number}});
        const size_t at = static_cast<size_t>(i);
        card->SetUp(i + 1, at < levelAvatars.size() ? levelAvatars[at] : engine::Asset<engine::Sprite>(),
                    countLevelUnlock);
        listLevels.emplace_back(card);
        // Decided after the level card is added, so an ad card follows it in the grid.
        // nativeAdsObject ends up as the last ad card made.
        if (LevelSelectorUI::NativeCardAfter(i, nativeAppearanceRate)) {
            NativeAdsObject* ad = NativeCard::Add(*nativeAdsObjectTemplate, parent,
                                                  &NetworkAdsController::nativeAdForSpecialLevelSelector,
                                                  &NetworkAdsController::ParseNativeAdToSpecialLevelSelector);
            nativeAdsObject = ad;
            listNativeAdsObject.emplace_back(ad);
        }
    }
}

void LevelSpecialSelectorUI::Show() {
    gameObject()->SetActive(true);
    // With a limit of 0 the list stays empty, so SetUp runs again on the next Show.
    if (listLevels.empty()) {
        SetUp();
    }
    PanelMotion::Show(canvasGroup, content);
    BackStack::Push(this, [self = engine::Ref<LevelSpecialSelectorUI>(this)] {
        if (self)
            self->GetBackToGameScene();
    });
    // Kept cards still show the progress of the previous visit until this runs; right after SetUp
    // it only repeats the same result.
    Refresh();
    StartCoroutine(CoScrollPosition());
    // GetBackToGameScene leaves the scale at zero, so without this line a reopened panel would
    // stay invisible.
    transform()->SetLocalScale(glm::vec3(1.0f));
}

float LevelSpecialSelectorUI::ScrollTarget(int levelIndex, int columns, int rate, int mainLevels,
                                           int nativeCards) {
    // A zero divisor gives 0: rate 0 counts no ad cards ahead of the level, and zero columns give
    // row 0.
    auto div = [](int a, int b) { return b == 0 ? 0 : a / b; };
    // For index 10, rate 5 and 3 columns, 2 ad cards come first, so the row is (2 + 10) / 3 = 4.
    // With 50 levels and 10 ad cards there are 20 rows, and the result is 1 - 4 / 20 = 0.8.
    const int row = div(div(levelIndex, rate) + levelIndex, columns);
    const float rows =
        columns == 0 ? 0.0f : static_cast<float>(mainLevels + nativeCards) / static_cast<float>(columns);
    return rows == 0.0f ? 1.0f : 1.0f - static_cast<float>(row) / rows;
}

engine::Co LevelSpecialSelectorUI::CoScrollPosition() {
    // Leaves a frame between building the cards and reading the scroll position.
    co_await engine::NextFrame();
    if (!scroll) {
        co_return;
    }
    const GameData* data = SelectionState::Data();
    const int mainLevels = StageController::Instance ? StageController::Instance->LevelLimit : 0;
    // The raw target can leave the 0 to 1 range. Index 30 with 3 columns, rate 1, 30 levels and 10
    // ad cards gives row 20 of about 13.3 rows, so -0.5, which becomes 0, the bottom.
    const float target =
        std::clamp(ScrollTarget(data ? data->LevelIndex : 0, numColumns, nativeAppearanceRate, mainLevels,
                                static_cast<int>(listNativeAdsObject.size())),
                   0.0f, 1.0f);
    engine::ScrollRect* view = scroll;
    engine::Tweens::Value(view->verticalNormalizedPosition(), target, kScrollSeconds, [view](float y) {
        view->SetVerticalNormalizedPosition(y);
    }).SetTarget(view);
}

void LevelSpecialSelectorUI::Refresh() {
    for (auto& card : listLevels) {
        if (card)
            card->Refresh();
    }
}

void LevelSpecialSelectorUI::Hide() {
    BackStack::Remove(this);
    // Unlike GetBackToGameScene, this ends with the game object inactive.
    PanelMotion::Hide(*gameObject(), canvasGroup);
}

void LevelSpecialSelectorUI::GetBackToGameScene() {
    BackStack::Remove(this);
    // The object stays active on this way out: the group stops taking input and the scale below
    // goes to zero, and Show undoes both.
    if (canvasGroup) {
        PanelMotion::Fade(canvasGroup, 0, PanelMotion::kFadeOutSeconds);
        canvasGroup->blocksRaycasts = false;
        canvasGroup->interactable = false;
    }
    if (StageController::Instance)
        StageController::Instance->StartGame();
    transform()->SetLocalScale(glm::vec3(0.0f));
    // The rectangle shown with the selector gives the band back to the banner, as on any other way out.
    if (GlobalController::Instance)
        GlobalController::Instance->ShowBanner();
}

} // namespace game
