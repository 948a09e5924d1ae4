#include "engine/render/DrawList.h"

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

#include "render/CoverCrop.h"
#include "render/MeshQuad.h"
#include "render/RectFill.h"
#include "render/TexelExact.h"
#include "render/UvSplit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// SDL_RenderGeometryRaw reads colours as SDL_Color straight out of our vertices.
static_assert(sizeof(glm::u8vec4) == sizeof(SDL_Color));
static_assert(offsetof(Vertex, position) == 0 && offsetof(Vertex, color) == 8 && offsetof(Vertex, uv) == 12);

// Rounding noise that is clamped rather than treated as a step into the next texture copy.
constexpr float kUvSlack = 1e-4f;

bool IsFinite(const Vertex& v) {
    return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.uv.x) &&
           std::isfinite(v.uv.y);
}

// Beyond this a float no longer tells texture copies apart, and cell numbers would overflow int.
constexpr float kMaxRepeatUv = 1e6f;

bool RepeatableUv(glm::vec2 uv) {
    return std::abs(uv.x) <= kMaxRepeatUv && std::abs(uv.y) <= kMaxRepeatUv;
}

// A box in target pixels.
struct Box {
    glm::vec2 lo{INFINITY};
    glm::vec2 hi{-INFINITY};

    bool empty() const { return !(lo.x < hi.x && lo.y < hi.y); }
    Box Intersect(const Box& b) const { return {glm::max(lo, b.lo), glm::min(hi, b.hi)}; }
    bool Contains(const Box& b) const {
        return glm::all(glm::lessThanEqual(lo, b.lo)) && glm::all(glm::lessThanEqual(b.hi, hi));
    }
};

Box ToBox(const IntRect& r) {
    return {glm::vec2(r.x, r.y), glm::vec2(r.x + r.w, r.y + r.h)};
}

// The rectangle that four vertices and two triangles fill whole, if they are an axis-aligned quad
// split along a diagonal; corner[k] is where vertex k lies: 0 top-left, 1 top-right, 2 bottom-right,
// 3 bottom-left. The indices must be below 4.
std::optional<Box> FilledRectangle(std::span<const Vertex> v, std::span<const uint32_t> index,
                                   int corner[4]) {
    if (v.size() != 4 || index.size() != 6) {
        return std::nullopt;
    }
    Box box;
    for (const Vertex& p : v) {
        box.lo = glm::min(box.lo, p.position);
        box.hi = glm::max(box.hi, p.position);
    }
    if (box.empty()) {
        return std::nullopt;
    }
    unsigned seen = 0;
    for (int k = 0; k < 4; ++k) {
        const glm::vec2 p = v[k].position;
        const bool right = p.x == box.hi.x;
        const bool bottom = p.y == box.hi.y;
        if ((!right && p.x != box.lo.x) || (!bottom && p.y != box.lo.y)) {
            return std::nullopt;
        }
        corner[k] = bottom ? (right ? 2 : 3) : (right ? 1 : 0);
        seen |= 1u << corner[k];
    }
    if (seen != 0xFu) {
        return std::nullopt;
    }
    // Each triangle takes three different corners and leaves one out; the two fill the rectangle
    // when the corners they leave out are opposite (0 and 2, or 1 and 3).
    int missing[2];
    for (int t = 0; t < 2; ++t) {
        const uint32_t* i = &index[3 * t];
        if (i[0] == i[1] || i[1] == i[2] || i[0] == i[2]) {
            return std::nullopt;
        }
        missing[t] = corner[6 - i[0] - i[1] - i[2]];
    }
    if ((missing[0] ^ missing[1]) != 2) {
        return std::nullopt;
    }
    return box;
}

