#pragma once

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Vertex.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

// How a line's texture runs along it.
enum class LineTextureMode {
    Stretch, // u goes 0..1 over the whole line
    Tile,    // u grows by 1 per world unit of length (the material's texture scale sets the repeat)
};
const EnumInfo& EnumNames(LineTextureMode);

// A polyline drawn as a strip of quads in the xy plane, its width and colour blended from start to
// end over the line's length, with mitred joints. Points are in world space, or in the object's
// local space when useWorldSpace is false. Textured by the material's "_MainTex" (v across the line,
// u along it per textureMode, then texture scale and offset) and tinted by "_Color".
class LineRenderer : public Renderer {
public:
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    LineTextureMode textureMode = LineTextureMode::Stretch;
    // Vertices of the arc that rounds each end of an open line (0: square ends).
    int numCapVertices = 0;
    // Vertices of the arc that rounds the outside of each turn of an open line (0: mitred joints).
    int numCornerVertices = 0;

    void Reflect(FieldVisitor& v) override;
    Bounds bounds() const override;
    void Draw(const DrawContext& context, DrawList& list) override;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // New points are placed at the origin.
    void SetPositionCount(int count);
    // Out-of-range indices are logged and ignored (GetPosition returns the origin).
    void SetPosition(int index, const glm::vec3& position);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }
    void SetWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }
    void SetColors(const Color& start, const Color& end) {
        startColor = start;
        endColor = end;
    }
    // Drops points within tolerance of the simplified line (Ramer–Douglas–Peucker, LineSimplify).
    void Simplify(float tolerance);

    // The strip's corners in world space: two per point (left, right), their colours and uv
    // (v = 0 on the left edge), and the triangles. Empty for fewer than two points.
    void BuildStrip(std::vector<glm::vec3>& corners, std::vector<Vertex>& vertices,
                    std::vector<uint32_t>& indices) const;

private:
    void AddJoint(glm::vec3 centre, glm::vec2 in, glm::vec2 out, float halfWidth, uint32_t endPair,
                  uint32_t startPair, std::vector<glm::vec3>& corners, std::vector<Vertex>& vertices,
                  std::vector<uint32_t>& indices) const;
    void AddCap(glm::vec3 centre, glm::vec2 forward, float halfWidth, const Vertex& end,
                std::vector<glm::vec3>& corners, std::vector<Vertex>& vertices,
                std::vector<uint32_t>& indices) const;

    std::vector<glm::vec3> WorldPoints() const;

    std::vector<glm::vec3> corners_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

} // namespace engine
