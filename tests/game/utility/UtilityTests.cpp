/*
 * Checks the game's geometry, launch force, random enum and file counting helpers. Most tests run
 * a table of inputs against values worked out by hand, with small tolerances for floating point.
 * The random tests seed the shared generator, and the tests of failing input capture the log to
 * see that the problem is reported as well as survived.
 */
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

#include "game/utility/Utility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

// Declared out of value order and with a gap, so that drawing by sorted position differs from
// drawing by declaration or by value.
enum class Fruit { Apple = 2, Pear = 0, Plum = 5, Fig = 1 };
inline const engine::EnumInfo& EnumNames(Fruit) {
    static const engine::EnumInfo info{{{"Apple", 2}, {"Pear", 0}, {"Plum", 5}, {"Fig", 1}}};
    return info;
}

// Up is 0 and left is 90, while right is -90. Below the horizontal, angles on the right continue
// past 180, so down and right is 225 and not -135. Two equal points give 0.
TEST(Utility, HeadingsTurnCounterClockwiseFromUp) {
    struct Case {
        glm::vec2 from, to;
        float heading;
    };
    for (const Case c : {Case{{0, 0}, {0, 1}, 0}, Case{{0, 0}, {1, 0}, -90}, Case{{0, 0}, {-1, 0}, 90},
                         Case{{0, 0}, {0, -1}, 180}, Case{{0, 0}, {1, -1}, 225}, Case{{0, 0}, {-1, -1}, 135},
                         Case{{2, 2}, {1, 3}, 45}, Case{{1, 1}, {1, 1}, 0}}) {
        EXPECT_NEAR(game::Utility::GetAngleBetweenPos(c.from, c.to), c.heading, 1e-3f)
            << c.to.x << "," << c.to.y;
    }
    struct Velocity {
        glm::vec2 v;
        float heading;
    };
    // Horizontal velocities are a case of their own: rightward gives 0 and leftward 180, where the
    // position headings give -90 and 90. A zero velocity falls in with leftward. Slanted ones
    // match the position headings.
    for (const Velocity c : {Velocity{{1, 0}, 0}, Velocity{{-1, 0}, 180}, Velocity{{0, 0}, 180},
                             Velocity{{-1, 1}, 45}, Velocity{{1, -1}, 225}}) {
        EXPECT_NEAR(game::Utility::GetAngleOfVelocity(c.v), c.heading, 1e-3f) << c.v.x << "," << c.v.y;
    }
}

TEST(Utility, AngleBetweenVectorsFoldsPast180) {
    EXPECT_NEAR(game::Utility::GetAngleBetweenVectors({0, 1}, {0, -1}), 180, 1e-3f);
    EXPECT_NEAR(game::Utility::GetAngleBetweenVectors({1, 0}, {0, 1}), 90, 1e-3f);
    // Headings -90 and 90.57: the raw difference 180.57 folds to 179.43.
    EXPECT_NEAR(game::Utility::GetAngleBetweenVectors({1, 0}, {-1, -0.01f}), 179.427f, 1e-2f);
}

TEST(Utility, ForceVectorsAreUnitOrZero) {
    // The offset is (3, 4) with length 5, hence (0.6, 0.8).
    const glm::vec2 v = game::Utility::GetForceVector(glm::vec2(1, 1), glm::vec2(4, 5));
    EXPECT_NEAR(v.x, 0.6f, 1e-6f);
    EXPECT_NEAR(v.y, 0.8f, 1e-6f);
    // The points are about 0.000005 apart, which counts as no distance, so no division by a tiny
    // length takes place.
    EXPECT_EQ(game::Utility::GetForceVector(glm::vec2(1, 1), glm::vec2(1.000005f, 1)), glm::vec2(0));

    engine::World world;
    auto* a = engine::GameObject::Create("A");
    auto* b = engine::GameObject::Create("B");
    // The depth of 9 must be ignored, or the result would not be a unit vector in the plane.
    b->transform()->SetPosition({0, -2, 9});
    EXPECT_EQ(game::Utility::GetForceVector(a, b), glm::vec2(0, -1));
    EXPECT_EQ(game::Utility::GetForceVector(a, nullptr), glm::vec2(0));
    world.Clear();
}

