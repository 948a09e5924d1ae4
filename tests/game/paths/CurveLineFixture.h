#pragma once

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

#include "game/paths/CurveLineDrawer.h"
#include "game/paths/CurvedLineRenderer.h"
#include "tests/game/GameFixture.h"

// An orthographic main camera 10 units high looking at the origin, a curved line and a drawer
// that may draw, with a marker. Finger moves are injected as the input script would.
class CurveLineFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Input::Reset();
        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform()->SetLocalPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        camera->SetTargetSize({1080, 1920});

        auto* lineObject = engine::GameObject::Create("Line");
        line = lineObject->AddComponent<engine::LineRenderer>();
        line->startWidth = line->endWidth = 0.2f;
        renderer = lineObject->AddComponent<game::CurvedLineRenderer>();

        marker = engine::GameObject::Create("Marker");
        drawer = engine::GameObject::Create("Drawer")->AddComponent<game::CurveLineDrawer>();
        drawer->curveLineRenderer = renderer;
        drawer->drawCamera = camera;
        drawer->pathMaker = marker;
        drawer->isAbleToDraw = true;
        Frames(1);
    }
    void TearDown() override {
        engine::Input::Reset();
        GameFixture::TearDown();
    }
    // Puts finger 0 on the screen point that shows world (x, y) and starts an input frame.
    void Finger(float x, float y) {
        const glm::vec3 screen = camera->WorldToScreenPoint({x, y, 0});
        engine::Input::Inject(0, true, {screen.x, screen.y});
        engine::Input::BeginFrame();
    }
    void Release() {
        engine::Input::Inject(0, false, engine::Input::mousePosition());
        engine::Input::BeginFrame();
    }
    // dt seconds later the finger is at (x, y) and the drawer samples it.
    void DrawAt(float x, float y, float dt) {
        engine::Time::Advance(dt);
        Finger(x, y);
        drawer->UpdateDraw();
    }

    engine::Camera* camera = nullptr;
    engine::LineRenderer* line = nullptr;
    game::CurvedLineRenderer* renderer = nullptr;
    engine::GameObject* marker = nullptr;
    game::CurveLineDrawer* drawer = nullptr;
};
