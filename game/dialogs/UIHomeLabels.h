#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

// The home screen's level number ("Level N", "关卡 N": the level its Play button starts) and
// coin balance, kept up to date every frame they can be seen.
class UIHomeLabels : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Text> txtCoin;

    // The level Play starts: a level being replayed, else the current one.
    static int LevelToPlay();

    void Reflect(engine::FieldVisitor& v) override;
    void LateUpdate() override;

private:
    int shownLevel_ = 0;
};

} // namespace game
