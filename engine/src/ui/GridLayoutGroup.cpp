/*
 * Arranges a game object's active children in a grid of equal cells. CellCount settles columns and
 * rows from the constraint, the rectangle's size and the number of children; PreferredSize turns
 * that count into a size, and SetLayout uses both to place the children. Counting and placing both
 * go through LayoutChildren, so they agree on which children take a cell.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

const EnumInfo& EnumNames(GridCorner) {
    static const EnumInfo info{{{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}}};
    return info;
}
const EnumInfo& EnumNames(GridAxis) {
    static const EnumInfo info{{{"Horizontal", 0}, {"Vertical", 1}}};
    return info;
}
const EnumInfo& EnumNames(GridConstraint) {
    static const EnumInfo info{{{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}}};
    return info;
}

void GridLayoutGroup::OnEnable() {
    RectTransform::MarkLayoutChanged();
}
void GridLayoutGroup::OnDisable() {
    RectTransform::MarkLayoutChanged();
}

void GridLayoutGroup::Reflect(FieldVisitor& v) {
    // Marked on every visit, whether or not the visitor goes on to change a field.
    RectTransform::MarkLayoutChanged();
    v.Field("padding", padding);
    v.Field("cellSize", cellSize);
    v.Field("spacing", spacing);
    v.Field("startCorner", startCorner);
    v.Field("startAxis", startAxis);
    v.Field("childAlignment", childAlignment);
    v.Field("constraint", constraint);
    v.Field("constraintCount", constraintCount);
}

namespace {
std::vector<RectTransform*> LayoutChildren(const GameObject& o) {
    std::vector<RectTransform*> out;
    for (const auto& child : o.children()) {
        // Inactive children and those without a RectTransform take no cell, so the ones after them
        // move up and leave no hole.
        if (auto* rt = dynamic_cast<RectTransform*>(child->transform()); rt && child->activeSelf()) {
            out.push_back(rt);
        }
    }
    return out;
}

int CeilDiv(int a, int b) {
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. A divisor of zero or less
    // returns a instead of dividing.
    return b > 0 ? (a + b - 1) / b : a;
}
} // namespace

int GridLayoutGroup::ActiveChildCount() const {
    return static_cast<int>(LayoutChildren(*gameObject()).size());
}

glm::ivec2 GridLayoutGroup::CellCount() const {
    const int n = ActiveChildCount();
    const int count = std::max(1, constraintCount);
    int columns = 1, rows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = count;
        rows = std::max(1, CeilDiv(n, columns));
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = count;
        columns = std::max(1, CeilDiv(n, rows));
    } else {
        const auto* rt = dynamic_cast<const RectTransform*>(transform());
        const glm::vec2 size = rt ? rt->size() : glm::vec2(0.0f);
        const auto fit = [](float space, float cell, float gap) {
            // A line of k cells has k - 1 gaps, so one extra gap is added before dividing: space
            // 320, cell 100 and gap 10 give 330 / 110 = 3. The 0.001 keeps rounding error from
            // losing a cell that fits exactly.
            return cell + gap > 0.0f ? std::max(1, int(std::floor((space + gap + 0.001f) / (cell + gap))))
                                     : 1;
        };
        columns = fit(size.x - float(padding.horizontal()), cellSize.x, spacing.x);
        rows = fit(size.y - float(padding.vertical()), cellSize.y, spacing.y);
    }
    // Only as many lines across the main axis as the children fill.
    if (startAxis == GridAxis::Horizontal) {
        // Two children under a fixed count of 5 columns use 2 columns and 1 row, so alignment
        // works on the filled width and not on empty cells.
        columns = std::clamp(columns, 1, std::max(1, n));
        rows = std::clamp(rows, 1, std::max(1, CeilDiv(n, columns)));
        if (constraint == GridConstraint::Flexible) {
            // A flexible grid ignores how many rows the height allows, or children would be left
            // without a row: 10 children in 3 columns get 4 rows even where 2 fit.
            rows = std::max(1, CeilDiv(n, columns));
        }
    } else {
        rows = std::clamp(rows, 1, std::max(1, n));
        columns = std::clamp(columns, 1, std::max(1, CeilDiv(n, rows)));
        if (constraint == GridConstraint::Flexible) {
            columns = std::max(1, CeilDiv(n, rows));
        }
    }
    return {columns, rows};
}

glm::vec2 GridLayoutGroup::PreferredSize() const {
    const glm::ivec2 cells = CellCount();
    return {float(padding.horizontal()) + cells.x * cellSize.x + std::max(0, cells.x - 1) * spacing.x,
            float(padding.vertical()) + cells.y * cellSize.y + std::max(0, cells.y - 1) * spacing.y};
}

void GridLayoutGroup::SetLayout() {
    auto* self = dynamic_cast<RectTransform*>(transform());
    if (!self) {
        return;
    }
    const std::vector<RectTransform*> children = LayoutChildren(*gameObject());
    const glm::ivec2 cells = CellCount();
    const int perLine = startAxis == GridAxis::Horizontal ? cells.x : cells.y;
    const glm::vec2 required = PreferredSize() - glm::vec2(padding.horizontal(), padding.vertical());
    // Surplus space is shared by the child alignment.
    const glm::vec2 surplus = self->size() - required - glm::vec2(padding.horizontal(), padding.vertical());
    const glm::vec2 start(float(padding.left) + surplus.x * AnchorColumn(childAlignment) * 0.5f,
                          float(padding.top) + surplus.y * AnchorRow(childAlignment) * 0.5f);
    const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (size_t i = 0; i < children.size(); ++i) {
        const int index = static_cast<int>(i);
        // With 3 cells per line, index 5 lands at column 2, row 1 on the horizontal axis, and at
        // column 1, row 2 on the vertical one.
        int x = startAxis == GridAxis::Horizontal ? index % perLine : index / perLine;
        int y = startAxis == GridAxis::Horizontal ? index / perLine : index % perLine;
        if (fromRight) {
            // Mirrors the column, so in a grid of 3 columns the first child goes to column 2 and a
            // part-filled row leaves its gap on the left.
            x = cells.x - 1 - x;
        }
        if (fromBottom) {
            y = cells.y - 1 - y;
        }
        // Inset from the top-left corner of this rectangle.
        RectTransform* child = children[i];
        const glm::vec2 inset(start.x + (cellSize.x + spacing.x) * x, start.y + (cellSize.y + spacing.y) * y);
        const glm::vec2 pivot = child->pivot();
        child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        child->SetSizeDelta(cellSize);
        // The inset is measured downwards while anchored y points up, hence the minus signs, and
        // the position is that of the pivot. A 100 by 50 cell at inset (10, 20) with a centred
        // pivot goes to (60, -45).
        child->SetAnchoredPosition(
            {inset.x + cellSize.x * pivot.x, -inset.y - cellSize.y * (1.0f - pivot.y)});
    }
}

} // namespace engine