// The whole pixels a cover (its rectangle counted half a pixel in, infinite past the target's
// edges) hides on both renderers: OpenGL fills the pixels whose centres lie inside a rectangle,
// SDL's software renderer the ones from the rounded-down left edge over the rounded-down width.
Box SurelyHidden(glm::vec2 lo, glm::vec2 hi) {
    Box out;
    for (int axis = 0; axis < 2; ++axis) {
        const float left = lo[axis] - 0.5f;
        const float right = hi[axis] + 0.5f;
        out.lo[axis] = std::isinf(left) ? left : std::max(std::ceil(left - 0.5f), std::floor(left));
        out.hi[axis] = std::isinf(right) ? right : std::ceil(right - 0.5f);
        if (!std::isinf(left) && !std::isinf(right)) {
            out.hi[axis] = std::min(out.hi[axis], std::floor(left) + std::floor(right - left));
        }
    }
    return out;
}

bool NearUnit(float x) {
    return x >= -kUvSlack && x <= 1.0f + kUvSlack;
}

SDL_BlendMode ToSdl(BlendMode mode) {
    switch (mode) {
    case BlendMode::Additive:
        return SDL_BLENDMODE_ADD;
    case BlendMode::Opaque:
        return SDL_BLENDMODE_NONE;
    default:
        return SDL_BLENDMODE_BLEND;
    }
}

uint32_t Biased(int value) {
    return static_cast<uint32_t>(value) ^ 0x80000000u;
}

// Larger depth gives a smaller key. The float's bits are made to order like the float itself.
uint32_t FartherFirst(float depth) {
    uint32_t bits = 0;
    std::memcpy(&bits, &depth, sizeof bits);
    const uint32_t ascending = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    return ~ascending;
}

// Whether four vertices are the corners of an axis-aligned rectangle of one colour whose uv follows
// its sides, in the order top-left, top-right, bottom-right, bottom-left (upright order): SDL's
// software renderer copies a quad given in that order as a rectangle (a fast blit at the image's
// own size), and draws any other order as triangles or a flipped copy, several times slower.
// Either diagonal draws such a quad alike.
bool InUprightOrder(const Vertex q[4]) {
    const bool rectangle = q[0].position.y == q[1].position.y && q[3].position.y == q[2].position.y &&
                           q[0].position.x == q[3].position.x && q[1].position.x == q[2].position.x &&
                           q[0].position.x < q[1].position.x && q[0].position.y < q[3].position.y;
    const bool oneColour = q[1].color == q[0].color && q[2].color == q[0].color && q[3].color == q[0].color;
    return rectangle && oneColour && q[0].uv.y == q[1].uv.y && q[3].uv.y == q[2].uv.y &&
           q[0].uv.x == q[3].uv.x && q[1].uv.x == q[2].uv.x;
}

// The triangles of a quad in upright order.
constexpr uint32_t kUprightIndices[6] = {0, 1, 2, 0, 2, 3};

// A quad's corners in upright order, if it is an upright quad in any order.
bool UprightQuad(std::span<const Vertex> v, std::span<const uint32_t> index, Vertex out[4]) {
    int corner[4];
    if (!FilledRectangle(v, index, corner)) {
        return false;
    }
    for (int k = 0; k < 4; ++k) {
        out[corner[k]] = v[k];
    }
    return InUprightOrder(out);
}

// SDL's software renderer copies an upright quad as a rectangle of whole pixels, cutting the
// fraction off its corner and its size one by one: a 64 px sprite measured as 63.9999 px would be
// stretched to 63 (a resampled copy, several times slower than the blit of an image at its own
// size), and two tiles meeting between pixels would leave a column of the clear colour between
// them. Each corner goes to its nearest pixel instead: a size that is whole but for rounding stays
// whole, and quads that share a side still share it.
void SnapToWholePixels(Vertex quad[4]) {
    for (int k = 0; k < 4; ++k) {
        quad[k].position = {std::round(quad[k].position.x), std::round(quad[k].position.y)};
    }
}

