#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class UIButton;

// One card of the special-level selector. A special level becomes available at a main level index
// (levelUnlock) and is first played through a rewarded video ("UnlockSpecialLevel"); once played
// (GameData.ListLevelSpecialPlayed holds its 0-based index) its card plays it directly. Before
// the milestone the card reads "Unlock at level N". With ForTesting every card is playable.
class LevelSpecialItem : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> currentMark; // only hidden here (testing)
    engine::Ref<engine::GameObject> checkMark;
    engine::Ref<UIButton> buttonScript;
    engine::Ref<UIButton> buttonPlayNow;
    int level = 0; // 1-based
    engine::Ref<engine::GameObject> lockMark;
    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::Text> txtLevel; // not written by the card
    engine::Ref<engine::Text> txtAlert; // the milestone
    engine::Asset<engine::Sprite> sprite;
    int levelUnlock = 0;

    void SetUp(int level, engine::Asset<engine::Sprite> sprite, int levelUnlock);
    void Refresh();
    void OnPlay();
    void WatchAdsPlayNow();
    void OnLevelUnlocked();

    struct State {
        bool played = false, playNow = false, alert = false;
    };
    static State StateOf(int level, int levelUnlock, int levelIndex, const std::vector<int>& played);

    void Reflect(engine::FieldVisitor& v) override;
};

} // namespace game
