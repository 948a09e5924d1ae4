#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

#include <glm/vec3.hpp>

#include <vector>

namespace game {

// A path-authoring tool: a list of point objects, starting at Body, shown on a line as the
// smoothed path through them (the way points). While levels are being edited (IsEditingLevel) it
// keeps itself at x = y = 0, drops destroyed points and refreshes the line every frame; in play
// the per-frame update does nothing and only the operations below change the path.
class PathMakerController : public engine::Behaviour {
public:
    // The static state of a run, as a fresh process starts it.
    struct RunState {
        // Set by authoring tools; false while the game is played.
        bool IsEditingLevel = false;

        bool operator==(const RunState&) const = default;
    };
    static const RunState& runState() { return run_; }
    static void ResetRunState() { run_ = RunState{}; }

private:
    static RunState run_;

public:
    static inline bool& IsEditingLevel = run_.IsEditingLevel;

    // The line that shows the way points (optional).
    engine::Ref<engine::LineRenderer> LineRenderer;
    // The path's points; the first is Body.
    std::vector<engine::Ref<engine::Transform>> ListTransforms;
    // The points last shown.
    std::vector<glm::vec3> WayPoints;
    // Where the path starts; the space its vertex path is expressed in.
    engine::Ref<engine::Transform> Body;

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;

    // Adds a child "Point N" at `point` (x and y mirrored when this object is turned 180 degrees
    // about z), after Body when the list is empty, and refreshes the line.
    void AddPoint(const glm::vec3& point);
    // More than two points: the smoothed path's local points, those on z = 0 moved by
    // CurveLineDrawer::DrawPointOffset; two points: their positions; fewer: Body's position
    // (nothing without Body). The line, when set, shows them.
    void UpdatePoints();
    // Forces every way point to the drawing depth (DrawPointOffset.z) and shows them again.
    void Refresh();

private:
    void ShowWayPoints();
};

inline PathMakerController::RunState PathMakerController::run_{};

} // namespace game
