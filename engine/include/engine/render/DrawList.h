#pragma once

#include "engine/render/DrawState.h"
#include "engine/render/SortKey.h"
#include "engine/render/Vertex.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace engine {

class RenderDevice;
class Texture;

// Collects a frame's triangles, then draws them in sort order with as few SDL_RenderGeometry calls
// as the order allows. Positions are target pixels (see Vertex). Every submission copies its data.
//
// Texture coordinates outside 0..1 repeat the texture: SDL2 rejects them, so such geometry is cut
// at the integer uv lines into pieces that each lie inside one copy of the texture.
class DrawList {
public:
    struct Stats {
        int items = 0;       // submissions drawn
        int drawCalls = 0;   // SDL_RenderGeometry calls made
        int triangles = 0;   // triangles handed to SDL
        int failedCalls = 0; // calls SDL refused (logged)
        int covered = 0;     // submissions left out under an opaque rectangle drawn after them
        int cropped = 0;     // upright quads cut down to what an opaque rectangle drawn after them leaves
    };

    // Most tiles one submission may be cut into; a larger one is dropped with an error.
    static constexpr int kMaxTiles = 16384;

    // Triangles: every three indices (into vertices) make one. Bad indices, non-finite numbers or
    // too many tiles drop the submission with an error.
    void AddTriangles(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                      const DrawState& state, const SortKey& key);
    // As AddTriangles, with every uv first mapped to uv * uvScale + uvOffset (a material's texture
    // scale and offset).
    void AddMesh(std::span<const Vertex> vertices, std::span<const uint32_t> indices, glm::vec2 uvOffset,
                 glm::vec2 uvScale, const DrawState& state, const SortKey& key);
    // A quad with corners top-left, top-right, bottom-right, bottom-left; uvMin goes to the
    // top-left corner and uvMax to the bottom-right (swap components to mirror). A uv rect outside
    // 0..1 is drawn as AddRepeatingQuad.
    void AddQuad(const std::array<glm::vec2, 4>& corners, glm::vec2 uvMin, glm::vec2 uvMax, glm::u8vec4 color,
                 const DrawState& state, const SortKey& key);
    // A quad whose uv rect may extend past 0..1 (tiling, scrolling: uvMin = offset,
    // uvMax = offset + scale): cut at the wrap lines into one sub-quad per texture copy, each with
    // uv in 0..1. Positions inside the quad are interpolated bilinearly from the corners.
    void AddRepeatingQuad(const std::array<glm::vec2, 4>& corners, glm::vec2 uvMin, glm::vec2 uvMax,
                          glm::u8vec4 color, const DrawState& state, const SortKey& key);

    // Draws everything onto the device's current target and empties the list. What lies whole
    // under an opaque rectangle drawn after it, in this list or in coveredLater (the
    // OpaqueCovers() of a list drawn next), is left out.
    Stats Flush(RenderDevice& device, std::span<const glm::vec4> coveredLater = {});
    // The opaque axis-aligned rectangles of the list as it is, (x0, y0, x1, y1) in target pixels of
    // the given size, each taken in half a pixel where it lies inside the target.
    std::vector<glm::vec4> OpaqueCovers(glm::ivec2 targetSize) const;
    // Empties the list without drawing; keeps the memory for the next frame.
    void Clear();

    bool empty() const { return items_.empty(); }
    size_t itemCount() const { return items_.size(); }
    size_t vertexCount() const { return vertices_.size(); }
    const Stats& lastStats() const { return lastStats_; }

private:
    struct Item {
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        DrawState state;
        SortKey key;
        bool upright = false; // an upright quad, kept from its top-left corner (see PutUpright)
    };

    // A SortKey as integers that compare in draw order (see SortItems).
    struct SortEntry {
        uint64_t layerAndOrder;
        uint32_t depth;
        uint32_t index; // submission index
    };

    enum Problem : uint32_t {
        kBadIndex = 1u << 0,
        kNotFinite = 1u << 1,
        kTooManyTiles = 1u << 2,
        kCallFailed = 1u << 3,
    };

    bool Validate(std::span<const Vertex> vertices, std::span<const uint32_t> indices);
    static bool UvInsideTexture(std::span<const Vertex> vertices);
    static bool ClippedAway(const DrawState& state);
    static bool Invisible(const DrawState& state, std::span<const Vertex> vertices);
    void AddSplitTriangles(std::span<const Vertex> vertices, std::span<const uint32_t> indices);
    bool TileCountAllowed(double tiles);
    void BeginItem(const DrawState& state, const SortKey& key);
    void EndItem();
    void PutUpright(Item& item);
    void Report(Problem problem, const std::string& text);
    void SortItems();
    void DrawRun(RenderDevice& device, size_t first, size_t last, Stats& stats);
    // OpenGL: nearest sampling for a run drawn texel for pixel (the same pixels, cheaper to fill
    // on llvmpipe), linear for anything scaled, turned or placed between pixels.
    void SampleNearestWhenTexelForPixel(SDL_Renderer* renderer, const Texture& texture) const;
    void DropCovered(RenderDevice& device, std::span<const glm::vec4> coveredLater, Stats& stats);
    std::optional<glm::vec4> CoverOf(const Item& item, glm::vec2 targetSize) const;
    bool Covered(size_t at, glm::vec2 targetSize) const;
    // Cuts out of an upright quad on whole pixels the part a later cover hides, when that is a
    // good part of what shows of it (scenery under a full-width panel, a dim under a dialog).
    void CropUnderLaterCover(size_t at, glm::vec2 targetSize, Stats& stats);

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Item> items_;
    std::vector<uint32_t> order_;
    std::vector<SortEntry> sortEntries_;
    // Opaque rectangles of the sorted order: what they cover, and their place in it.
    struct Cover {
        glm::vec2 lo, hi;
        size_t at;
    };
    std::vector<Cover> covers_;
    std::vector<Vertex> meshScratch_;
    std::vector<Vertex> scratchVertices_;
    std::vector<int> scratchIndices_;
    Stats lastStats_;
    uint32_t reported_ = 0; // problems already logged by this list: each is logged once
};

} // namespace engine
