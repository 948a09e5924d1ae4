#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

#include <glm/vec2.hpp>

namespace engine {

class RectTransform;

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
const EnumInfo& EnumNames(GridCorner);
const EnumInfo& EnumNames(GridAxis);
const EnumInfo& EnumNames(GridConstraint);

// Places the active children of its object in a grid of equal cells, filling rows (startAxis
// Horizontal) or columns from startCorner. Flexible fits as many cells as the rectangle holds.
// Children are anchored at the top-left and sized to cellSize; the canvas runs the layout in its
// layout pass, SetLayout() runs it at once. The canvas lays out only after a change (RectTransform),
// so code that changes these fields afterwards calls Canvas::ForceUpdateCanvases().
class GridLayoutGroup : public Behaviour {
public:
    RectOffset padding;
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    void SetLayout();
    // Columns and rows the current children fill.
    glm::ivec2 CellCount() const;
    // The size that holds every child with padding (what a content size fitter applies).
    glm::vec2 PreferredSize() const;
    int ActiveChildCount() const;
};

} // namespace engine