// A mesh of separate quads (a tiled or sliced sprite) on the software renderer: each upright quad
// is handed to SDL in upright order, on whole pixels, so it is copied as a rectangle and meets its
// neighbours without a seam. Quads that are not upright are left as they are.
void SnapQuadsToWholePixels(Vertex* v, uint32_t vertexCount, int* index, uint32_t indexCount, int first) {
    if (vertexCount % 4 != 0 || indexCount != vertexCount / 4 * 6) {
        return;
    }
    for (uint32_t q = 0; q < vertexCount / 4; ++q) {
        int* six = index + q * 6;
        const int corner = first + static_cast<int>(q * 4);
        uint32_t local[6];
        for (int k = 0; k < 6; ++k) {
            if (six[k] < corner || six[k] >= corner + 4) {
                return; // not a mesh of separate quads
            }
            local[k] = static_cast<uint32_t>(six[k] - corner);
        }
        Vertex* quad = v + q * 4;
        Vertex upright[4];
        if (!UprightQuad({quad, 4}, local, upright)) {
            continue;
        }
        std::copy_n(upright, 4, quad);
        for (int k = 0; k < 6; ++k) {
            six[k] = corner + static_cast<int>(kUprightIndices[k]);
        }
        SnapToWholePixels(quad);
    }
}

// The size of the renderer's current target in pixels.
glm::vec2 TargetSize(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) {
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    } else {
        SDL_GetRendererOutputSize(renderer, &w, &h);
    }
    return glm::vec2(w, h);
}

} // namespace

// What an opaque rectangle drawn later covers whole is never seen: it is dropped from the order
// (on llvmpipe and the software renderer every covered pixel costs a fill, and a full-screen
// backdrop over a ground strip would double the frame's fill). A cover's sides inside the target
// are taken in by half a pixel, so only pixels whose centres it surely fills count as covered.
// The covers of a list drawn after this one (coveredLater) hide what lies under them too.
// What an item surely hides of what is drawn before it, if it is an opaque axis-aligned rectangle.
std::optional<glm::vec4> DrawList::CoverOf(const Item& item, glm::vec2 targetSize) const {
    if (item.state.blend != BlendMode::Opaque || item.indexCount != 6) {
        return std::nullopt;
    }
    uint32_t local[6];
    for (int k = 0; k < 6; ++k) {
        local[k] = indices_[item.firstIndex + k] - item.firstVertex;
    }
    int corner[4];
    const auto box = FilledRectangle({vertices_.data() + item.firstVertex, item.vertexCount}, local, corner);
    if (!box) {
        return std::nullopt;
    }
    Box cover = item.state.clip ? box->Intersect(ToBox(*item.state.clip)) : *box;
    for (int axis = 0; axis < 2; ++axis) {
        cover.lo[axis] = cover.lo[axis] <= 0.0f ? -INFINITY : cover.lo[axis] + 0.5f;
        cover.hi[axis] = cover.hi[axis] >= targetSize[axis] ? INFINITY : cover.hi[axis] - 0.5f;
    }
    return glm::vec4(cover.lo, cover.hi);
}

std::vector<glm::vec4> DrawList::OpaqueCovers(glm::ivec2 targetSize) const {
    std::vector<glm::vec4> out;
    for (const Item& item : items_) {
        if (auto cover = CoverOf(item, glm::vec2(targetSize))) {
            out.push_back(*cover);
        }
    }
    return out;
}

void DrawList::DropCovered(RenderDevice& device, std::span<const glm::vec4> coveredLater, Stats& stats) {
    const glm::vec2 size = TargetSize(device.sdlRenderer());
    covers_.clear();
    for (size_t i = 0; i < order_.size(); ++i) {
        if (auto cover = CoverOf(items_[order_[i]], size)) {
            covers_.push_back({glm::vec2(*cover), glm::vec2(cover->z, cover->w), i});
        }
    }
    for (const glm::vec4& cover : coveredLater) {
        covers_.push_back({glm::vec2(cover), glm::vec2(cover.z, cover.w), SIZE_MAX});
    }
    if (covers_.empty()) {
        return;
    }
    size_t kept = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        if (Covered(i, size)) {
            ++stats.covered;
        } else {
            CropUnderLaterCover(i, size, stats);
            order_[kept++] = order_[i];
        }
    }
    order_.resize(kept);
}

