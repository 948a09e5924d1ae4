/*
 * Stateless helpers for switching objects on and off, plane angles and directions, launch
 * impulses, line crossings and counting files. The angle between vectors is built on
 * GetAngleBetweenPos, and the 3D segment test on LineLineIntersection. Degenerate input such as
 * coincident points or parallel lines gets a zero or false result instead of NaN.
 */
#include "game/utility/Utility.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

#include "game/core/Constants.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <filesystem>
#include <system_error>

namespace game {

// Empty references in the list are skipped.
void Utility::SetActiveAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (engine::GameObject* o : objects) {
        if (o) {
            o->SetActive(active);
        }
    }
}

// Degrees from +y, counter-clockwise positive, for the direction from pos1 to pos2. atan covers
// only half a turn, so downward directions add 180 and results lie between -90 and 270: (1, 0)
// gives -90, (-1, 0) gives 90 and (1, -1) gives 45 + 180 = 225.
float Utility::GetAngleBetweenPos(glm::vec2 pos1, glm::vec2 pos2) {
    const float dx = pos2.x - pos1.x;
    const float dy = pos2.y - pos1.y;
    if (dx == 0.0f && dy == 0.0f)
        return 0.0f; // no direction: 0/0 would give NaN
    const float a = -kRadToDeg * std::atan(dx / dy);
    return dy >= 0.0f ? a : a + 180.0f;
}

float Utility::GetAngleOfVelocity(glm::vec2 v) {
    if (v.y == 0.0f)
        return v.x > 0.0f ? 0.0f : 180.0f;
    const float a = -kRadToDeg * std::atan(v.x / v.y);
    return v.y > 0.0f ? a : a + 180.0f;
}

float Utility::GetAngleBetweenVectors(glm::vec2 v1, glm::vec2 v2) {
    const float d = std::abs(GetAngleBetweenPos({0, 0}, v1) - GetAngleBetweenPos({0, 0}, v2));
    // The two headings can differ by more than half a turn, so the larger way round is folded
    // back: (1, 0) and (1, -1) give |-90 - 225| = 315, hence 45.
    return d > 180.0f ? 360.0f - d : d;
}

glm::vec2 Utility::GetForceVector(glm::vec2 origin, glm::vec2 des) {
    const glm::vec2 d = des - origin;
    const float length = glm::length(d);
    // Points closer than EPSILON have no usable direction, and dividing by their distance could
    // blow up.
    return length > Constants::EPSILON ? d / length : glm::vec2(0.0f);
}

glm::vec2 Utility::GetForceVector(const engine::GameObject* origin, const engine::GameObject* des) {
    if (!origin || !des)
        return glm::vec2(0.0f);
    const glm::vec3 a = origin->transform()->position();
    const glm::vec3 b = des->transform()->position();
    return GetForceVector(glm::vec2(a), glm::vec2(b));
}

// Mass times the launch velocity that carries a body from start to target under gravity alone,
// leaving at initialAngle degrees above the horizontal. With gravity 10, distance 10, equal
// heights and 45 degrees, the speed is 10.
glm::vec3 Utility::GetPhysicsForceToTarget(float mass, const glm::vec3& startPos, const glm::vec3& targetPos,
                                           float initialAngle) {
    const float theta = initialAngle * kDegToRad;
    const float g = glm::length(engine::Physics2D::gravity());
    const float dx = targetPos.x - startPos.x;
    const float dz = targetPos.z - startPos.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    const float h = startPos.y - targetPos.y;
    // The height of the aiming line above the target at distance d. Gravity can only pull the path
    // below that line, so without a positive value no speed reaches the target.
    const float rise = d * std::tan(theta) + h;
    if (dx == 0.0f || !(rise > 0.0f))
        return glm::vec3(0.0f);
    const float v = (1.0f / std::cos(theta)) * std::sqrt(0.5f * g * d * d / rise);
    if (!std::isfinite(v))
        return glm::vec3(0.0f);
    const float side = dx > 0.0f ? 1.0f : -1.0f;
    return mass * glm::vec3(side * v * std::cos(theta), v * std::sin(theta), 0.0f);
}

