#pragma once

#include "engine/core/EnumInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// Stateless functions shared by level pieces: headings in the 2D plane, directions, a ballistic
// launch force, line and segment intersections, enumeration functions and file counting.
//
// A heading is the counter-clockwise turn in degrees about the viewing axis that brings +y onto a
// direction: up 0, left +90, right -90, down 180.
//
// The enumeration functions work on enums that provide `EnumNames(E)` (found by argument-dependent
// lookup), the list of every declared enumerator.
class Utility {
public:
    static constexpr float kDegToRad = 0.017453292f;
    static constexpr float kRadToDeg = 57.29578f;

    // Switches every object of the list that still exists on or off, in list order.
    static void SetActiveAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active);

    // Heading of pos2 seen from pos1, in (-90, 270]; straight right and left give -90 and +90.
    static float GetAngleBetweenPos(glm::vec2 pos1, glm::vec2 pos2);
    // Heading of a velocity; a purely horizontal velocity gives 0 (towards +x) or 180.
    static float GetAngleOfVelocity(glm::vec2 v);
    // Unsigned angle between the two vectors' headings, 0..180.
    static float GetAngleBetweenVectors(glm::vec2 v1, glm::vec2 v2);
    // Unit vector from origin to des; (0, 0) when they are closer than 0.00001.
    static glm::vec2 GetForceVector(glm::vec2 origin, glm::vec2 des);
    // The same between the world positions (x, y) of two objects; (0, 0) when either is missing.
    static glm::vec2 GetForceVector(const engine::GameObject* origin, const engine::GameObject* des);
    // The force (mass x launch velocity) that carries a body from startPos to targetPos on a
    // ballistic arc under the 2D physics gravity, launched initialAngle degrees above the
    // horizontal towards the target's side in x. (0, 0, 0) when the target cannot be reached at
    // that angle or lies at the same x (no side to launch towards).
    static glm::vec3 GetPhysicsForceToTarget(float mass, const glm::vec3& startPos,
                                             const glm::vec3& targetPos, float initialAngle);

    // Where two infinite 3D lines (point and direction) meet; false with (0, 0, 0) when they are
    // not in one plane or run parallel.
    static bool LineLineIntersection(glm::vec3& intersection, const glm::vec3& linePoint1,
                                     const glm::vec3& lineVec1, const glm::vec3& linePoint2,
                                     const glm::vec3& lineVec2);
    // Whether two 3D segments meet. `intersection` is the lines' meeting point even when it lies
    // outside the segments, (0, 0, 0) when the lines do not meet.
    static bool AreLinesIntersecting(glm::vec3& intersection, const glm::vec3& a1, const glm::vec3& a2,
                                     const glm::vec3& b1, const glm::vec3& b2);
    // Whether two 2D segments cross. Crossings within 0.00001 (in segment parameter) of an end
    // never count; shouldIncludeEndPoints decides only whether a crossing exactly at that margin
    // does. Parallel or degenerate segments never cross.
    static bool AreLinesIntersecting(glm::vec2 l1_p1, glm::vec2 l1_p2, glm::vec2 l2_p1, glm::vec2 l2_p2,
                                     bool shouldIncludeEndPoints = true);

    template <class T>
    requires std::is_enum_v<T>
    static int GetEnumLength() { return static_cast<int>(EnumNames(T{}).values.size()); }

    // An enumerator drawn uniformly from those at sorted positions [from, to) of T's enumerators
    // (sorted by value as unsigned numbers; to = -1 means up to the last). With exceptValues, draws
    // repeat until one is not listed. The range is clamped to the enumerators; when every value of
    // it is excepted, the error is logged and the excepted draw is returned rather than looping
    // for ever.
    template <class T>
    requires std::is_enum_v<T>
    static T GetRandomEnum(int from = 0, int to = -1,
                           const std::optional<std::vector<T>>& exceptValues = std::nullopt);

    // Plain files directly inside a directory whose extension (with its dot) contains
    // fileExtension; an empty fileExtension counts every file. A directory that cannot be read
    // counts 0 and is logged.
    static int DirCount(const std::string& directory, const std::string& fileExtension = "");
};

template <class T>
requires std::is_enum_v<T> T Utility::GetRandomEnum(int from, int to,
                                                    const std::optional<std::vector<T>>& exceptValues) {
    using Raw = std::make_unsigned_t<std::underlying_type_t<T>>;
    std::vector<T> values;
    for (const auto& entry : EnumNames(T{}).values)
        values.push_back(static_cast<T>(entry.second));
    std::sort(values.begin(), values.end(),
              [](T a, T b) { return static_cast<Raw>(a) < static_cast<Raw>(b); });
    const int count = static_cast<int>(values.size());
    if (count == 0)
        return T{};
    const int lower = std::clamp(from, 0, count - 1);
    const int upper = std::clamp(to == -1 ? count : to, lower + 1, count);
    auto draw = [&] { return values[static_cast<size_t>(engine::Random::Range(lower, upper))]; };
    T value = draw();
    if (!exceptValues)
        return value;
    const auto excepted = [&](T v) {
        return std::find(exceptValues->begin(), exceptValues->end(), v) != exceptValues->end();
    };
    if (std::all_of(values.begin() + lower, values.begin() + upper, excepted)) {
        engine::Log::Error("GetRandomEnum: every value from {0} to {1} is excepted", lower, upper);
        return value;
    }
    do {
        value = draw();
    } while (excepted(value));
    return value;
}

} // namespace game
