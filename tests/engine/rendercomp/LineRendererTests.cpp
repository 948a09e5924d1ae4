#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

class LineRendererTest : public ::testing::Test {
protected:
    void SetUp() override { line = GameObject::Create("Line")->AddComponent<LineRenderer>(); }
    void Build() { line->BuildStrip(corners, vertices, indices); }

    World world;
    LineRenderer* line = nullptr;
    std::vector<glm::vec3> corners;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

TEST_F(LineRendererTest, StripHasTheWidthsAndColoursAlongTheLine) {
    line->SetPositions({{0, 0, 0}, {4, 0, 0}});
    line->SetWidth(2, 1);
    line->SetColors(Color{1, 0, 0, 1}, Color{0, 0, 1, 0});
    Build();
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(corners[0], glm::vec3(0, 1, 0));
    EXPECT_EQ(corners[1], glm::vec3(0, -1, 0));
    EXPECT_EQ(corners[2], glm::vec3(4, 0.5f, 0));
    EXPECT_EQ(corners[3], glm::vec3(4, -0.5f, 0));
    EXPECT_EQ(vertices[0].color, glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(vertices[3].color, glm::u8vec4(0, 0, 255, 0));
    EXPECT_EQ(indices.size(), 6u);
    EXPECT_EQ(vertices[2].uv, glm::vec2(1, 0)); // stretched: u runs 0..1
}

TEST_F(LineRendererTest, JointsAreMitredAndRepeatedPointsIgnored) {
    line->SetPositions({{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    line->SetWidth(1, 1);
    line->textureMode = LineTextureMode::Tile;
    Build();
    ASSERT_EQ(corners.size(), 6u);
    // The corner of a right angle lies half a width out along both edges.
    EXPECT_NEAR(corners[2].x, 1.5f, 1e-5f);
    EXPECT_NEAR(corners[2].y, 0.5f, 1e-5f);
    EXPECT_NEAR(corners[3].x, 2.5f, 1e-5f);
    EXPECT_NEAR(corners[3].y, -0.5f, 1e-5f);
    EXPECT_NEAR(vertices[4].uv.x, 4.0f, 1e-5f); // tiled: u is the length so far
}

TEST_F(LineRendererTest, CapVerticesRoundBothOpenEndsWithHalfDiscs) {
    line->SetPositions({{0, 0, 0}, {4, 0, 0}});
    line->SetWidth(2, 1);
    line->numCapVertices = 3;
    Build();
    // The strip's four corners, then per end a centre and an arc of 3 + 2 points.
    ASSERT_EQ(corners.size(), 4u + 2 * 6u);
    EXPECT_EQ(indices.size(), 6u + 2 * 4u * 3u);
    EXPECT_EQ(corners[4], glm::vec3(0, 0, 0));
    EXPECT_NEAR(corners[5].y, 1.0f, 1e-5f);  // from the left edge...
    EXPECT_NEAR(corners[7].x, -1.0f, 1e-5f); // ...round the back of the start...
    EXPECT_NEAR(corners[9].y, -1.0f, 1e-5f); // ...to the right edge
    EXPECT_NEAR(corners[13].x, 4.5f, 1e-5f); // the end's cap has the end's half width
    for (size_t i = 4; i < corners.size(); ++i) {
        float r = glm::distance(corners[i], i < 10 ? glm::vec3(0) : glm::vec3(4, 0, 0));
        EXPECT_LE(r, (i < 10 ? 1.0f : 0.5f) + 1e-5f);
    }
    EXPECT_EQ(vertices[13].color, vertices[3].color);

    line->loop = true;
    line->SetPositions({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
    Build();
    size_t closedSize = corners.size();
    line->numCapVertices = 0;
    Build();
    EXPECT_EQ(closedSize, corners.size()) << "a closed line has no ends to round";
}

TEST_F(LineRendererTest, CornerVerticesRoundTheOutsideOfTurnsWithoutSpikes) {
    // A sharp V: the mitre of this turn would reach far past the line's width.
    line->SetPositions({{0, 0, 0}, {1, -4, 0}, {2, 0, 0}});
    line->SetWidth(1, 1);
    Build();
    float mitred = glm::distance(corners[2], glm::vec3(1, -4, 0));
    EXPECT_GT(mitred, 1.0f);

    line->numCornerVertices = 3;
    Build();
    // Three pairs become four (the turn has one for each segment), plus the fan: a hub and three
    // arc points.
    ASSERT_EQ(corners.size(), 2u * 4u + 4u);
    EXPECT_EQ(indices.size(), 2u * 6u + 4u * 3u); // two segment quads, four fan triangles
    for (size_t i = 2; i < 6; ++i) {
        EXPECT_NEAR(glm::distance(corners[i], glm::vec3(1, -4, 0)), 0.5f, 1e-5f) << i;
    }
    for (size_t i = 7; i < 10; ++i) {
        EXPECT_NEAR(glm::distance(corners[i], glm::vec3(1, -4, 0)), 0.5f, 1e-5f) << i;
        EXPECT_LT(corners[i].y, -4.0f) << "the arc is on the outside of the turn, below the tip";
    }
    // Every triangle's corners stay within half a width of the line.
    for (uint32_t k : indices) {
        float nearest = std::min({glm::distance(corners[k], glm::vec3(0, 0, 0)),
                                  glm::distance(corners[k], glm::vec3(1, -4, 0)),
                                  glm::distance(corners[k], glm::vec3(2, 0, 0))});
        EXPECT_LE(nearest, 0.5f + 1e-5f);
    }

    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    Build();
    EXPECT_EQ(corners.size(), 2u * 4u) << "a straight joint needs no fan";
}

TEST_F(LineRendererTest, LocalPointsFollowTheObject) {
    line->SetPositions({{0, 0, 0}, {1, 0, 0}});
    line->useWorldSpace = false;
    line->transform()->SetPosition({10, 5, 0});
    Build();
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_NEAR(corners[2].x, 11.0f, 1e-5f);
    EXPECT_NEAR(corners[2].y, 5.05f, 1e-5f);
    EXPECT_NEAR(line->bounds().min.x, 10.0f - 0.2f, 1e-5f);
}

TEST_F(LineRendererTest, TooFewPointsDrawNothing) {
    line->SetPositions({{1, 1, 0}, {1, 1, 0}});
    Build();
    EXPECT_TRUE(indices.empty());
    line->SetPositionCount(0);
    Build();
    EXPECT_TRUE(corners.empty());
}

TEST_F(LineRendererTest, LoopClosesTheStrip) {
    line->SetPositions({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
    line->loop = true;
    Build();
    ASSERT_EQ(corners.size(), 10u);
    EXPECT_NEAR(glm::distance(corners[0], corners[8]), 0.0f, 1e-5f); // both ends share the joint
    EXPECT_EQ(indices.size(), 24u);
}

TEST_F(LineRendererTest, PositionsByIndexAndSimplify) {
    LogCapture log;
    line->SetPositionCount(4);
    line->SetPosition(1, {1, 0, 0});
    line->SetPosition(2, {2, 0, 0});
    line->SetPosition(3, {2, 3, 0});
    line->SetPosition(4, {9, 9, 9});
    EXPECT_EQ(line->GetPosition(-1), glm::vec3(0));
    EXPECT_EQ(log.Count(LogLevel::Error, "out of range"), 2);
    line->Simplify(0.1f);
    EXPECT_EQ(line->positions, (std::vector<glm::vec3>{{0, 0, 0}, {2, 0, 0}, {2, 3, 0}}));
}

} // namespace
} // namespace engine
