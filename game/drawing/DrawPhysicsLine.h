#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include "game/core/InstanceSlot.h"
#include "game/stage/DrawPhysicsLineBase.h"
#include "game/widgets/HandleButtonEvent.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class Camera;
class LineRenderer;
} // namespace engine

namespace game {

class BrushLine;

// The game scene's one-stroke drawing. The player presses and drags: a line follows the finger
// and a pencil rides on it. When the finger is lifted the stroke wins the level if it passed over
// every marker of the level (BrushLine, collected by AddPoints) and its line, simplified with a
// tolerance of 1 world unit, has at most GamePlayController::lineLenght vertices; otherwise it
// simply disappears and the player may draw again. The line is only drawn: no collider, no body.
//
// Strokes run in LateUpdate, after the markers have looked at this frame's pointer in Update. A
// level without markers draws nothing, so taps and drags of other levels leave no line. While a
// stroke is held only the primary touch is reported (a second finger neither draws nor presses
// anything); the previous multi-touch setting comes back when the finger is lifted.
// Main thread only; the static fields are shared by the whole game.
class DrawPhysicsLine : public DrawPhysicsLineBase {
public:
    static constexpr float kSimplifyTolerance = 1.0f; // world units
    static constexpr float kMinStepSquared = 1e-10f;  // a pointer that moved less adds no vertex

    // The live drawing component, set on creation.
    static inline InstanceSlot<DrawPhysicsLine> instance;
    // How many buttons the pointer is over; drawing pauses while it is above zero. The same counter
    // as the buttons' own, so the button pieces and the screens that hide lower one number. Never
    // clamped.
    static inline int& OverButtonsCount = HandleButtonEvent::OverButtonsCount;
    static bool IsOverButtons() { return OverButtonsCount > 0; }

    engine::Ref<engine::Camera> m_camera; // none: the main camera
    // Stroke templates: entry 0 for LineColor::Black, entry 1 for any other colour. Each is an
    // object with a LineRenderer (its width, material and colour are template data).
    std::vector<engine::Ref<engine::GameObject>> lineTemplates;
    engine::Ref<engine::LineRenderer> currentLineRenderer;             // the stroke being drawn
    glm::vec2 lastPos{0.0f};                                           // the last vertex added, world units
    engine::Ref<engine::GameObject> pencel;                            // shown and moved with the finger
    engine::Ref<engine::GameObject> brushLine;                         // the current stroke's object
    std::vector<engine::Ref<BrushLine>> Points;                        // the level's markers
    engine::Ref<engine::GameObject> brush;                             // the template of the current stroke
    std::vector<engine::Ref<engine::GameObject>> ListBrushLineDisable; // finished strokes, hidden

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Drops markers that are gone, then appends every active object tagged "Point" not yet listed.
    void AddPoints() override;
    // The steps of a stroke: a copy of the level's template at the pointer, one more vertex, and
    // the judgement on release.
    void CreateBrush();
    void AddPoint(glm::vec2 pointPos);
    void FinishDraw();

private:
    void Draw();
    void Release();
    bool HasMarkers() const override;
    glm::vec2 PointerWorld() const;
    void ShowPencil(glm::vec2 at);
    void HidePencil();
    void HoldSingleTouch();
    void RestoreMultiTouch();

    bool singleTouchHeld_ = false; // multi-touch is off for the current stroke
    bool multiTouchBefore_ = true;
};

} // namespace game
