#pragma once

#include "engine/co/Co.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include "game/stage/LevelSelectorPanelBase.h"

#include <vector>

namespace engine {
class CanvasGroup;
class ScrollRect;
} // namespace engine

namespace game {

class LevelItem;
class LevelsAvatar;
class NativeAdsObject;

// The level selector: a scrolling grid of one card per main level (1 to the stage controller's
// LevelLimit) with a native ad card after level 1 and after every nativeAppearanceRate levels
// from there. Built on its first Show in a scene and kept; each Show refreshes the cards and
// scrolls the current level into view. New native ads fill the ad cards one per frame, in grid
// order. The game screen opens and hides it; its back button returns to where it was opened.
class LevelSelectorUI : public LevelSelectorPanelBase {
public:
    static constexpr float kScrollSeconds = 0.4f;

    // Scene data.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> content;             // the panel body that pops in
    engine::Ref<engine::GameObject> grid;                // parent of the cards
    std::vector<engine::Ref<LevelsAvatar>> levelAvatars; // level n at index n - 1
    engine::Ref<LevelItem> levelItemTemplate;
    engine::Ref<NativeAdsObject> nativeAdsObjectTemplate;
    engine::Ref<engine::ScrollRect> scroll;
    int numColumns = 3;
    int nativeAppearanceRate = 1;
    // The level-number picker, shown only with ForTesting: it jumps to any level.
    engine::Ref<engine::GameObject> levelPicker;

    // Run state.
    std::vector<engine::Ref<LevelItem>> listLevels;
    std::vector<engine::Ref<NativeAdsObject>> listNativeAdsObject;
    engine::Ref<NativeAdsObject> nativeAdsObject;
    int nativeLoadedCount = 0;

    // Builds the grid (asks for a native ad first).
    void SetUp();
    void Show() override;
    void Refresh();
    void Hide() override;
    // The back button: home when opened from the home screen, otherwise the level starts again.
    void Close();

    // The native ad cards follow these level indexes (0-based): 0, rate, 2 x rate, ...
    static bool NativeCardAfter(int index, int rate);

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;

private:
    engine::Co CoScrollToCurrent();
    void ClearGrid();
};

} // namespace game