// covers_ is in draw order (the covers of a later list at the end): only the covers after the item
// are tried, from the last one back.
bool DrawList::Covered(size_t at, glm::vec2 targetSize) const {
    const Box target{glm::vec2(0.0f), targetSize};
    if (covers_.back().at <= at) {
        return false;
    }
    const Item& item = items_[order_[at]];
    Box box;
    for (uint32_t k = 0; k < item.vertexCount; ++k) {
        box.lo = glm::min(box.lo, vertices_[item.firstVertex + k].position);
        box.hi = glm::max(box.hi, vertices_[item.firstVertex + k].position);
    }
    box = box.Intersect(target);
    if (item.state.clip) {
        box = box.Intersect(ToBox(*item.state.clip));
    }
    for (auto cover = covers_.rbegin(); cover != covers_.rend() && cover->at > at; ++cover) {
        if (box.empty() || Box{cover->lo, cover->hi}.Contains(box)) {
            return true;
        }
    }
    return false;
}

void DrawList::CropUnderLaterCover(size_t at, glm::vec2 targetSize, Stats& stats) {
    Item& item = items_[order_[at]];
    if (item.vertexCount != 4 || item.indexCount != 6) {
        return;
    }
    uint32_t local[6];
    for (int k = 0; k < 6; ++k) {
        local[k] = indices_[item.firstIndex + k] - item.firstVertex;
    }
    Vertex quad[4];
    if (!UprightQuad({vertices_.data() + item.firstVertex, 4}, local, quad)) {
        return;
    }
    // Transformed corners carry float noise; a thousandth of a pixel changes no pixel centre.
    const auto whole = [](glm::vec2 p) {
        return glm::all(glm::lessThanEqual(glm::abs(p - glm::round(p)), glm::vec2(1e-3f)));
    };
    if (!whole(quad[0].position) || !whole(quad[2].position)) {
        return; // cut at fractional corners, the software renderer's parts could miss a row
    }
    // A scaled image's parts would be sampled from other texels on the software renderer.
    const Texture* texture = item.state.texture;
    const std::array<int, 6> upright{0, 1, 2, 0, 2, 3};
    if (texture != nullptr && !texture->plainColor() &&
        !DrawnTexelForPixel({quad, 4}, upright, texture->width(), texture->height())) {
        return;
    }
    Box shown = Box{quad[0].position, quad[2].position}.Intersect({glm::vec2(0.0f), targetSize});
    if (item.state.clip) {
        shown = shown.Intersect(ToBox(*item.state.clip));
    }
    const auto area = [](const Box& b) { return b.empty() ? 0.0f : (b.hi.x - b.lo.x) * (b.hi.y - b.lo.y); };
    // Only a cover that hides a quarter of what shows is worth the extra quads.
    float bestArea = area(shown) / 4.0f;
    std::optional<Box> best;
    for (const Cover& cover : covers_) {
        if (cover.at <= at) {
            continue;
        }
        const Box hidden = SurelyHidden(cover.lo, cover.hi);
        if (const float a = area(hidden.Intersect(shown)); a > bestArea) {
            bestArea = a;
            best = hidden;
        }
    }
    if (!best) {
        return;
    }
    const auto first = static_cast<uint32_t>(vertices_.size());
    const int parts = QuadOutsideBox(quad, best->lo, best->hi, vertices_);
    if (parts == 0) {
        return;
    }
    item.firstVertex = first;
    item.vertexCount = static_cast<uint32_t>(4 * parts);
    item.firstIndex = static_cast<uint32_t>(indices_.size());
    item.indexCount = static_cast<uint32_t>(6 * parts);
    for (uint32_t b = first; b < first + item.vertexCount; b += 4) {
        indices_.insert(indices_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    ++stats.cropped;
}

void DrawList::Report(Problem problem, const std::string& text) {
    if ((reported_ & problem) == 0) {
        reported_ |= problem;
        Log::Error("{0}", text);
    }
}

bool DrawList::Validate(std::span<const Vertex> vertices, std::span<const uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        Report(kBadIndex, Log::Format("DrawList: {0} indices do not make whole triangles; submission dropped",
                                      indices.size()));
        return false;
    }
    for (uint32_t index : indices) {
        if (index >= vertices.size()) {
            Report(kBadIndex,
                   Log::Format("DrawList: index {0} out of range ({1} vertices); submission dropped", index,
                               vertices.size()));
            return false;
        }
    }
    if (!std::all_of(vertices.begin(), vertices.end(), IsFinite)) {
        Report(kNotFinite, "DrawList: vertex position or uv is not a finite number; submission dropped");
        return false;
    }
    return true;
}

bool DrawList::UvInsideTexture(std::span<const Vertex> vertices) {
    return std::all_of(vertices.begin(), vertices.end(),
                       [](const Vertex& v) { return NearUnit(v.uv.x) && NearUnit(v.uv.y); });
}

// Fully transparent colour changes nothing under alpha or additive blending, yet SDL would still
// fill every pixel (an invisible full-screen overlay costs the software renderer milliseconds).
bool DrawList::Invisible(const DrawState& state, std::span<const Vertex> vertices) {
    return state.blend != BlendMode::Opaque &&
           std::all_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return v.color.a == 0; });
}

