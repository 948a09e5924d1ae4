/*
 * Cuts triangles and quads along the integer uv lines and appends the pieces as indexed triangles.
 * Triangles go through Strips twice, first by u into columns and then by v into cells, and EmitFan
 * writes each cell. Quads need no clipping: EdgeCuts finds the cut positions per axis and TileQuad
 * emits a sub-quad for each pair of intervals. UvCellSpan and UvCellCount do the counting in
 * double, so a caller can measure the work before asking for it.
 */
#include "render/UvSplit.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A polygon corner with every attribute as floats so that cuts interpolate all of them.
struct ClipVertex {
    glm::vec2 position;
    glm::vec4 color;
    glm::vec2 uv;
};

using Polygon = std::vector<ClipVertex>;

// Colours stay on the 0..255 scale, which ColorToBytes relies on when it rounds and clamps them
// back.
ClipVertex ToClip(const Vertex& v) {
    return {v.position, glm::vec4(v.color), v.uv};
}

ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) {
    return {a.position + (b.position - a.position) * t, a.color + (b.color - a.color) * t,
            a.uv + (b.uv - a.uv) * t};
}

// Splits a convex polygon by the line uv[axis] == at into the part below and the part above.
// Corners on the line go to both parts.
void SplitPolygon(const Polygon& polygon, int axis, float at, Polygon& below, Polygon& above) {
    // The outputs are cleared before the input is read, so neither may be the polygon itself.
    below.clear();
    above.clear();
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const ClipVertex& a = polygon[i];
        const ClipVertex& b = polygon[(i + 1) % n];
        const float da = a.uv[axis] - at;
        const float db = b.uv[axis] - at;
        if (da <= 0) {
            below.push_back(a);
        }
        if (da >= 0) {
            above.push_back(a);
        }
        // Strictly opposite signs keep da - db away from zero. With da = -0.25 and db = 0.75 the
        // cut lies at t = 0.25 from a.
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            ClipVertex cut = Lerp(a, b, da / (da - db));
            cut.uv[axis] = at; // exactly on the line, so both sides agree on the seam
            below.push_back(cut);
            above.push_back(cut);
        }
    }
    // A part that only touches the line has one or two corners and no area, so it is dropped.
    if (below.size() < 3) {
        below.clear();
    }
    if (above.size() < 3) {
        above.clear();
    }
}

// First cell index and number of cells a range covers; a range ending on a grid line does not
// spill into the next cell.
void CellRange(float lo, float hi, int& first, int& count) {
    // The range 0.25..2 gives first 0 and count 2, since ceil(2) - 1 = 1 is the last cell. For an
    // empty range on a grid line, such as 1..1, max lifts the last cell from 0 to 1, so the count
    // stays at 1. Cell indices have to fit an int.
    const double f = std::floor(static_cast<double>(lo));
    const double last = std::max(f, std::ceil(static_cast<double>(hi)) - 1.0);
    first = static_cast<int>(f);
    count = static_cast<int>(last - f) + 1;
}

// Cuts a polygon into strips along one axis; each strip comes with its cell index on that axis.
void Strips(const Polygon& polygon, int axis, std::vector<std::pair<int, Polygon>>& out) {
    float lo = polygon[0].uv[axis];
    float hi = lo;
    for (const ClipVertex& v : polygon) {
        lo = std::min(lo, v.uv[axis]);
        hi = std::max(hi, v.uv[axis]);
    }
    int first = 0;
    int count = 0;
    CellRange(lo, hi, first, count);
    Polygon rest = polygon;
    Polygon below;
    Polygon above;
    for (int i = 0; i < count - 1 && !rest.empty(); ++i) {
        SplitPolygon(rest, axis, static_cast<float>(first + i + 1), below, above);
        if (!below.empty()) {
            out.emplace_back(first + i, below);
        }
        // Lines are taken in rising order, so below is a finished strip and the part above is what
        // the next line cuts.
        rest.swap(above);
    }
    if (!rest.empty()) {
        out.emplace_back(first + count - 1, rest);
    }
}

glm::u8vec4 ColorToBytes(const glm::vec4& c) {
    const glm::vec4 r = glm::clamp(glm::round(c), glm::vec4(0.0f), glm::vec4(255.0f));
    return glm::u8vec4(r);
}

// The fan needs a convex polygon. Each cell gets its own vertices because a corner shared by two
// cells has a different uv in each: u = 1 becomes 1 in cell 0 and 0 in cell 1. Four corners from
// base 10 give the triangles 10, 11, 12 and 10, 12, 13.
void EmitFan(const Polygon& polygon, int cellU, int cellV, std::vector<Vertex>& outVertices,
             std::vector<uint32_t>& outIndices) {
    const auto base = static_cast<uint32_t>(outVertices.size());
    for (const ClipVertex& v : polygon) {
        outVertices.push_back({v.position, ColorToBytes(v.color),
                               UvInCell(v.uv, static_cast<float>(cellU), static_cast<float>(cellV))});
    }
    for (uint32_t i = 1; i + 1 < polygon.size(); ++i) {
        outIndices.insert(outIndices.end(), {base, base + i, base + i + 1});
    }
}

// The cut positions of a uv range in 0..1 along the quad's edge, with the cell each piece is in.
struct Cut {
    double s;
    int cell;
};

