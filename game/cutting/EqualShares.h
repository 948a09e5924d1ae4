#pragma once

#include "engine/core/GameObject.h"

#include "game/stage/TypePlayBase.h"

#include <string>
#include <vector>

namespace game {

// Judges a cake, a bar or a pizza cut into shares: once the live objects tagged `shareTag`
// number `shares` (a cut piece keeps its tag), their areas are compared (their 2D colliders, world
// units). When the smallest is within `tolerance` of the largest (0.2: at most a fifth smaller)
// the shares are fair: this goal is done and `lstEnableFair` switch on; otherwise
// `lstEnableUnfair` switch on (a loss sequence) and the goal can no longer be met. Judged once.
class EqualShares : public TypePlayBase {
public:
    std::string shareTag;
    int shares = 2;
    float tolerance = 0.2f;
    std::vector<engine::Ref<engine::GameObject>> lstEnableFair;
    std::vector<engine::Ref<engine::GameObject>> lstEnableUnfair;
    bool isJudged = false;

    void Reflect(engine::FieldVisitor& v) override;
    void LateUpdate() override;

    // The area an object's enabled 2D colliders cover, in world units (scale included).
    static float Area(const engine::GameObject& object);

private:
    void Judge(const std::vector<engine::GameObject*>& pieces);
};

} // namespace game
