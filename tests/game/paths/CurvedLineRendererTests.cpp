/*
 * Checks the component that turns collected points into the vertices of a line and scrolls the
 * line's texture. Adding a point only appends it; UpdatePoints then recomputes the whole line, by
 * plain smoothing for two points and by a sampled curve from three. The last test runs the same
 * steps on the second class name, with a missing line and with one of no width.
 */
#include "engine/core/LogCapture.h"

#include "game/paths/CurveLineRenderer.h"
#include "game/paths/CurveLineSmoother.h"
#include "tests/game/paths/CurveLineFixture.h"
#include "tests/game/paths/PathTestSupport.h"

namespace {

using paths_test::ExpectNear;

using CurvedLineRendererTest = CurveLineFixture;

TEST_F(CurvedLineRendererTest, TextureRepeatsPerWidthAndCrawlsEveryFrame) {
    EXPECT_EQ(line->material()->mainTextureScale(), glm::vec2(5.0f, 1.0f)); // width 0.2
    const glm::vec2 before = renderer->texOffset;
    Frames(2);
    // The offset drops by one speed step per frame. fract wraps it into 0 to 1, below zero as
    // well: -0.2 becomes 0.8.
    const glm::vec2 expected = glm::fract(before - 2.0f * renderer->texOffsetMoveSpeed);
    EXPECT_NEAR(renderer->texOffset.x, expected.x, 1e-5f);
    EXPECT_NEAR(line->material()->mainTextureOffset().x, expected.x, 1e-5f);
}

TEST_F(CurvedLineRendererTest, UpdatePointsSmoothsShortLinesAndSamplesLongerOnes) {
    renderer->AddPoint({0, 0, 0});
    renderer->AddPoint({1, 0, 0});
    renderer->UpdatePoints();
    EXPECT_EQ(line->positions, game::CurveLineSmoother::SmoothLine(renderer->lineAlignedPoints, 0.15f));
    EXPECT_FALSE(renderer->ComplexPath().Vertex);

    // The third point switches from smoothing to the curve, so the drawn vertices now come from
    // the complex path.
    renderer->AddPoint({2, 1, 0});
    renderer->UpdatePoints();
    ASSERT_TRUE(renderer->ComplexPath().Vertex);
    EXPECT_EQ(line->positions, renderer->ComplexPath().Vertex->localPoints());
    EXPECT_EQ(renderer->lineAlignedPoints.size(), 3u);

    // The tail goes after the smoothed vertices and follows the finger from there.
    const size_t smoothed = line->positions.size();
    renderer->AddPoint({2.5f, 1, 0});
    renderer->UpdateTailPoint({3, 1.5f, 0});
    // Adding and then moving the tail yields one extra vertex, not two, and leaves the smoothed
    // ones as they were until the next UpdatePoints.
    ASSERT_EQ(line->positions.size(), smoothed + 1);
    ExpectNear(line->positions.back(), {3, 1.5f, 0});
    ExpectNear(renderer->lineAlignedPoints.back(), {3, 1.5f, 0});

    renderer->ClearAllPoints();
    EXPECT_TRUE(line->positions.empty());
    EXPECT_TRUE(renderer->ComplexPath().OriginalPoints.empty());
    renderer->UpdateTailPoint({1, 1, 1}); // nothing to move
    EXPECT_TRUE(renderer->lineAlignedPoints.empty());
}

TEST_F(CurvedLineRendererTest, SetLineAlphaKeepsTheStartColour) {
    line->SetColors({1, 0.5f, 0, 1}, {0, 0, 1, 1});
    renderer->SetLineAlpha(0.25f);
    EXPECT_EQ(line->startColor, (engine::Color{1, 0.5f, 0, 0.25f}));
    // The end takes the start's red, green and blue along with the new alpha, so its own blue is
    // lost.
    EXPECT_EQ(line->endColor, (engine::Color{1, 0.5f, 0, 0.25f}));
}

TEST_F(CurvedLineRendererTest, TheSecondNameBehavesTheSameAndBadLinesAreReported) {
    engine::LogCapture log;
    auto* o = engine::GameObject::Create("Other");
    auto* other = o->AddComponent<game::CurveLineRenderer>();
    Frames(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "field 'lineRenderer' is not set"), 1);
    // Points are still collected without a line to show them on.
    other->AddPoint({1, 1, 0});
    EXPECT_EQ(other->lineAlignedPoints.size(), 1u);

    auto* thin = engine::GameObject::Create("Thin");
    // The texture repeats once per width, 5 times at 0.2, which has no usable value at width 0.
    // That is reported, yet the points are still smoothed: 6 steps of 0.15 give 7 positions.
    thin->AddComponent<engine::LineRenderer>()->startWidth = 0;
    auto* curve = thin->AddComponent<game::CurveLineRenderer>();
    Frames(1);
    EXPECT_TRUE(log.HasError("start width is 0"));
    curve->AddPoint({0, 0, 0});
    curve->AddPoint({1, 0, 0});
    curve->UpdatePoints();
    EXPECT_EQ(thin->GetComponent<engine::LineRenderer>()->positions.size(), 7u);
}

} // namespace
