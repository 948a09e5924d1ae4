/*
 * Splits a triangle mesh into the parts below and above a line in its xy plane. Each triangle is
 * read into three corners and clipped twice, once per side, and each resulting polygon is appended
 * to that side's mesh as a fan. The two sides use the same crossing tests and fractions, so their
 * cut edges meet. The input mesh is not modified, and vertices are not shared between source
 * triangles.
 */
#include "game/cutting/MeshCutter.h"

#include "game/cutting/ShapeCutter.h"

#include <glm/common.hpp>

#include <cmath>
#include <vector>

namespace game {

namespace {

constexpr float kMinArea = 1e-8f;

struct Corner {
    glm::vec3 position;
    glm::vec2 uv{0};
    engine::Color color;
};

Corner Lerp(const Corner& a, const Corner& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::mix(a.uv, b.uv, t),
            engine::Color::Lerp(a.color, b.color, t)};
}

float Area(const std::vector<Corner>& polygon) {
    float twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec3& p = polygon[i].position;
        const glm::vec3& q = polygon[(i + 1) % polygon.size()].position;
        twice += p.x * q.y - q.x * p.y;
    }
    return std::abs(twice) * 0.5f;
}

// The part of the triangle on one side of the line (Sutherland-Hodgman against one half-plane).
std::vector<Corner> Clip(const Corner (&triangle)[3], const ShapeCutter::InfiniteLine& line, bool below) {
    // Triangle (0,0) (2,0) (0,2) cut at y = 1 gives (0,1) (0,0) (2,0) (1,1) below and (0,1) (1,1)
    // (0,2) above. The crossing is added before the current corner, which keeps the winding.
    std::vector<Corner> out;
    for (int i = 0; i < 3; ++i) {
        const Corner& previous = triangle[(i + 2) % 3];
        const Corner& current = triangle[i];
        glm::vec2 p0{previous.position};
        glm::vec2 p1{current.position};
        if (line.DoesSegmentCross(p0, p1)) {
            out.push_back(Lerp(previous, current, line.CrossingFraction(p0, p1)));
        }
        // A corner exactly on the line is not below it, so it goes to the upper side.
        if (line.IsPointBelow(p1) == below) {
            out.push_back(current);
        }
    }
    return out;
}

void AddPolygon(engine::Mesh& mesh, const std::vector<Corner>& polygon, bool withUv, bool withColors) {
    // Drops empty clips and slivers, such as those left when the line only touches a corner.
    if (polygon.size() < 3 || Area(polygon) <= kMinArea) {
        return;
    }
    // Indices are relative to the vertices already in the mesh, so this must be read before the
    // new ones are added.
    int first = static_cast<int>(mesh.vertices.size());
    for (const Corner& c : polygon) {
        mesh.vertices.push_back(c.position);
        if (withUv)
            mesh.uv.push_back(c.uv);
        if (withColors)
            mesh.colors.push_back(c.color);
    }
    // A clipped triangle is convex, so a fan covers it.
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
        mesh.triangles.insert(mesh.triangles.end(), {first, first + i, first + i + 1});
    }
}

} // namespace

MeshCutter::CutResult MeshCutter::Cut(const engine::Mesh& mesh, glm::vec2 lineStart, glm::vec2 lineEnd) {
    ShapeCutter::InfiniteLine line(lineStart, lineEnd);
    // Optional arrays are used only when they match the vertices one to one, since they are read
    // with the same index.
    bool withUv = mesh.uv.size() == mesh.vertices.size() && !mesh.uv.empty();
    bool withColors = mesh.colors.size() == mesh.vertices.size() && !mesh.colors.empty();
    CutResult result;
    // One or two leftover indices at the end are ignored.
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        Corner triangle[3];
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            int index = mesh.triangles[t + static_cast<size_t>(k)];
            if (index < 0 || static_cast<size_t>(index) >= mesh.vertices.size()) {
                valid = false;
                break;
            }
            auto i = static_cast<size_t>(index);
            triangle[k] = {mesh.vertices[i], withUv ? mesh.uv[i] : glm::vec2(0),
                           withColors ? mesh.colors[i] : engine::Color::White()};
        }
        if (!valid) {
            continue; // a broken mesh is reported by its renderer
        }
        AddPolygon(result.firstSideMesh, Clip(triangle, line, true), withUv, withColors);
        AddPolygon(result.secondSideMesh, Clip(triangle, line, false), withUv, withColors);
    }
    return result;
}

} // namespace game
