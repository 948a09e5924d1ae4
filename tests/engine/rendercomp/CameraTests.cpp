/*
 * Checks the camera's conversions between world, screen, viewport and render target, and how the
 * main camera is chosen. The expected numbers follow from the screen size, the view size and the
 * camera's position, so each test sets those first. Screen and viewport points have their origin
 * at the bottom left, target points at the top left, and z is the distance in front of the camera.
 * The last tests follow cameras through enabling, deactivation and destruction.
 */
#include "engine/app/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(const glm::vec3& got, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, expected.x, tolerance);
    EXPECT_NEAR(got.y, expected.y, tolerance);
    EXPECT_NEAR(got.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    // The screen size is shared by the whole program, not held by the fixture. It is set before
    // each test and put back after, because some tests switch to 1000 x 1000.
    void SetUp() override { Screen::SetSize(1080, 1920); }
    void TearDown() override { Screen::SetSize(1080, 1920); }

    Camera* MakeCamera(glm::vec3 position, bool orthographic) {
        GameObject* object = GameObject::Create("Camera");
        object->transform()->SetPosition(position);
        auto* camera = object->AddComponent<Camera>();
        camera->orthographic = orthographic;
        return camera;
    }

    // A new world for each test: the camera list has to start empty for the checks on main() and
    // allCameras().
    World world;
};

TEST_F(CameraTest, OrthographicScreenWorldConversion) {
    Camera* camera = MakeCamera({0, 0, -10}, true);
    camera->orthographicSize = 10; // 20 units high, 11.25 wide on a 1080 x 1920 screen
    EXPECT_NEAR(camera->aspect(), 0.5625f, 1e-6f);
    ExpectNear(camera->ScreenToWorldPoint({540, 960, 10}), {0, 0, 0});
    // The bottom-left pixel is half the view away from the centre: 10 units down and 10 * 0.5625 =
    // 5.625 to the left. Distance 10 from a camera at z = -10 gives world z 0.
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 10}), {-5.625f, -10, 0});
    ExpectNear(camera->ScreenToWorldPoint({1080, 1920, 4}), {5.625f, 10, -6});
    // 1920 pixels over 20 units is 96 pixels per unit, so x is 540 + 96 = 636 and y is 960 + 192 =
    // 1152.
    ExpectNear(camera->WorldToScreenPoint({1, 2, 0}), {636, 1152, 10});

    camera->transform()->SetPosition({3, -1, -10});
    ExpectNear(camera->WorldToScreenPoint({3, -1, 0}), {540, 960, 10});
    // Half a view to the right and half a view down from the camera is the bottom-right corner,
    // (1, 0) in viewport units.
    ExpectNear(camera->WorldToViewportPoint({3 + 5.625f, -1 - 10, 0}), {1, 0, 10});
}

TEST_F(CameraTest, OrthographicRayStartsOnTheNearPlaneAlongForward) {
    Camera* camera = MakeCamera({0, 0, -10}, true);
    camera->orthographicSize = 10;
    Ray ray = camera->ScreenPointToRay({1080, 960, 0});
    // An orthographic ray keeps the pixel's sideways offset in its origin, and its direction is
    // the same across the screen.
    ExpectNear(ray.origin, {5.625f, 0, -10 + camera->nearClipPlane});
    ExpectNear(ray.direction, {0, 0, 1});
}

TEST_F(CameraTest, PerspectiveScreenWorldConversion) {
    Screen::SetSize(1000, 1000);
    Camera* camera = MakeCamera({0, 0, 0}, false);
    camera->fieldOfView = 90; // at distance d the view is 2d high
    // At distance 2 the view is 4 units across 1000 pixels, so one unit is 250 pixels and x is 500
    // + 250 = 750. At distance 4 a unit is 125 pixels, which puts (-4, 4) in the top-left corner.
    ExpectNear(camera->WorldToScreenPoint({1, 0, 2}), {750, 500, 2});
    ExpectNear(camera->WorldToScreenPoint({-4, 4, 4}), {0, 1000, 4});
    ExpectNear(camera->ScreenToWorldPoint({750, 500, 2}), {1, 0, 2});
    ExpectNear(camera->ScreenToWorldPoint({0, 1000, 8}), {-8, 8, 8});

    Ray ray = camera->ScreenPointToRay({1000, 1000, 0});
    // Here the pixel changes the direction instead: the ray leaves from the camera's position, and
    // with a 90 degree view the top-right corner lies along (1, 1, 1).
    ExpectNear(ray.origin, {0, 0, 0});
    ExpectNear(ray.direction, glm::normalize(glm::vec3(1, 1, 1)));
}

// The origin is 10 units ahead, where the view is 20 units across 1000 pixels. One unit is 50
// pixels, and turned to the left that is 500 - 50 = 450.
TEST_F(CameraTest, PerspectiveFollowsTheCameraRotation) {
    Screen::SetSize(1000, 1000);
    Camera* camera = MakeCamera({0, 0, 10}, false);
    camera->fieldOfView = 90;
    camera->transform()->SetEulerAngles({0, 180, 0}); // looking down -z at the origin
    // The world's +x is the camera's left.
    ExpectNear(camera->WorldToScreenPoint({1, 0, 0}), {450, 500, 10});
    ExpectNear(camera->ScreenToWorldPoint({450, 500, 10}), {1, 0, 0});
    ExpectNear(camera->ScreenPointToRay({500, 500, 0}).direction, {0, 0, -1});
}

