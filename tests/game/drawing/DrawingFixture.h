#pragma once

#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderComponents.h"

#include "game/drawing/BrushLine.h"
#include "game/drawing/DrawPhysicsLine.h"
#include "game/drawing/DrawingComponents.h"
#include "game/stage/GamePlayController.h"
#include "tests/game/mechanics/MechanicsFixture.h"

#include <initializer_list>

// A portrait main camera 10 units high over the origin, a level controller, and the line drawer
// with two stroke templates ("Black", "White") and a pencil. The finger is moved in world units.
class DrawingFixture : public MechanicsFixture {
protected:
    void SetUp() override {
        MechanicsFixture::SetUp();
        engine::RegisterRenderComponents();
        engine::RegisterPhysicsComponents();
        game::RegisterDrawingComponents();
        engine::Input::Reset();
        game::StageController::IsStart = true;
        auto* eye = Make("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform()->SetLocalPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;

        auto* drawing = Make("LineDrawing");
        line = drawing->AddComponent<game::DrawPhysicsLine>();
        for (const char* name : {"Black", "White"}) {
            auto* stroke = engine::GameObject::Create(name, drawing->transform());
            stroke->AddComponent<engine::LineRenderer>();
            stroke->SetActive(false);
            line->lineTemplates.emplace_back(stroke);
        }
        pencil = engine::GameObject::Create("Pencil", drawing->transform());
        pencil->transform()->SetLocalScale({0, 0, 0});
        line->pencel = pencil;
    }
    void TearDown() override {
        engine::Input::Reset();
        MechanicsFixture::TearDown();
    }

    // The level: a controller accepting `lineLenght` simplified vertices, markers collected.
    game::GamePlayController* Level(int lineLenght, game::LineColor color = game::LineColor::Black) {
        auto* level = Make("Level")->AddComponent<game::GamePlayController>();
        level->lineLenght = lineLenght;
        level->LineColor = color;
        Frames(1);
        return level;
    }
    // A round marker of radius 0.3 tagged "Point".
    game::BrushLine* Marker(glm::vec2 at, const char* tag = "Point") {
        auto* o = Make("Marker", at);
        o->SetTag(tag);
        o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
        return o->AddComponent<game::BrushLine>();
    }

    // One frame with the finger down at world (x, y), or lifted.
    void Down(glm::vec2 at) {
        glm::vec3 s = camera->WorldToScreenPoint({at.x, at.y, 0});
        engine::Input::Inject(0, true, {s.x, s.y});
        Frame();
    }
    void Up() {
        engine::Input::Inject(0, false, engine::Input::mousePosition());
        Frame();
    }
    void Frame() {
        engine::Input::BeginFrame();
        Frames(1);
    }
    // Presses at the first point and moves through the others in `steps` frames per leg; stays down.
    void Trace(std::initializer_list<glm::vec2> path, int steps = 6) {
        const glm::vec2* previous = nullptr;
        for (const glm::vec2& p : path) {
            if (!previous) {
                Down(p);
            } else {
                for (int i = 1; i <= steps; ++i) {
                    Down(*previous + (p - *previous) * (float(i) / float(steps)));
                }
            }
            previous = &p;
        }
    }
    void Stroke(std::initializer_list<glm::vec2> path, int steps = 6) {
        Trace(path, steps);
        Up();
    }
    engine::LineRenderer* CurrentLine() const { return line->currentLineRenderer.get(); }

    engine::Camera* camera = nullptr;
    game::DrawPhysicsLine* line = nullptr;
    engine::GameObject* pencil = nullptr;
};
