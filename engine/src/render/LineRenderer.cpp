/*
 * Turns a list of points into a textured triangle strip with width, colour gradient, joints and
 * caps. WorldPoints prepares the path, BuildStrip lays pairs of corners across it and calls
 * AddJoint and AddCap for the rounded parts, and Draw tints, projects and submits the result.
 * Positions live in `corners`, colours and texture coordinates in `vertices`; both grow in step,
 * so one index addresses both. Directions and widths are worked out in the xy plane, while z is
 * carried along.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineSimplify.h"
#include "engine/render/Vertex.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A mitre is at most this many half widths long; sharper joints are cut short.
constexpr float kMinMiterCos = 0.25f;

// A quarter turn counterclockwise: (1, 0) gives (0, 1).
glm::vec2 LeftNormal(glm::vec2 direction) {
    return {-direction.y, direction.x};
}

} // namespace

const EnumInfo& EnumNames(LineTextureMode) {
    static const EnumInfo info{{{"Stretch", 0}, {"Tile", 1}}};
    return info;
}

void LineRenderer::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    v.Field("positions", positions);
    v.Field("useWorldSpace", useWorldSpace);
    v.Field("loop", loop);
    v.Field("startWidth", startWidth);
    v.Field("endWidth", endWidth);
    v.Field("widthMultiplier", widthMultiplier);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("textureMode", textureMode);
    v.Field("numCapVertices", numCapVertices);
    v.Field("numCornerVertices", numCornerVertices);
}

// A negative count empties the line. Shrinking drops points from the end.
void LineRenderer::SetPositionCount(int count) {
    positions.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer '{0}': position index {1} out of range (count {2})", name(), index,
                   positionCount());
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

// An index out of range is logged and yields the origin, so the caller cannot tell it from a real
// point there by the value alone.
glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer '{0}': position index {1} out of range (count {2})", name(), index,
                   positionCount());
        return glm::vec3(0.0f);
    }
    return positions[static_cast<size_t>(index)];
}

// The result replaces the stored points, so indices taken before the call need not name the same
// points afterwards.
void LineRenderer::Simplify(float tolerance) {
    positions = LineSimplify::Simplify(positions, tolerance);
}

std::vector<glm::vec3> LineRenderer::WorldPoints() const {
    std::vector<glm::vec3> points;
    points.reserve(positions.size() + 1);
    const Transform* t = transform();
    for (const glm::vec3& p : positions) {
        // Without a transform the local positions are taken as world positions.
        glm::vec3 w = useWorldSpace || !t ? p : t->TransformPoint(p);
        // A repeated point has no direction: it would make a degenerate joint.
        if (points.empty() || glm::distance(glm::vec2(points.back()), glm::vec2(w)) > 1e-6f) {
            points.push_back(w);
        }
    }
    // The first point is repeated to close the loop once at least three points remain: a triangle
    // gives 4 points, which is why BuildStrip tests for n > 3.
    if (loop && points.size() > 2) {
        points.push_back(points.front());
    }
    return points;
}

Bounds LineRenderer::bounds() const {
    std::vector<glm::vec3> points = WorldPoints();
    if (points.empty()) {
        glm::vec3 origin = transform() ? transform()->position() : glm::vec3(0.0f);
        return {origin, origin};
    }
    Bounds b{points.front(), points.front()};
    for (const glm::vec3& p : points) {
        b.Encapsulate(p);
    }
    // A mitre reaches up to 1 / kMinMiterCos = 4 half widths from its point. With both widths 0.2
    // and a multiplier of 1 the padding is 0.2 * 0.5 * 4 = 0.4.
    float pad = std::max(std::abs(startWidth), std::abs(endWidth)) * std::abs(widthMultiplier) * 0.5f * 4.0f;
    b.min -= glm::vec3(pad, pad, 0);
    b.max += glm::vec3(pad, pad, 0);
    return b;
}

// A half disc on one end of the line: a fan around `centre` from the left edge through the point
// `halfWidth` behind it (along -`forward`) to the right edge. `corner` and `vertex` are the end's
// own position and vertex (colour and u), so the cap blends into the strip.
void LineRenderer::AddCap(glm::vec3 centre, glm::vec2 forward, float halfWidth, const Vertex& end,
                          std::vector<glm::vec3>& corners, std::vector<Vertex>& vertices,
                          std::vector<uint32_t>& indices) const {
    glm::vec2 left = LeftNormal(forward);
    auto first = static_cast<uint32_t>(corners.size());
    corners.push_back(centre);
    vertices.push_back({{}, end.color, {end.uv.x, 0.5f}});
    // One cap vertex gives two steps, at 0, 90 and 180 degrees: left edge, straight behind, right
    // edge.
    int steps = numCapVertices + 1;
    for (int k = 0; k <= steps; ++k) {
        float angle = glm::pi<float>() * static_cast<float>(k) / static_cast<float>(steps);
        glm::vec2 offset = (left * std::cos(angle) - forward * std::sin(angle)) * halfWidth;
        corners.push_back(centre + glm::vec3(offset, 0.0f));
        // The cosine carries v from 0 at the fan's left edge through 0.5 behind the centre to 1 at
        // its right edge.
        vertices.push_back({{}, end.color, {end.uv.x, 0.5f - 0.5f * std::cos(angle)}});
        if (k > 0) {
            // The newest rim vertex; the hub is at `first` and the rim starts one after it, so k =
            // 1 gives the triangle first, first + 1, first + 2.
            auto at = first + 1 + static_cast<uint32_t>(k);
            for (uint32_t i : {first, at - 1, at}) {
                indices.push_back(i);
            }
        }
    }
}

// Rebuilds the three buffers from scratch. Fewer than two usable points leave them empty, which
// Draw takes as nothing to draw.
void LineRenderer::BuildStrip(std::vector<glm::vec3>& corners, std::vector<Vertex>& vertices,
                              std::vector<uint32_t>& indices) const {
    corners.clear();
    vertices.clear();
    indices.clear();
    std::vector<glm::vec3> points = WorldPoints();
    size_t n = points.size();
    if (n < 2) {
        return;
    }
    bool closed = loop && n > 3;
    // A closed line keeps mitred joints even when corner vertices are set.
    bool roundJoints = numCornerVertices > 0 && !closed;
    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i) {
        along[i] = along[i - 1] + glm::distance(points[i - 1], points[i]);
    }
    // Keeps the division by `total` below defined for a line of no length.
    float total = along.back() > 0 ? along.back() : 1.0f;
    auto direction = [&](size_t from, size_t to) {
        return glm::normalize(glm::vec2(points[to]) - glm::vec2(points[from]));
    };
    auto halfWidthAt = [&](float t) {
        // Widths of 0.2 and 0.4 with a multiplier of 1 give a half width of 0.15 at the middle.
        return (startWidth + (endWidth - startWidth) * t) * widthMultiplier * 0.5f;
    };
    // Each point adds a pair of corners across the line, joined to the pair before by a quad.
    uint32_t previous = 0;
    auto addPair = [&](glm::vec3 at, glm::vec2 offset, const Vertex& look, bool join) {
        auto index = static_cast<uint32_t>(corners.size());
        corners.push_back(at + glm::vec3(offset, 0.0f));
        corners.push_back(at - glm::vec3(offset, 0.0f));
        vertices.push_back({{}, look.color, {look.uv.x, 0.0f}});
        vertices.push_back({{}, look.color, {look.uv.x, 1.0f}});
        if (join) {
            // Two triangles over the four corners. In a pair the left corner comes first and the
            // right one follows at index + 1; AddJoint relies on that order.
            for (uint32_t k : {previous, previous + 1, index + 1, previous, index + 1, index}) {
                indices.push_back(k);
            }
        }
        previous = index;
    };
    for (size_t i = 0; i < n; ++i) {
        bool first = i == 0;
        bool last = i == n - 1;
        // A closed line's ends meet: both take the joint between the last and the first segment.
        glm::vec2 in = first ? (closed ? direction(n - 2, n - 1) : direction(0, 1)) : direction(i - 1, i);
        glm::vec2 out = last ? (closed ? direction(0, 1) : direction(n - 2, n - 1)) : direction(i, i + 1);
        float t = along[i] / total;
        float halfWidth = halfWidthAt(t);
        Vertex look{{},
                    Vertex::ColorBytes(Color::Lerp(startColor, endColor, t)),
                    {textureMode == LineTextureMode::Stretch ? t : along[i], 0.0f}};
        if (roundJoints && !first && !last) {
            // The incoming segment ends square, the outgoing one starts square, and a fan fills
            // the outside of the turn.
            addPair(points[i], LeftNormal(in) * halfWidth, look, true);
            uint32_t end = previous;
            // Not joined to the pair before, as both sit on the same point; `previous` now names
            // the outgoing pair, from which the next quad starts.
            addPair(points[i], LeftNormal(out) * halfWidth, look, false);
            AddJoint(points[i], in, out, halfWidth, end, previous, corners, vertices, indices);
            continue;
        }
        glm::vec2 nIn = LeftNormal(in);
        glm::vec2 sum = nIn + LeftNormal(out);
        // When the line doubles back the two normals cancel and cannot be normalised, so the
        // incoming normal is used.
        glm::vec2 miter = glm::dot(sum, sum) > 1e-8f ? glm::normalize(sum) : nIn;
        // Dividing by the cosine keeps the strip's width through the turn: at a right angle it is
        // about 0.707, so the corner lies 1.41 half widths out. The lower bound limits this to 4.
        float length = halfWidth / std::max(glm::dot(miter, nIn), kMinMiterCos);
        addPair(points[i], miter * length, look, !first);
    }
    if (!closed && numCapVertices > 0) {
        // Both ends are copied before a cap is added: AddCap appends to `vertices`, which may move
        // its storage and changes which entry is second to last.
        Vertex start = vertices.front();
        Vertex end = vertices[vertices.size() - 2];
        AddCap(points.front(), direction(0, 1), halfWidthAt(0.0f), start, corners, vertices, indices);
        // The direction is reversed because AddCap builds its half disc behind `forward`, which
        // here must lie beyond the end of the line.
        AddCap(points.back(), -direction(n - 2, n - 1), halfWidthAt(1.0f), end, corners, vertices, indices);
    }
}

// The rounded outside of a turn at `centre`: an arc of numCornerVertices points between the
// incoming segment's last pair (`endPair`) and the outgoing one's first (`startPair`), on the side
// the line turns away from.
void LineRenderer::AddJoint(glm::vec3 centre, glm::vec2 in, glm::vec2 out, float halfWidth, uint32_t endPair,
                            uint32_t startPair, std::vector<glm::vec3>& corners,
                            std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) const {
    float turn = in.x * out.y - in.y * out.x; // > 0: a left turn, so the outside is the right edge
    // A full reversal also has a cross product near 0, but its dot product is negative, so it goes
    // on and gets a half disc.
    if (std::abs(turn) < 1e-6f && glm::dot(in, out) > 0) {
        return; // straight on: the two pairs coincide
    }
    uint32_t side = turn > 0 ? 1 : 0;
    glm::vec2 from = (side == 1 ? -LeftNormal(in) : LeftNormal(in));
    glm::vec2 to = (side == 1 ? -LeftNormal(out) : LeftNormal(out));
    float a0 = std::atan2(from.y, from.x);
    // The signed angle between the two edges, within half a turn either way, so the arc takes the
    // short way round. Turning from (1, 0) to (0, 1) goes from (0, -1) to (1, 0), a sweep of +90
    // degrees.
    float sweep = std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to));
    // A copy, since the vertices appended below may move the storage.
    Vertex look = vertices[endPair];
    auto hub = static_cast<uint32_t>(corners.size());
    corners.push_back(centre);
    vertices.push_back({{}, look.color, {look.uv.x, 0.5f}});
    uint32_t last = endPair + side;
    // Two corner vertices on a 90 degree turn give points at 30 and 60 degrees and three
    // triangles; the last one ends on the outgoing pair's existing corner.
    for (int k = 1; k <= numCornerVertices + 1; ++k) {
        uint32_t next = startPair + side;
        if (k <= numCornerVertices) {
            float angle = a0 + sweep * static_cast<float>(k) / static_cast<float>(numCornerVertices + 1);
            next = static_cast<uint32_t>(corners.size());
            corners.push_back(centre + glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * halfWidth);
            vertices.push_back({{}, look.color, {look.uv.x, static_cast<float>(side)}});
        }
        for (uint32_t i : {hub, last, next}) {
            indices.push_back(i);
        }
        last = next;
    }
}

void LineRenderer::Draw(const DrawContext& context, DrawList& list) {
    // The member buffers are refilled for this draw, so the tint applied below does not build up
    // from one draw to the next.
    BuildStrip(corners_, vertices_, indices_);
    if (indices_.empty()) {
        return;
    }
    const Material* m = activeMaterial();
    if (m && m->color() != Color::White()) {
        Color tint = m->color();
        for (Vertex& v : vertices_) {
            // Bytes are brought to the 0 to 1 range for the multiplication: 128 becomes about 0.5,
            // and a tint of 0.5 then leaves about 0.25.
            const glm::vec4 c = glm::vec4(v.color) / 255.0f;
            v.color = Vertex::ColorBytes(Color{c.r, c.g, c.b, c.a} * tint);
        }
    }
    if (!ProjectToTarget(context, corners_, vertices_)) {
        return;
    }
    glm::vec2 offset = m ? m->mainTextureOffset() : glm::vec2(0.0f);
    glm::vec2 scale = m ? m->mainTextureScale() : glm::vec2(1.0f);
    list.AddMesh(vertices_, indices_, offset, scale, MakeDrawState(context, MainTexture(context)),
                 MakeSortKey(context));
}

} // namespace engine
