#include "engine/core/LogCapture.h"

#include "tests/game/paths/CurveLineFixture.h"
#include "tests/game/paths/PathTestSupport.h"

namespace {

using paths_test::ExpectNear;

class CurveLineDrawerTest : public CurveLineFixture {
protected:
    // The first sample: a press at the start point (a began touch, so only the line starts).
    void Start(glm::vec3 at = {0, 0, 0}) {
        drawer->SetUp(at);
        DrawAt(at.x, at.y, 0.0f);
    }
};

TEST_F(CurveLineDrawerTest, CommitsATailOnlyAfterSmoothFactorSecondsAndMinimumGap) {
    Start();
    ASSERT_TRUE(drawer->IsDrawing);
    EXPECT_EQ(renderer->lineAlignedPoints, std::vector<glm::vec3>{glm::vec3(0)});
    struct Step {
        float x, dt;
        size_t points; // committed points plus the live tail
        bool committed;
    };
    const Step steps[] = {
        {0.50f, 0.05f, 2, false}, // far enough, too soon after the start
        {0.55f, 0.06f, 2, true},
        {0.60f, 0.50f, 3, false}, // a new tail; late enough, too close to the last commit
        {0.64f, 0.50f, 3, false},
        {0.70f, 0.01f, 3, true},
        {0.90f, 0.01f, 4, false}, // far enough, too soon after the last commit
        {1.30f, 0.20f, 4, true},
    };
    float lastCommitX = 0;
    for (const Step& s : steps) {
        DrawAt(s.x, 0, s.dt);
        SCOPED_TRACE(s.x);
        EXPECT_EQ(renderer->lineAlignedPoints.size(), s.points);
        ExpectNear(renderer->lineAlignedPoints.back(), {s.x, 0, 0}, 1e-3f);
        EXPECT_EQ(drawer->isNewPoint, !s.committed);
        if (s.committed)
            lastCommitX = s.x;
        ExpectNear(drawer->lastSavedPoint, {lastCommitX, 0, 0}, 1e-3f);
    }
    // Four committed points: the line is the sampled curve through them.
    ASSERT_TRUE(renderer->ComplexPath().Vertex);
    ExpectNear(line->positions.back(), {1.3f, 0, 0}, 1e-3f);
}

TEST_F(CurveLineDrawerTest, AFingerThatIsNotMovingIsIgnoredAndNoTouchReusesTheLastRay) {
    Start();
    DrawAt(1, 0, 0.2f); // committed
    ASSERT_FALSE(drawer->isNewPoint);
    DrawAt(1, 0, 0.2f); // stationary: no new tail
    EXPECT_EQ(renderer->lineAlignedPoints.size(), 2u);
    Release(); // ended: ignored too
    drawer->UpdateDraw();
    EXPECT_EQ(renderer->lineAlignedPoints.size(), 2u);

    engine::Input::BeginFrame(); // no finger at all: the last ray again, so a tail at the same point
    ASSERT_EQ(engine::Input::touchCount(), 0);
    camera->transform()->SetPosition({3, 0, -10});
    drawer->UpdateDraw();
    ASSERT_EQ(renderer->lineAlignedPoints.size(), 3u);
    ExpectNear(renderer->lineAlignedPoints.back(), {1, 0, 0}, 1e-3f);
}

TEST_F(CurveLineDrawerTest, WithoutDrawingAllowedOnlyTheMarkerFollows) {
    drawer->SetDrawValid(false);
    Start();
    DrawAt(1, 2, 0.5f);
    DrawAt(2, 2, 0.5f);
    ExpectNear(marker->transform()->position(), {2, 2, 0}, 1e-3f);
    EXPECT_EQ(renderer->lineAlignedPoints, std::vector<glm::vec3>{glm::vec3(0)});
}

TEST_F(CurveLineDrawerTest, HitPointsAndDrawnVerticesTakeTheDrawOffset) {
    game::CurveLineDrawer::DrawPointOffset = {0.5f, 0, -1};
    Start({0, 0, -1});
    DrawAt(1, 0, 0.2f);
    DrawAt(2, 1, 0.2f);
    DrawAt(3, 0, 0.2f);
    ExpectNear(drawer->hitPoint, {3.5f, 0, -1}, 1e-3f);
    ExpectNear(marker->transform()->position(), {3.5f, 0, -1}, 1e-3f);
    ASSERT_GT(line->positions.size(), 4u);
    for (const auto& p : line->positions)
        EXPECT_FLOAT_EQ(p.z, -1.0f);
}

TEST_F(CurveLineDrawerTest, FinishDrawingKeepsTheLastTailAndReportsThePath) {
    int reports = 0;
    std::vector<glm::vec3> reported;
    drawer->OnFinishDrawing = [&](const game::ComplexPath& path) {
        ++reports;
        reported = path.OriginalPoints;
    };
    drawer->FinishDrawing(); // no line yet
    EXPECT_EQ(reports, 0);

    Start();
    DrawAt(1, 0, 0.2f);
    DrawAt(2, 1, 0.2f);
    DrawAt(2.05f, 1, 0.01f); // a tail that the thinning would not commit
    drawer->FinishDrawing();
    EXPECT_EQ(reports, 1);
    ASSERT_EQ(reported.size(), 4u);
    ExpectNear(reported.back(), {2.05f, 1, 0}, 1e-3f);
    EXPECT_FALSE(drawer->isNewPoint);
    EXPECT_TRUE(drawer->IsDrawing);
}

TEST_F(CurveLineDrawerTest, ClearAllStartsTheNextLineAtItsOwnStart) {
    Start();
    DrawAt(1, 0, 0.2f);
    DrawAt(1.5f, 0.5f, 0.01f);
    drawer->ClearAll();
    EXPECT_FALSE(drawer->IsDrawing);
    EXPECT_FALSE(drawer->isNewPoint);
    EXPECT_TRUE(renderer->lineAlignedPoints.empty());
    EXPECT_TRUE(line->positions.empty());

    Release();
    engine::Input::BeginFrame();
    Start({-2, 1, 0});
    EXPECT_EQ(renderer->lineAlignedPoints, std::vector<glm::vec3>{glm::vec3(-2, 1, 0)});
    // The gap is measured from the new start, not from the old line's last commit.
    DrawAt(-1.95f, 1, 0.5f);
    EXPECT_TRUE(drawer->isNewPoint);
}

TEST_F(CurveLineDrawerTest, ADrawerWithoutALineReportsItOnce) {
    drawer->curveLineRenderer = nullptr;
    engine::LogCapture log;
    drawer->UpdateDraw();
    drawer->UpdateDraw();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "field 'curveLineRenderer' is not set"), 1);
}

} // namespace
