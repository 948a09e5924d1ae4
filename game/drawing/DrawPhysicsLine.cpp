/*
 * Runs a stroke from press to release in LateUpdate. Draw samples the pointer: the press copies a
 * template into brushLine, movement adds vertices to currentLineRenderer, and the lift goes to
 * Release, which raises DrawEndEvent, has FinishDraw judge the line and then hides it. The isDraw
 * flag lets the markers flag themselves meanwhile. GamePlayController supplies the line colour and
 * the vertex limit, and is told of a win.
 */
#include "game/drawing/DrawPhysicsLine.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

#include "game/drawing/BrushLine.h"
#include "game/drawing/DrawEndEvent.h"
#include "game/sound/SoundManager.h"
#include "game/stage/GamePlayController.h"
#include "game/stage/GameUIController.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

namespace {

// Handles turn null when their marker is destroyed. FinishDraw dereferences the entries without a
// check, so it has to call this first.
void RemoveGone(std::vector<engine::Ref<BrushLine>>& points) {
    std::erase_if(points, [](const engine::Ref<BrushLine>& p) { return !p; });
}

void ClearFlags(const std::vector<engine::Ref<BrushLine>>& points) {
    for (BrushLine* p : points) {
        if (p) {
            p->isOn = false;
        }
    }
}

} // namespace

void DrawPhysicsLine::Reflect(engine::FieldVisitor& v) {
    v.Field("m_camera", m_camera);
    v.Field("lineTemplates", lineTemplates);
    v.Field("pencel", pencel);
    v.Field("Points", Points);
    v.Method("AddPoints", [this] { AddPoints(); });
}

void DrawPhysicsLine::Awake() {
    instance.Register(this);
}

// LateUpdate no longer runs on a disabled component, so a stroke cut off midway would otherwise
// leave multi-touch off.
void DrawPhysicsLine::OnDisable() {
    RestoreMultiTouch();
}

void DrawPhysicsLine::OnDestroy() {
    RestoreMultiTouch();
    instance.Release(this);
}

void DrawPhysicsLine::LateUpdate() {
    if (OverButtonsCount <= 0) {
        Draw();
    }
    // A stroke lifted over a button is not judged, but the finger is off the screen all the same.
    if (!engine::Input::GetMouseButton(0)) {
        RestoreMultiTouch();
    }
}

// Looks at the handles rather than the size, because destroyed markers stay in Points until the
// next RemoveGone.
bool DrawPhysicsLine::HasMarkers() const {
    return std::any_of(Points.begin(), Points.end(), [](const engine::Ref<BrushLine>& p) { return bool(p); });
}

void DrawPhysicsLine::Draw() {
    if (!HasMarkers()) {
        return;
    }
    // Press, hold and release are separate tests, not alternatives, so a press and a lift reported
    // in the same frame still begin and end a stroke.
    if (engine::Input::GetMouseButtonDown(0)) {
        lastPos = PointerWorld();
        CreateBrush();
        isDraw = true;
        HoldSingleTouch();
    }
    if (engine::Input::GetMouseButton(0) && isDraw) {
        const glm::vec2 p = PointerWorld();
        const glm::vec2 step = p - lastPos;
        // Compares squared lengths: 1e-10 stands for a step of 0.00001 units. On the press frame
        // the step is normally zero, so the starting point is not added again.
        if (glm::dot(step, step) >= kMinStepSquared) {
            AddPoint(p);
            lastPos = p;
            SoundManager::Drawing();
        }
        ShowPencil(p);
    }
    if (engine::Input::GetMouseButtonUp(0) && isDraw) {
        Release();
    }
}

void DrawPhysicsLine::Release() {
    const auto sameStroke = [this](const engine::Ref<engine::GameObject>& s) {
        return s.get() == brushLine.get();
    };
    // brushLine keeps pointing at the last stroke after its release. If the next press makes no
    // copy, the same object arrives here again, and this test keeps it from being listed twice.
    if (brushLine && std::none_of(ListBrushLineDisable.begin(), ListBrushLineDisable.end(), sameStroke)) {
        ListBrushLineDisable.push_back(brushLine);
    }
    // Lowered before the listeners run, so they see the stroke as ended and the markers can no
    // longer flag themselves.
    isDraw = false;
    DrawEndEvent::RaiseAll();
    FinishDraw();
    if (brushLine) {
        brushLine->SetActive(false);
    }
    // Forgotten here so that a later press which fails to make a line neither extends nor is
    // judged by this one.
    currentLineRenderer = nullptr;
    HidePencil();
    RestoreMultiTouch();
}