// Treats both lines as endless. The first test checks that they share a plane, the second that
// they are not parallel; the vectors are not normalised, so their lengths weigh in both limits.
bool Utility::LineLineIntersection(glm::vec3& intersection, const glm::vec3& linePoint1,
                                   const glm::vec3& lineVec1, const glm::vec3& linePoint2,
                                   const glm::vec3& lineVec2) {
    const glm::vec3 r = linePoint2 - linePoint1;
    const glm::vec3 c = glm::cross(lineVec1, lineVec2);
    const float planar = glm::dot(r, c);
    const float crossSquared = glm::dot(c, c);
    if (std::abs(planar) < 0.0001f && crossSquared > 0.0001f) {
        // How far along lineVec1 the crossing lies, in multiples of that vector.
        const float s = glm::dot(glm::cross(r, lineVec2), c) / crossSquared;
        intersection = linePoint1 + lineVec1 * s;
        return true;
    }
    intersection = glm::vec3(0.0f);
    return false;
}

bool Utility::AreLinesIntersecting(glm::vec3& intersection, const glm::vec3& a1, const glm::vec3& a2,
                                   const glm::vec3& b1, const glm::vec3& b2) {
    if (!LineLineIntersection(intersection, a1, a2 - a1, b1, b2 - b1))
        return false;
    auto squared = [](const glm::vec3& v) { return glm::dot(v, v); };
    const float a = squared(a2 - a1);
    const float b = squared(b2 - b1);
    const glm::vec3& i = intersection;
    // The point is already on both lines, so it is within a segment exactly when neither end is
    // farther away than the segment's length. When this fails, `intersection` still holds the
    // crossing of the endless lines.
    return squared(i - a1) <= a && squared(i - a2) <= a && squared(i - b1) <= b && squared(i - b2) <= b;
}

bool Utility::AreLinesIntersecting(glm::vec2 l1_p1, glm::vec2 l1_p2, glm::vec2 l2_p1, glm::vec2 l2_p2,
                                   bool shouldIncludeEndPoints) {
    const float d = (l1_p2.x - l1_p1.x) * (l2_p2.y - l2_p1.y) - (l1_p2.y - l1_p1.y) * (l2_p2.x - l2_p1.x);
    // Parallel segments return false, even when they overlap on one line.
    if (d == 0.0f)
        return false;
    // ua and ub are the fractions along the first and second segment where their lines cross. For
    // (0,0)-(4,0) and (1,-1)-(1,1), d is 8, ua 0.25 and ub 0.5.
    const float ua =
        ((l2_p2.x - l2_p1.x) * (l1_p1.y - l2_p1.y) - (l2_p2.y - l2_p1.y) * (l1_p1.x - l2_p1.x)) / d;
    const float ub =
        ((l1_p2.x - l1_p1.x) * (l1_p1.y - l2_p1.y) - (l1_p2.y - l1_p1.y) * (l1_p1.x - l2_p1.x)) / d;
    constexpr float e = Constants::EPSILON;
    if (shouldIncludeEndPoints)
        return ua >= e && ua <= 1.0f - e && ub >= e && ub <= 1.0f - e;
    return ua > e && ua < 1.0f - e && ub > e && ub < 1.0f - e;
}

int Utility::DirCount(const std::string& directory, const std::string& fileExtension) {
    std::error_code error;
    std::filesystem::directory_iterator it(directory, error);
    if (error) {
        engine::Log::Error("DirCount: cannot read directory '{0}': {1}", directory, error.message());
        return 0;
    }
    int count = 0;
    for (const auto& entry : it) {
        // Subdirectories are not entered, and an entry whose type cannot be read is passed over.
        if (!entry.is_regular_file(error))
            continue;
        const std::string extension = entry.path().extension().string();
        // A substring match: "htm" counts both .htm and .html files.
        if (extension.find(fileExtension) != std::string::npos)
            ++count;
    }
    return count;
}

} // namespace game