std::vector<Cut> EdgeCuts(float from, float to) {
    std::vector<Cut> cuts;
    int first = 0;
    int count = 0;
    CellRange(std::min(from, to), std::max(from, to), first, count);
    const double span = static_cast<double>(to) - from;
    cuts.push_back({0.0, 0});
    for (int i = 1; i < count; ++i) {
        // The span is not zero here: a range with from == to covers one cell, so the loop does not
        // run.
        cuts.push_back({(first + i - static_cast<double>(from)) / span, 0});
    }
    cuts.push_back({1.0, 0});
    if (span < 0) {
        // On a falling range the grid lines come out backwards: 2.5 to 0 gives 0.6 and then 0.2,
        // and reversing the inner cuts makes s rise again.
        std::reverse(cuts.begin() + 1, cuts.end() - 1);
    }
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        // The midpoint picks the cell because the ends lie on grid lines, where rounding could tip
        // floor either way. For 2.5 to 0 the pieces get cells 2, 1 and 0.
        const double mid = from + span * (cuts[i].s + cuts[i + 1].s) * 0.5;
        cuts[i].cell = count == 1 ? first : static_cast<int>(std::floor(mid));
    }
    return cuts;
}

glm::vec2 Bilinear(const std::array<glm::vec2, 4>& c, double s, double t) {
    const glm::dvec2 top = glm::dvec2(c[0]) + (glm::dvec2(c[1]) - glm::dvec2(c[0])) * s;
    const glm::dvec2 bottom = glm::dvec2(c[3]) + (glm::dvec2(c[2]) - glm::dvec2(c[3])) * s;
    return glm::vec2(top + (bottom - top) * t);
}

} // namespace

double UvCellSpan(float lo, float hi) {
    if (lo > hi) {
        std::swap(lo, hi);
    }
    const double f = std::floor(static_cast<double>(lo));
    return std::max(f, std::ceil(static_cast<double>(hi)) - 1.0) - f + 1.0;
}

// The box can count more than the triangle fills: uv corners (0,0), (2,0) and (0,2) give 4, while
// the split yields 3 pieces.
double UvCellCount(const Vertex& a, const Vertex& b, const Vertex& c) {
    const float uLo = std::min({a.uv.x, b.uv.x, c.uv.x});
    const float uHi = std::max({a.uv.x, b.uv.x, c.uv.x});
    const float vLo = std::min({a.uv.y, b.uv.y, c.uv.y});
    const float vHi = std::max({a.uv.y, b.uv.y, c.uv.y});
    return UvCellSpan(uLo, uHi) * UvCellSpan(vLo, vHi);
}

glm::vec2 UvInCell(glm::vec2 uv, float cellU, float cellV) {
    return glm::clamp(uv - glm::vec2(cellU, cellV), glm::vec2(0.0f), glm::vec2(1.0f));
}

void SplitTriangleAtUvGrid(const Vertex& a, const Vertex& b, const Vertex& c,
                           std::vector<Vertex>& outVertices, std::vector<uint32_t>& outIndices) {
    const Polygon triangle{ToClip(a), ToClip(b), ToClip(c)};
    std::vector<std::pair<int, Polygon>> columns;
    Strips(triangle, 0, columns);
    std::vector<std::pair<int, Polygon>> cells;
    for (const auto& [cellU, column] : columns) {
        cells.clear();
        Strips(column, 1, cells);
        for (const auto& [cellV, cell] : cells) {
            EmitFan(cell, cellU, cellV, outVertices, outIndices);
        }
    }
}

void TileQuad(const std::array<glm::vec2, 4>& corners, glm::vec2 uvMin, glm::vec2 uvMax, glm::u8vec4 color,
              std::vector<Vertex>& outVertices, std::vector<uint32_t>& outIndices) {
    const std::vector<Cut> us = EdgeCuts(uvMin.x, uvMax.x);
    const std::vector<Cut> vs = EdgeCuts(uvMin.y, uvMax.y);
    const glm::dvec2 span = glm::dvec2(uvMax) - glm::dvec2(uvMin);
    auto uvAt = [&](double s, double t) { return glm::vec2(glm::dvec2(uvMin) + span * glm::dvec2(s, t)); };
    for (size_t j = 0; j + 1 < vs.size(); ++j) {
        for (size_t i = 0; i + 1 < us.size(); ++i) {
            const double s0 = us[i].s, s1 = us[i + 1].s, t0 = vs[j].s, t1 = vs[j + 1].s;
            const auto cu = static_cast<float>(us[i].cell), cv = static_cast<float>(vs[j].cell);
            const auto base = static_cast<uint32_t>(outVertices.size());
            const std::array<glm::dvec2, 4> st{glm::dvec2(s0, t0), glm::dvec2(s1, t0), glm::dvec2(s1, t1),
                                               glm::dvec2(s0, t1)};
            // Neighbouring sub-quads compute their shared corners from the same cut values, so the
            // positions match exactly and no gap opens.
            for (const glm::dvec2& p : st) {
                outVertices.push_back({Bilinear(corners, p.x, p.y), color, UvInCell(uvAt(p.x, p.y), cu, cv)});
            }
            outIndices.insert(outIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
}

} // namespace engine