// Divides the force by the mass to get the launch velocity, then follows the flight to the
// target's x and compares heights. For 4 units on the level at 45 degrees the speed squared is
// 9.81 x 4 = 39.24; each component is about 4.43, the flight lasts about 0.90 s, and the body is
// back at height 0.
TEST(Utility, PhysicsForceLandsTheBodyOnTheTarget) {
    engine::Physics2D::ResetSettings();
    const float g = 9.81f;
    struct Case {
        glm::vec3 start, target;
        float angle;
    };
    for (const Case c :
         {Case{{0, 0, 0}, {4, 0, 0}, 45}, Case{{1, 2, 0}, {-3, 0, 0}, 30}, Case{{0, 0, 0}, {5, 1, 0}, 60}}) {
        const float mass = 2;
        const glm::vec3 force = game::Utility::GetPhysicsForceToTarget(mass, c.start, c.target, c.angle);
        const glm::vec3 velocity = force / mass;
        EXPECT_EQ(velocity.z, 0);
        // The absolute value keeps the launch angle comparable when the target lies to the left.
        EXPECT_NEAR(std::atan2(velocity.y, std::abs(velocity.x)) * game::Utility::kRadToDeg, c.angle, 1e-3f);
        const float time = (c.target.x - c.start.x) / velocity.x;
        ASSERT_GT(time, 0) << "launched away from the target";
        EXPECT_NEAR(c.start.y + velocity.y * time - 0.5f * g * time * time, c.target.y, 1e-3f);
    }
    // Unreachable at that angle, or straight above: no force.
    EXPECT_EQ(game::Utility::GetPhysicsForceToTarget(1, {0, 0, 0}, {1, 5, 0}, 10), glm::vec3(0));
    EXPECT_EQ(game::Utility::GetPhysicsForceToTarget(1, {0, 0, 0}, {0, -5, 0}, 45), glm::vec3(0));
}

TEST(Utility, LinesMeetOnlyInOnePlaneAndSegmentsOnlyWithinBoth) {
    // Starts with a value no case yields, which shows that the result is written on success and
    // set to zero on failure. Here each line is a point and a direction, whereas
    // AreLinesIntersecting below takes two end points per segment.
    glm::vec3 at(7);
    EXPECT_TRUE(game::Utility::LineLineIntersection(at, {0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {0, 3, 0}));
    EXPECT_EQ(at, glm::vec3(2, 0, 0));
    EXPECT_FALSE(
        game::Utility::LineLineIntersection(at, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0})); // parallel
    EXPECT_EQ(at, glm::vec3(0));
    EXPECT_FALSE(game::Utility::LineLineIntersection(at, {0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {0, 0, 1})); // skew

    EXPECT_TRUE(game::Utility::AreLinesIntersecting(at, {0, 0, 0}, {4, 0, 0}, {1, -1, 0}, {1, 1, 0}));
    EXPECT_EQ(at, glm::vec3(1, 0, 0));
    // The lines meet at (5, 0, 0), outside the first segment: false, but the point is kept.
    EXPECT_FALSE(game::Utility::AreLinesIntersecting(at, {0, 0, 0}, {4, 0, 0}, {5, -1, 0}, {5, 1, 0}));
    EXPECT_EQ(at, glm::vec3(5, 0, 0));
}

TEST(Utility, SegmentsCrossInsideTheirEndMargins) {
    // Each row holds both segments and the result expected for each setting of the last argument.
    // Merely touching is not a crossing under either setting, and parallel or overlapping segments
    // give false.
    struct Case {
        glm::vec2 a1, a2, b1, b2;
        bool withEnds, withoutEnds;
    };
    const Case cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, true},                // a plain crossing
        {{0, 0}, {2, 0}, {2, 0}, {2, 2}, false, false},              // touching at end points
        {{0, 0}, {2, 0}, {1, 0}, {1, 2}, false, false},              // one segment ends on the other
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, false, false},              // parallel
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, false, false},              // overlapping on one line
        {{0, 0}, {1, 0}, {0.5f, 1}, {0.5f, 0.00002f}, false, false}, // stops short
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::Utility::AreLinesIntersecting(c.a1, c.a2, c.b1, c.b2), c.withEnds)
            << c.b1.x << "," << c.b1.y;
        EXPECT_EQ(game::Utility::AreLinesIntersecting(c.a1, c.a2, c.b1, c.b2, false), c.withoutEnds);
    }
}