// SDL treats an empty clip rectangle as no clipping at all, so such submissions are dropped here.
bool DrawList::ClippedAway(const DrawState& state) {
    return state.clip && state.clip->empty();
}

bool DrawList::TileCountAllowed(double tiles) {
    if (tiles >= 1 && tiles <= kMaxTiles) {
        return true;
    }
    Report(kTooManyTiles,
           Log::Format("DrawList: repeating texture would need more than {0} tiles; submission dropped",
                       kMaxTiles));
    return false;
}

void DrawList::BeginItem(const DrawState& state, const SortKey& key) {
    Item item;
    item.firstVertex = static_cast<uint32_t>(vertices_.size());
    item.firstIndex = static_cast<uint32_t>(indices_.size());
    item.state = state;
    item.key = key;
    if (std::isnan(item.key.depth) || item.key.depth == 0.0f) {
        item.key.depth = 0.0f; // NaN has no place in the order; -0 is the same depth as +0
    }
    items_.push_back(item);
}

void DrawList::EndItem() {
    Item& item = items_.back();
    item.vertexCount = static_cast<uint32_t>(vertices_.size()) - item.firstVertex;
    item.indexCount = static_cast<uint32_t>(indices_.size()) - item.firstIndex;
    if (item.indexCount == 0) {
        vertices_.resize(item.firstVertex);
        items_.pop_back();
        return;
    }
    PutUpright(item);
}

// An upright quad is kept corner by corner from its top-left, whatever order its maker gave, so
// that it reaches SDL in the order the software renderer copies as a rectangle.
void DrawList::PutUpright(Item& item) {
    if (item.vertexCount != 4 || item.indexCount != 6) {
        return;
    }
    uint32_t* index = indices_.data() + item.firstIndex;
    Vertex* quad = vertices_.data() + item.firstVertex;
    bool inOrder = true;
    for (int k = 0; k < 6; ++k) {
        inOrder = inOrder && index[k] == item.firstVertex + kUprightIndices[k];
    }
    if (inOrder && InUprightOrder(quad)) {
        item.upright = true; // as sprites come
        return;
    }
    uint32_t local[6];
    for (int k = 0; k < 6; ++k) {
        local[k] = index[k] - item.firstVertex;
    }
    Vertex upright[4];
    if (!UprightQuad({quad, 4}, local, upright)) {
        return;
    }
    std::copy_n(upright, 4, quad);
    for (int k = 0; k < 6; ++k) {
        index[k] = item.firstVertex + kUprightIndices[k];
    }
    item.upright = true;
}

