/*
 * Waits until enough tagged pieces exist, then compares their areas and settles the goal.
 * LateUpdate counts the tagged objects and hands them to Judge, which measures each through Area
 * and the collider outlines. isJudged ends the counting after the first verdict, fair or not.
 */
#include "game/cutting/EqualShares.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

#include "game/cutting/ColliderPathCreator.h"
#include "game/mechanics/TypePlay.h"
#include "game/stage/GamePlayController.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Shoelace formula; the sign of the winding is dropped.
float PathArea(const std::vector<glm::vec2>& path) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const glm::vec2& a = path[i];
        const glm::vec2& b = path[(i + 1) % path.size()];
        // For the unit square (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1 and 0, so the sum
        // is 2 and the area 1.
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

} // namespace

void EqualShares::Reflect(engine::FieldVisitor& v) {
    v.Field("shareTag", shareTag);
    v.Field("shares", shares);
    v.Field("tolerance", tolerance);
    v.Field("lstEnableFair", lstEnableFair);
    v.Field("lstEnableUnfair", lstEnableUnfair);
    v.Field("isJudged", isJudged);
}

float EqualShares::Area(const engine::GameObject& object) {
    float local = 0.0f;
    for (const engine::Collider2D* collider : object.GetComponents<engine::Collider2D>()) {
        if (!collider->enabled())
            continue;
        for (const auto& path : ColliderPathCreator::GetPolygonPaths(*collider))
            local += PathArea(path);
    }
    glm::vec3 scale = object.transform()->lossyScale();
    // Area scales by the product of both axes, and abs keeps a mirrored object positive: scale
    // (-2, 3) multiplies by 6.
    return local * std::abs(scale.x * scale.y);
}

void EqualShares::LateUpdate() {
    if (isJudged || shares < 2 || !TypePlay::IsLive())
        return;
    std::vector<engine::GameObject*> pieces = engine::GameObject::FindGameObjectsWithTag(shareTag);
    if (static_cast<int>(pieces.size()) >= shares)
        Judge(pieces);
}

void EqualShares::Judge(const std::vector<engine::GameObject*>& pieces) {
    isJudged = true;
    std::vector<float> areas;
    for (const engine::GameObject* piece : pieces)
        areas.push_back(Area(*piece));
    // Both iterators can be dereferenced because LateUpdate passes at least two pieces.
    auto [smallest, largest] = std::minmax_element(areas.begin(), areas.end());
    // At tolerance 0.2, areas 10 and 8.5 differ by 1.5, within the allowed 2, so they are fair; 10
    // and 7 differ by 3 and are not. Without the first test, pieces that all measure 0 would pass
    // as equal.
    bool fair = *largest > 0.0f && (*largest - *smallest) <= tolerance * *largest;
    for (auto& o : fair ? lstEnableFair : lstEnableUnfair)
        if (o)
            o->SetActive(true);
    if (!fair)
        return;
    // Set before CheckWin, so that a check reading it already finds this goal met.
    isDone = true;
    if (GamePlayController::Instance)
        GamePlayController::Instance->CheckWin();
}

} // namespace game