TEST_F(CameraTest, ViewportRectNarrowsTheView) {
    Screen::SetSize(1000, 1000);
    Camera* camera = MakeCamera({0, 0, -10}, true);
    camera->orthographicSize = 5;
    // The right half of the screen, pixels 500 to 1000. Its aspect is 500 / 1000 and its centre is
    // x = 750, while screen points still count from the whole screen's corner, so (500, 0) is the
    // view's bottom left.
    camera->rect = {0.5f, 0, 0.5f, 1};
    EXPECT_NEAR(camera->aspect(), 0.5f, 1e-6f);
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {750, 500, 10});
    ExpectNear(camera->ScreenToWorldPoint({500, 0, 10}), {-2.5f, -5, 0});
    EXPECT_EQ(camera->TargetRect({1000, 1000}), (IntRect{500, 0, 500, 1000}));
    // Target pixels run down from the top.
    ExpectNear(camera->WorldToTargetPoint({0, 5, 0}, {1000, 1000}), {750, 0, 10});
}

// Renderers take points to target pixels through the orthographic camera's one matrix: it must
// agree with the point-by-point conversion for any viewport, target, size, position and turn.
TEST_F(CameraTest, OrthographicTargetMatrixAgreesWithTheConversion) {
    struct Case {
        glm::vec4 rect;
        glm::ivec2 target;
        float size;
        glm::vec3 position;
        float turn; // degrees about the view axis
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, {1080, 1920}, 5, {0, 0, -10}, 0},
        {{0, 0, 1, 1}, {1080, 1920}, 960, {0, 0, -10}, 0}, // one world unit per pixel
        {{0.5f, 0.25f, 0.5f, 0.5f}, {1000, 800}, 3, {2, -1, -5}, 0},
        {{0, 0, 1, 1}, {720, 1280}, 4, {1, 2, -3}, 30},
        {{0, 0, 1, 1}, {640, 480}, 0, {0, 0, -10}, 0}, // sees no height: every point at the centre
    };
    for (const Case& c : cases) {
        Camera* camera = MakeCamera(c.position, true);
        camera->rect = c.rect;
        camera->orthographicSize = c.size;
        camera->transform()->SetEulerAngles({0, 0, c.turn});
        const auto matrix = camera->CameraToTargetMatrix(c.target);
        // Has to be fatal, since the next line reads the optional's value.
        ASSERT_TRUE(matrix.has_value());
        // The right-hand matrix applies first: world to camera, then camera to target.
        const glm::mat4 worldToTarget = *matrix * camera->worldToCameraMatrix();
        for (glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(1.5f, -2, 3), glm::vec3(-4, 7, -1)}) {
            SCOPED_TRACE(::testing::Message() << "size " << c.size << ", turn " << c.turn << ", point "
                                              << world.x << " " << world.y << " " << world.z);
            ExpectNear(glm::vec3(worldToTarget * glm::vec4(world, 1)),
                       camera->WorldToTargetPoint(world, c.target));
        }
        // Removes this case's camera so that the next case starts without it.
        Object::DestroyImmediate(camera->gameObject());
    }
    // A perspective camera has no such matrix and returns an empty optional, which callers must
    // check for.
    EXPECT_FALSE(MakeCamera({0, 0, 0}, false)->CameraToTargetMatrix({100, 100}).has_value());
}

// Without a tag the first camera created is the main one. The tag outranks that order, but only
// while its camera is enabled.
TEST_F(CameraTest, MainPrefersTheEnabledMainCameraTag) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({0, 0, -10}, true);
    Camera* tagged = MakeCamera({0, 0, -10}, true);
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
}

// The cameras are kept by their enable hooks: re-enabling, deactivating the object and destroying
// must all be seen, and a re-enabled camera keeps its place in creation order.
TEST_F(CameraTest, CamerasComeAndGoWithTheirObjects) {
    Camera* a = MakeCamera({0, 0, -10}, true);
    Camera* b = MakeCamera({0, 0, -10}, true);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    a->SetEnabled(true);
    EXPECT_EQ(Camera::main(), a);
    // The first camera was enabled last, yet it still comes first: the list follows creation, not
    // the moment of enabling.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a, b}));
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b}));
    Object::DestroyImmediate(b->gameObject());
    // One camera is destroyed and the other's object is inactive, so none is left to choose.
    EXPECT_EQ(Camera::main(), nullptr);
    a->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), a);
}

// Lower depth comes first, and equal depths keep creation order: the two cameras at 2 stay in the
// order they were made, after the one at -1.
TEST_F(CameraTest, AllCamerasAreOrderedByDepth) {
    Camera* a = MakeCamera({0, 0, -10}, true);
    Camera* b = MakeCamera({0, 0, -10}, true);
    Camera* c = MakeCamera({0, 0, -10}, true);
    a->depth = 2;
    b->depth = -1;
    c->depth = 2;
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
}

} // namespace
} // namespace engine