void DrawList::AddTriangles(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                            const DrawState& state, const SortKey& key) {
    if (indices.empty() || ClippedAway(state) || !Validate(vertices, indices) || Invisible(state, vertices)) {
        return;
    }
    if (state.texture != nullptr && !UvInsideTexture(vertices)) {
        const bool repeatable =
            std::all_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return RepeatableUv(v.uv); });
        double tiles = repeatable ? 0 : kMaxTiles + 1.0;
        for (size_t i = 0; repeatable && i < indices.size(); i += 3) {
            tiles += UvCellCount(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
        }
        if (!TileCountAllowed(tiles)) {
            return;
        }
        BeginItem(state, key);
        AddSplitTriangles(vertices, indices);
        EndItem();
        return;
    }
    BeginItem(state, key);
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    if (state.texture != nullptr) {
        for (size_t i = base; i < vertices_.size(); ++i) {
            vertices_[i].uv = glm::clamp(vertices_[i].uv, glm::vec2(0.0f), glm::vec2(1.0f));
        }
    }
    for (uint32_t index : indices) {
        indices_.push_back(base + index);
    }
    EndItem();
}

void DrawList::AddSplitTriangles(std::span<const Vertex> vertices, std::span<const uint32_t> indices) {
    for (size_t i = 0; i < indices.size(); i += 3) {
        const Vertex& a = vertices[indices[i]];
        const Vertex& b = vertices[indices[i + 1]];
        const Vertex& c = vertices[indices[i + 2]];
        SplitTriangleAtUvGrid(a, b, c, vertices_, indices_);
    }
}

void DrawList::AddMesh(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                       glm::vec2 uvOffset, glm::vec2 uvScale, const DrawState& state, const SortKey& key) {
    if (uvOffset == glm::vec2(0.0f) && uvScale == glm::vec2(1.0f)) {
        AddTriangles(vertices, indices, state, key);
        return;
    }
    meshScratch_.assign(vertices.begin(), vertices.end());
    for (Vertex& v : meshScratch_) {
        v.uv = v.uv * uvScale + uvOffset;
    }
    if (const std::optional<MeshQuad> quad = AsMeshQuad(meshScratch_, indices);
        quad && state.texture != nullptr) {
        AddRepeatingQuad(quad->corners, quad->uvMin, quad->uvMax, quad->color, state, key);
        return;
    }
    AddTriangles(meshScratch_, indices, state, key);
}

void DrawList::AddQuad(const std::array<glm::vec2, 4>& corners, glm::vec2 uvMin, glm::vec2 uvMax,
                       glm::u8vec4 color, const DrawState& state, const SortKey& key) {
    const bool inside = NearUnit(uvMin.x) && NearUnit(uvMin.y) && NearUnit(uvMax.x) && NearUnit(uvMax.y);
    if (state.texture != nullptr && !inside) {
        AddRepeatingQuad(corners, uvMin, uvMax, color, state, key);
        return;
    }
    uvMin = glm::clamp(uvMin, glm::vec2(0.0f), glm::vec2(1.0f));
    uvMax = glm::clamp(uvMax, glm::vec2(0.0f), glm::vec2(1.0f));
    const std::array<Vertex, 4> quad{
        Vertex{corners[0], color, uvMin}, Vertex{corners[1], color, {uvMax.x, uvMin.y}},
        Vertex{corners[2], color, uvMax}, Vertex{corners[3], color, {uvMin.x, uvMax.y}}};
    if (ClippedAway(state) || Invisible(state, quad)) {
        return;
    }
    if (!std::all_of(quad.begin(), quad.end(), IsFinite)) {
        Report(kNotFinite, "DrawList: quad corner or uv is not a finite number; submission dropped");
        return;
    }
    // Sprites come through here by the thousand: the indices are known to be good.
    BeginItem(state, key);
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), quad.begin(), quad.end());
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    EndItem();
}