void DrawPhysicsLine::CreateBrush() {
    GamePlayController* level = GamePlayController::Instance;
    if (!level) {
        return;
    }
    const size_t index = level->LineColor == LineColor::Black ? 0 : 1;
    brush = index < lineTemplates.size() ? lineTemplates[index].get() : nullptr;
    if (!brush) {
        engine::Log::Error("DrawPhysicsLine on '{0}': no stroke template {1} (field 'lineTemplates')",
                           gameObject()->name(), static_cast<int>(index));
        return;
    }
    // The copy becomes a child of this object, so the strokes disappear with it when a win
    // deactivates it.
    engine::GameObject* copy = engine::Instantiate(*brush, transform());
    copy->SetActive(true);
    auto* line = copy->GetComponent<engine::LineRenderer>();
    if (!line) {
        engine::Log::Error("DrawPhysicsLine on '{0}': stroke template '{1}' has no LineRenderer",
                           gameObject()->name(), brush->name());
    } else {
        const glm::vec3 at(PointerWorld(), 0.0f);
        // The line begins with two vertices on the same spot, giving it both ends at once;
        // AddPoint appends after them.
        line->SetPositions({at, at});
    }
    currentLineRenderer = line;
    brushLine = copy;
}

void DrawPhysicsLine::AddPoint(glm::vec2 pointPos) {
    if (engine::LineRenderer* line = currentLineRenderer) {
        line->positions.emplace_back(pointPos.x, pointPos.y, 0.0f);
    }
}

void DrawPhysicsLine::FinishDraw() {
    RemoveGone(Points);
    // This is also true for an empty list; the Points.empty() test below stops that from counting
    // as a win.
    const bool allOn =
        std::all_of(Points.begin(), Points.end(), [](const engine::Ref<BrushLine>& p) { return p->isOn; });
    if (!allOn) {
        // One stroke must pass over every marker: a miss forgets the markers it did touch.
        ClearFlags(Points);
        return;
    }
    engine::LineRenderer* line = currentLineRenderer;
    GamePlayController* level = GamePlayController::Instance;
    // Without a line (the game screen's reset armed the drawing, or no template) there is nothing to
    // measure: the stroke fails and the markers keep their flags.
    if (Points.empty() || !line || !level) {
        return;
    }
    // Simplifying first makes the count reflect bends rather than pointer samples. With legs well
    // over 1 unit, a straight drag comes down to about 2 vertices, an L to 3 and a Z to 4, so a
    // limit of 3 accepts the L and refuses the Z.
    line->Simplify(kSimplifyTolerance);
    if (line->positionCount() > level->lineLenght) {
        return; // too many bends: the flags stay, so the next stroke only has to be short enough
    }
    if (GameUIController::Instance) {
        GameUIController::Instance->SetUIInGame(false);
    }
    level->FinishDraw();
    ClearFlags(Points);
    // Done last, after the level has handled the win: it stops LateUpdate, and so any further
    // stroke, until the object is activated again.
    gameObject()->SetActive(false);
}

void DrawPhysicsLine::AddPoints() {
    RemoveGone(Points);
    for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag("Point")) {
        auto* marker = object->GetComponent<BrushLine>();
        if (!marker) {
            engine::Log::Error("DrawPhysicsLine: object '{0}' is tagged \"Point\" but has no BrushLine",
                               object->name());
            continue;
        }
        if (std::none_of(Points.begin(), Points.end(),
                         [marker](const engine::Ref<BrushLine>& p) { return p.get() == marker; })) {
            Points.emplace_back(marker);
        }
    }
}

// An assigned m_camera takes precedence over the main one. With no camera the result is lastPos,
// so the step in Draw is zero and no vertex is added.
glm::vec2 DrawPhysicsLine::PointerWorld() const {
    const engine::Camera* camera = m_camera ? m_camera.get() : engine::Camera::main();
    if (!camera) {
        return lastPos;
    }
    const glm::vec2 screen = engine::Input::mousePosition();
    return glm::vec2(camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}));
}

// The pencil is shown and hidden by its scale, 1 or 0, while its object stays active. Its own z is
// kept, so following the finger does not change its depth.
void DrawPhysicsLine::ShowPencil(glm::vec2 at) {
    if (engine::GameObject* pencil = pencel) {
        engine::Transform* t = pencil->transform();
        t->SetPosition({at.x, at.y, t->position().z});
        t->SetLocalScale({1, 1, 1});
    }
}

void DrawPhysicsLine::HidePencil() {
    if (engine::GameObject* pencil = pencel) {
        pencil->transform()->SetLocalScale({0, 0, 0});
    }
}

void DrawPhysicsLine::HoldSingleTouch() {
    // Saved only if nothing is held yet: a second save during a hold would record the false set
    // below, and the restore would then leave multi-touch off.
    if (!singleTouchHeld_) {
        multiTouchBefore_ = engine::Input::multiTouchEnabled();
        singleTouchHeld_ = true;
    }
    engine::Input::setMultiTouchEnabled(false);
}

// Reached from several places, even every frame without a press. The flag makes repeated calls do
// nothing, so a setting changed elsewhere between strokes is not overwritten.
void DrawPhysicsLine::RestoreMultiTouch() {
    if (singleTouchHeld_) {
        engine::Input::setMultiTouchEnabled(multiTouchBefore_);
        singleTouchHeld_ = false;
    }
}

} // namespace game
