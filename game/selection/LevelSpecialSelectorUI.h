#pragma once

#include "engine/co/Co.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"

#include "game/stage/LevelSelectorPanelBase.h"

#include <vector>

namespace engine {
class CanvasGroup;
class ScrollRect;
} // namespace engine

namespace game {

class LevelSpecialItem;
class NativeAdsObject;

// The special-level selector: a card per special level (1 to the stage controller's
// SpecialLevelLimit; special level k is available from main level index 3 k) with native ad cards
// mixed in like the level selector's. Built on its first Show in a scene and kept; each Show
// refreshes the cards. Its back button returns to the main levels (GetBackToGameScene).
class LevelSpecialSelectorUI : public LevelSelectorPanelBase {
public:
    static constexpr int kLevelsPerMilestone = 3;
    static constexpr float kScrollSeconds = 0.4f;

    // Scene data.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> grid;
    std::vector<engine::Asset<engine::Sprite>> levelAvatars; // special level n at index n - 1
    engine::Ref<LevelSpecialItem> levelItemTemplate;
    engine::Ref<NativeAdsObject> nativeAdsObjectTemplate;
    engine::Ref<engine::ScrollRect> scroll;
    int numColumns = 3;
    int nativeAppearanceRate = 1;

    // Run state.
    std::vector<engine::Ref<LevelSpecialItem>> listLevels;
    std::vector<engine::Ref<NativeAdsObject>> listNativeAdsObject;
    engine::Ref<NativeAdsObject> nativeAdsObject;
    int countLevelUnlock = 0;

    void SetUp();
    void Show() override;
    void Refresh();
    void Hide() override;
    // The back button: the panel fades out and the main level starts again.
    void GetBackToGameScene();

    // The vertical scroll position (1 the top) for main level index L with C columns, a native
    // card every R levels, M main levels and N native cards.
    static float ScrollTarget(int levelIndex, int columns, int rate, int mainLevels, int nativeCards);

    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Co CoScrollPosition();
};

} // namespace game