TEST(Utility, RandomEnumsDrawFromTheSortedRangeAndSkipExceptions) {
    EXPECT_EQ(game::Utility::GetEnumLength<Fruit>(), 4);
    engine::Random::Seed(3);
    // Sorted by value: Pear 0, Fig 1, Apple 2, Plum 5.
    std::map<Fruit, int> seen;
    // The argument is a position in the sorted list, not a value: starting at 2 leaves Apple and
    // Plum, about 200 draws each.
    for (int i = 0; i < 400; ++i)
        ++seen[game::Utility::GetRandomEnum<Fruit>(2)];
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[Fruit::Apple], 150);
    EXPECT_GT(seen[Fruit::Plum], 150);

    seen.clear();
    const std::vector<Fruit> except{Fruit::Fig};
    // The end position is exclusive, so 0 to 3 covers Pear, Fig and Apple; without Fig, two
    // remain.
    for (int i = 0; i < 300; ++i)
        ++seen[game::Utility::GetRandomEnum<Fruit>(0, 3, except)];
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.count(Fruit::Fig), 0u);
    EXPECT_EQ(seen.count(Fruit::Plum), 0u);

    // Everything excepted: reported instead of drawing for ever.
    engine::LogCapture log;
    const std::vector<Fruit> all{Fruit::Pear, Fruit::Fig};
    // Even with nothing left to draw, the result still comes from the requested range.
    const Fruit drawn = game::Utility::GetRandomEnum<Fruit>(0, 2, all);
    EXPECT_TRUE(drawn == Fruit::Pear || drawn == Fruit::Fig);
    EXPECT_TRUE(log.HasError("every value"));
    // A range past the enumerators is clamped to them.
    EXPECT_EQ(game::Utility::GetRandomEnum<Fruit>(9, 20), Fruit::Plum);
}

TEST(Utility, DirCountCountsPlainFilesWhoseExtensionContainsTheText) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "dircount";
    // Clears what an earlier run may have left, since a stray file would change the counts.
    std::filesystem::remove_all(dir);
    // A folder named like a match, with a matching file inside: neither may be counted, as folders
    // are skipped and not entered.
    std::filesystem::create_directories(dir / "sub.json");
    for (const char* name : {"a.json", "b.json", "c.png", "d"})
        std::ofstream(dir / name) << "x";
    std::ofstream(dir / "sub.json" / "inner.json") << "x";
    EXPECT_EQ(game::Utility::DirCount(dir.string(), ".json"), 2);
    // The text may be any part of the extension, so "js" matches ".json".
    EXPECT_EQ(game::Utility::DirCount(dir.string(), "js"), 2);
    EXPECT_EQ(game::Utility::DirCount(dir.string()), 4);
    engine::LogCapture log;
    // A folder that cannot be read counts as empty, with an error in the log.
    EXPECT_EQ(game::Utility::DirCount((dir / "missing").string()), 0);
    EXPECT_TRUE(log.HasError("cannot read directory"));
    std::filesystem::remove_all(dir);
}

} // namespace
