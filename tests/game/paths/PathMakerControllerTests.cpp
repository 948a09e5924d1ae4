/*
 * Checks the component that builds a path from child objects placed one at a time. The first point
 * added also puts the body at the head of the list; from three entries on, the way points are a
 * sampled curve shifted by the shared draw offset, and the line shows the same positions. The
 * per-frame upkeep of the list runs only while a level is being edited.
 */
#include "engine/core/LogCapture.h"
#include "engine/render/LineRenderer.h"

#include "game/paths/CurveLineDrawer.h"
#include "game/paths/CurveLineSmoother.h"
#include "game/paths/PathMakerController.h"
#include "tests/game/GameFixture.h"
#include "tests/game/paths/PathTestSupport.h"

namespace {

using paths_test::ExpectNear;

class PathMakerControllerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto* o = engine::GameObject::Create("PathMaker");
        o->transform()->SetPosition({0, 0, 2});
        line = o->AddComponent<engine::LineRenderer>();
        maker = o->AddComponent<game::PathMakerController>();
        maker->LineRenderer = line;
        body = engine::GameObject::Create("Body", o->transform());
        // The body is already a child of the maker, which stands at z = 2, so this sets a world
        // position; the expected start points rely on its z of 0.
        body->transform()->SetPosition({-1, -1, 0});
        maker->Body = body->transform();
    }
    engine::LineRenderer* line = nullptr;
    game::PathMakerController* maker = nullptr;
    engine::GameObject* body = nullptr;
};

TEST_F(PathMakerControllerTest, AddPointStartsAtBodyAndShowsTheGrowingPath) {
    maker->AddPoint({1, 0, 0});
    ASSERT_EQ(maker->ListTransforms.size(), 2u);
    EXPECT_EQ(maker->ListTransforms[0].get(), body->transform());
    EXPECT_EQ(maker->ListTransforms[1]->gameObject()->name(), "Point 1");
    EXPECT_EQ(maker->ListTransforms[1]->parent(), maker->transform());
    EXPECT_EQ(line->positions, (std::vector<glm::vec3>{{-1, -1, 0}, {1, 0, 0}}));

    // The offset is static and read when the path is rebuilt, so it has to be set before the third
    // point is added.
    game::CurveLineDrawer::DrawPointOffset = {0, 0, -0.5f};
    maker->AddPoint({2, 2, 0});
    EXPECT_EQ(maker->ListTransforms[2]->gameObject()->name(), "Point 2");
    const auto expected =
        game::CurveLineSmoother::GetBezierCurvePoints(maker->ListTransforms, body->transform());
    ASSERT_EQ(maker->WayPoints.size(), expected.localPoints().size());
    for (size_t i = 0; i < maker->WayPoints.size(); ++i) {
        ExpectNear(maker->WayPoints[i], expected.localPoints()[i] + glm::vec3(0, 0, -0.5f));
    }
    EXPECT_EQ(line->positions, maker->WayPoints);
}

TEST_F(PathMakerControllerTest, PointsAreMirroredWhenTheMakerIsTurnedHalfway) {
    maker->transform()->SetEulerAngles({0, 0, 180});
    maker->AddPoint({1, 2, 0.5f});
    // Half a turn around z negates x and y. The depth stays 0.5, although the maker itself stands
    // at z = 2.
    ExpectNear(maker->ListTransforms.back()->position(), {-1, -2, 0.5f});
}

TEST_F(PathMakerControllerTest, FewPointsShowBodyAndRefreshForcesTheDrawingDepth) {
    maker->UpdatePoints();
    EXPECT_EQ(maker->WayPoints, std::vector<glm::vec3>{glm::vec3(-1, -1, 0)});

    maker->WayPoints = {{0, 0, 0}, {1, 1, 3}, {2, 0, -0.5f}};
    // Refresh takes only the depth from the offset: x and y of 9 must not show up in the way
    // points, and the 3 is replaced, not shifted.
    game::CurveLineDrawer::DrawPointOffset = {9, 9, -0.5f};
    maker->Refresh();
    EXPECT_EQ(maker->WayPoints, (std::vector<glm::vec3>{{0, 0, -0.5f}, {1, 1, -0.5f}, {2, 0, -0.5f}}));
    EXPECT_EQ(line->positions, maker->WayPoints);

    maker->Body = nullptr;
    engine::LogCapture log;
    // The list is emptied so that the next AddPoint has to choose its first entry again; with no
    // body it falls back to the maker's own transform.
    maker->ListTransforms.clear();
    maker->AddPoint({1, 0, 0});
    EXPECT_TRUE(log.HasError("field 'Body' is not set"));
    EXPECT_EQ(maker->ListTransforms.front().get(), maker->transform());
}

TEST_F(PathMakerControllerTest, OnlyWhileEditingTheUpdateRecentresAndDropsDestroyedPoints) {
    maker->AddPoint({1, 0, 0});
    maker->AddPoint({2, 1, 0});
    maker->transform()->SetPosition({3, 4, 2});
    engine::Object::Destroy(maker->ListTransforms[2]->gameObject());
    Frames(1);
    // The destroyed point keeps its place in the list during play, so code that walks the list
    // then can meet an entry whose object is gone.
    EXPECT_EQ(maker->ListTransforms.size(), 3u); // playing: untouched
    ExpectNear(maker->transform()->position(), {3, 4, 2});

    game::PathMakerController::IsEditingLevel = true;
    Frames(1);
    // Editing puts the maker back at x = y = 0 but keeps its depth of 2.
    ExpectNear(maker->transform()->position(), {0, 0, 2});
    ASSERT_EQ(maker->ListTransforms.size(), 2u);
    EXPECT_EQ(maker->WayPoints.size(), 2u);
}

} // namespace