void DrawList::AddRepeatingQuad(const std::array<glm::vec2, 4>& corners, glm::vec2 uvMin, glm::vec2 uvMax,
                                glm::u8vec4 color, const DrawState& state, const SortKey& key) {
    if (state.texture == nullptr) {
        AddQuad(corners, uvMin, uvMax, color, state, key); // nothing to repeat
        return;
    }
    const std::array<Vertex, 4> probe{Vertex{corners[0], color, uvMin}, Vertex{corners[1], color, uvMax},
                                      Vertex{corners[2], color, uvMin}, Vertex{corners[3], color, uvMax}};
    if (!std::all_of(probe.begin(), probe.end(), IsFinite)) {
        Report(kNotFinite, "DrawList: quad corner or uv is not a finite number; submission dropped");
        return;
    }
    const double tiles = RepeatableUv(uvMin) && RepeatableUv(uvMax)
                             ? UvCellSpan(uvMin.x, uvMax.x) * UvCellSpan(uvMin.y, uvMax.y)
                             : kMaxTiles + 1.0;
    if (ClippedAway(state) || Invisible(state, probe) || !TileCountAllowed(tiles)) {
        return;
    }
    BeginItem(state, key);
    TileQuad(corners, uvMin, uvMax, color, vertices_, indices_);
    EndItem();
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    items_.clear();
}

// Sorts 16-byte integer keys instead of comparing through the items. The keys are made in
// submission order and the sort is stable, so equal keys keep that order (merge sort is also
// the faster one here: frames are mostly runs that are already in order).
void DrawList::SortItems() {
    auto before = [](const SortEntry& a, const SortEntry& b) {
        return a.layerAndOrder != b.layerAndOrder ? a.layerAndOrder < b.layerAndOrder : a.depth < b.depth;
    };
    sortEntries_.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        const SortKey& key = items_[i].key;
        sortEntries_[i] = {(static_cast<uint64_t>(Biased(key.layer)) << 32) | Biased(key.order),
                           FartherFirst(key.depth), static_cast<uint32_t>(i)};
    }
    if (!std::is_sorted(sortEntries_.begin(), sortEntries_.end(), before)) {
        std::stable_sort(sortEntries_.begin(), sortEntries_.end(), before);
    }
    order_.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        order_[i] = sortEntries_[i].index;
    }
}

void DrawList::SampleNearestWhenTexelForPixel(SDL_Renderer* renderer, const Texture& texture) const {
    const SDL_ScaleMode wanted =
        DrawnTexelForPixel(scratchVertices_, scratchIndices_, texture.width(), texture.height())
            ? SDL_ScaleModeNearest
            : SDL_ScaleModeLinear;
    SDL_ScaleMode current = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture.sdlTexture(), &current);
    if (current != wanted) {
        // SDL sets the filter at once, for the draws it still holds of this texture too.
        SDL_RenderFlush(renderer);
        SDL_SetTextureScaleMode(texture.sdlTexture(), wanted);
    }
}

