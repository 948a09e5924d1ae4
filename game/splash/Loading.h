/*
 * Declares a waypoint mover whose settings come in through Reflect and then drive one of two
 * coroutines picked in Start. Other code can watch its progress through speed() and
 * currentWaypoint(), and can hold it in place with isStop, which Follow reads on each pass and
 * Move does not.
 */
#pragma once

#include "engine/co/Co.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EnumInfo.h"
#include "engine/core/GameObject.h"

#include <cstdint>
#include <vector>

namespace game {

class SplashController;

enum class MoveType : std::int32_t { Straight = 0, WayPoint = 1 };
inline const engine::EnumInfo& EnumNames(MoveType) {
    static const engine::EnumInfo info{{{"Straight", 0}, {"WayPoint", 1}}};
    return info;
}

// Down leaves the rotation as it is; the other values select a branch in Loading::Turn.
enum class RotationType : std::int32_t { Right = 0, Left = 1, Up = 2, Down = 3 };
inline const engine::EnumInfo& EnumNames(RotationType) {
    static const engine::EnumInfo info{{{"Right", 0}, {"Left", 1}, {"Up", 2}, {"Down", 3}}};
    return info;
}

// The splash screen's loading animation: an object moving along waypoints.
class Loading : public engine::Behaviour {
public:
    MoveType moveType = MoveType::Straight;
    RotationType rotationType = RotationType::Up;
    bool isStop = false;

    float speed() const { return speed_; }
    int currentWaypoint() const { return currentWaypoint_; }

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;

private:
    engine::Co Move();
    engine::Co Follow();
    void NextWaypoint();
    void Turn(const glm::vec3& toWaypoint);

    // Units per second in Follow, and the turning rate for RotationType::Right; Move passes it to
    // the tween.
    float speed_ = 3;
    engine::Ref<engine::GameObject> moveObject;
    bool isLookAt = false;
    engine::Ref<SplashController> splashController;
    // Follow counts a waypoint as reached at this distance or less.
    float minDistance = 0.01f;
    std::vector<engine::Ref<engine::GameObject>> waypoint;
    int currentWaypoint_ = 0;
    bool isLoop = false;
};

} // namespace game
