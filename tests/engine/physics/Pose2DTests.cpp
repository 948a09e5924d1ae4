#include "physics/Pose2D.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Every quadrant, both ends of (-pi, pi] and an angle Box2D has let grow past a full turn: the
// rotation built from the cosine and sine turns the x axis onto that direction, stays a unit
// quaternion, and turns about z alone.
TEST(Pose2D, TurnAboutZMatchesTheAngleInEveryQuadrant) {
    const float pi = 3.14159265f;
    for (float angle :
         {0.0f, 0.5f, pi / 2, 2.4f, pi - 1e-4f, pi, -0.8f, -pi / 2, -2.9f, -pi, 3 * pi + 0.3f}) {
        SCOPED_TRACE(angle);
        const float c = std::cos(angle), s = std::sin(angle);
        glm::quat q = TurnAboutZ(c, s);
        EXPECT_EQ(q.x, 0);
        EXPECT_EQ(q.y, 0);
        EXPECT_GE(q.w, 0);
        EXPECT_NEAR(glm::length(q), 1, 1e-6f);
        glm::vec3 right = q * glm::vec3(1, 0, 0);
        EXPECT_NEAR(right.x, c, 1e-6f);
        EXPECT_NEAR(right.y, s, 1e-6f);
        EXPECT_NEAR(std::remainder(AngleOf(q) - angle, 2 * pi), 0, 1e-5f);
    }
}

} // namespace
