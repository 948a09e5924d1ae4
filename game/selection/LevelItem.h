#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class UIButton;

// One card of the level selector: the level's picture and number, and its state from the saved
// progress. Passed levels show the check mark, the current level (GameData.LevelIndex) the
// current mark, the others the lock; only passed and current levels can be played. The level right
// after the current one, while locked, offers a rewarded video ("UnlockNewLevel") that makes it
// the current level and plays it. With ForTesting every card is passed and playable.
class LevelItem : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> currentMark;
    engine::Ref<engine::GameObject> checkMark;
    engine::Ref<UIButton> buttonScript; // the card's button
    int level = 0;                      // 1-based
    engine::Ref<engine::GameObject> lockMark;
    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::Text> txtLevel;
    engine::Asset<engine::Sprite> sprite;
    engine::Ref<UIButton> buttonPlayNow; // the play-with-a-video button

    void SetUp(int level, engine::Asset<engine::Sprite> sprite);
    void Refresh();
    // Starts the level through the stage controller.
    void OnPlay();
    // Asks for the "UnlockNewLevel" video; the level starts only when it pays (OnLevelUnlocked).
    void WatchAdsPlayNow();
    // The video paid: the card's level becomes the current level (saved) and starts.
    void OnLevelUnlocked();

    // The states SetUp shows, from the level, the saved progress and the test switch.
    struct State {
        bool current = false, passed = false, locked = false, playable = false, playNow = false;
    };
    static State StateOf(int level, int levelIndex, const std::vector<int>& passed, bool forTesting);

    void Reflect(engine::FieldVisitor& v) override;
};

} // namespace game