void DrawList::DrawRun(RenderDevice& device, size_t first, size_t last, Stats& stats) {
    const DrawState& state = items_[order_[first]].state;
    size_t vertexTotal = 0;
    size_t indexTotal = 0;
    for (size_t i = first; i < last; ++i) {
        vertexTotal += items_[order_[i]].vertexCount;
        indexTotal += items_[order_[i]].indexCount;
    }
    scratchVertices_.resize(vertexTotal);
    scratchIndices_.resize(indexTotal);
    Vertex* vertexOut = scratchVertices_.data();
    int* indexOut = scratchIndices_.data();
    const bool software = device.isSoftware();
    for (size_t i = first; i < last; ++i) {
        const Item& item = items_[order_[i]];
        const int shift =
            static_cast<int>(vertexOut - scratchVertices_.data()) - static_cast<int>(item.firstVertex);
        Vertex* copied = vertexOut;
        vertexOut = std::copy_n(vertices_.data() + item.firstVertex, item.vertexCount, vertexOut);
        const uint32_t* indexIn = indices_.data() + item.firstIndex;
        for (uint32_t k = 0; k < item.indexCount; ++k) {
            indexOut[k] = static_cast<int>(indexIn[k]) + shift;
        }
        if (software && item.upright) {
            SnapToWholePixels(copied);
        } else if (software) {
            SnapQuadsToWholePixels(copied, item.vertexCount, indexOut, item.indexCount,
                                   static_cast<int>(copied - scratchVertices_.data()));
        }
        indexOut += item.indexCount;
    }
    SDL_Renderer* renderer = device.sdlRenderer();
    // A texture of one plain colour only tints: drawn untextured, SDL fills instead of sampling.
    const auto plain = state.texture != nullptr ? state.texture->plainColor() : std::nullopt;
    SDL_Texture* texture = state.texture != nullptr && !plain ? state.texture->sdlTexture() : nullptr;
    if (plain && *plain != glm::u8vec4(255)) {
        for (Vertex& v : scratchVertices_) {
            v.color = glm::u8vec4((glm::uvec4(v.color) * glm::uvec4(*plain) + 127u) / 255u);
        }
    }
    if (texture == nullptr && state.blend == BlendMode::Additive && device.isSoftware()) {
        // SDL 2.26's software renderer fills an untextured axis-aligned quad as a rectangle and
        // loses additive blending on the way; textured geometry keeps it. The uv must not be
        // constant either, or SDL takes the same fill path, so it is mapped from the positions.
        texture = device.whiteTexture().sdlTexture();
        glm::vec2 lo = scratchVertices_.front().position;
        glm::vec2 hi = lo;
        for (const Vertex& v : scratchVertices_) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        const glm::vec2 extent = glm::max(hi - lo, glm::vec2(1e-3f));
        for (Vertex& v : scratchVertices_) {
            v.uv = glm::clamp((v.position - lo) / extent, glm::vec2(0.0f), glm::vec2(1.0f));
        }
    }
    if (texture == nullptr && state.blend == BlendMode::Opaque && device.isSoftware() &&
        FillUprightRects(renderer, scratchVertices_, scratchIndices_)) {
        ++stats.drawCalls;
        stats.items += static_cast<int>(last - first);
        stats.triangles += static_cast<int>(scratchIndices_.size() / 3);
        return;
    }
    if (texture != nullptr && !device.isSoftware()) {
        SampleNearestWhenTexelForPixel(renderer, *state.texture);
    }
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, ToSdl(state.blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer, ToSdl(state.blend));
    }
    const Vertex* v = scratchVertices_.data();
    const int rc = SDL_RenderGeometryRaw(
        renderer, texture, &v->position.x, sizeof(Vertex), reinterpret_cast<const SDL_Color*>(&v->color),
        sizeof(Vertex), &v->uv.x, sizeof(Vertex), static_cast<int>(scratchVertices_.size()),
        scratchIndices_.data(), static_cast<int>(scratchIndices_.size()), sizeof(int));
    ++stats.drawCalls;
    stats.items += static_cast<int>(last - first);
    stats.triangles += static_cast<int>(scratchIndices_.size() / 3);
    if (rc != 0) {
        ++stats.failedCalls;
        Report(kCallFailed, Log::Format("DrawList: SDL_RenderGeometry failed: {0}", SDL_GetError()));
    }
}

DrawList::Stats DrawList::Flush(RenderDevice& device, std::span<const glm::vec4> coveredLater) {
    Stats stats;
    SortItems();
    SDL_Renderer* renderer = device.sdlRenderer();
    DropCovered(device, coveredLater, stats);
    std::optional<IntRect> clip;
    size_t first = 0;
    while (first < order_.size()) {
        const DrawState& state = items_[order_[first]].state;
        size_t last = first + 1;
        while (last < order_.size() && items_[order_[last]].state == state) {
            ++last;
        }
        if (state.clip != clip) {
            clip = state.clip;
            const SDL_Rect rect = clip ? SDL_Rect{clip->x, clip->y, clip->w, clip->h} : SDL_Rect{};
            SDL_RenderSetClipRect(renderer, clip ? &rect : nullptr);
        }
        DrawRun(device, first, last, stats);
        first = last;
    }
    if (clip) {
        SDL_RenderSetClipRect(renderer, nullptr);
    }
    Clear();
    lastStats_ = stats;
    return stats;
}

} // namespace engine
