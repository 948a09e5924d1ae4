/*
 * Turns a sprite, its draw mode and its flip flags into coloured triangles for a DrawList. Draw
 * resolves texture, tint and state, then sends Simple mode to DrawSimple as one quad, while the
 * other modes fill corners_ and indices_ through AddQuad. Those corners are in local space around
 * the pivot; they are flipped, tinted and projected together at the end of Draw. The four buffers
 * are members reused from call to call, so Draw clears or resizes them before use. bounds() works
 * from the same size, pivot and flips, which keeps the culling box in step with what is drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Vertex.h"

#include "render/AffinePoint.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// More tiles than this are not drawn one by one: the sprite is drawn as a single stretched tile.
constexpr double kMaxTiles = 4096;

} // namespace

// The unnamed parameter only picks the overload by its type. The table is built on the first call
// and shared by later ones.
const EnumInfo& EnumNames(SpriteDrawMode) {
    static const EnumInfo info{{{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}}};
    return info;
}

void SpriteRenderer::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    v.Field("sprite", sprite);
    v.Field("color", color);
    v.Field("flipX", flipX);
    v.Field("flipY", flipY);
    v.Field("drawMode", drawMode);
    v.Field("size", size);
}

// The size field counts only outside Simple mode, where the sprite's own size is used. Negative
// components become zero, so the builders never see an inverted box, and a zero size ends in no
// quads.
glm::vec2 SpriteRenderer::DrawnSize() const {
    if (drawMode == SpriteDrawMode::Simple) {
        return sprite ? sprite->size() : glm::vec2(0.0f);
    }
    return glm::max(size, glm::vec2(0.0f));
}

Bounds SpriteRenderer::bounds() const {
    const Transform* t = transform();
    if (!sprite || !t) {
        glm::vec3 origin = t ? t->position() : glm::vec3(0.0f);
        return {origin, origin};
    }
    glm::vec2 s = DrawnSize();
    // The pivot is a fraction of the size, and local zero lies on it: pivot (0.5, 0.5) with size
    // (4, 2) gives lo (-2, -1) and hi (2, 1).
    glm::vec2 lo = -sprite->pivot() * s;
    glm::vec2 hi = lo + s;
    // Culling asks every renderer for its box every frame: one matrix for the four corners.
    const glm::mat4& toWorld = t->localToWorldMatrix();
    // The box starts from a real corner, not from zero, which would stretch it to the world
    // origin. All four corners are needed because a rotation can make any of them the extreme one.
    const glm::vec3 first = AffinePoint(toWorld, Flipped({lo, 0.0f}));
    Bounds b{first, first};
    for (glm::vec2 c : {glm::vec2(hi.x, lo.y), hi, glm::vec2(lo.x, hi.y)}) {
        b.Encapsulate(AffinePoint(toWorld, Flipped({c, 0.0f})));
    }
    return b;
}

// Corners go in as top-left, top-right, bottom-right, bottom-left, and base offsets the indices
// past the quads already there: the second quad gets 4, 5, 6, 4, 6, 7.
void SpriteRenderer::AddQuad(glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi) {
    // lo is the bottom-left corner; uvLo its texture coordinate (image y runs down).
    auto base = static_cast<uint32_t>(corners_.size());
    corners_.push_back({{lo.x, hi.y, 0}, {uvLo.x, uvHi.y}});
    corners_.push_back({{hi.x, hi.y, 0}, {uvHi.x, uvHi.y}});
    corners_.push_back({{hi.x, lo.y, 0}, {uvHi.x, uvLo.y}});
    corners_.push_back({{lo.x, lo.y, 0}, {uvLo.x, uvLo.y}});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        indices_.push_back(base + i);
    }
}

void SpriteRenderer::BuildSliced(const Sprite& s) {
    glm::vec2 drawn = DrawnSize();
    glm::vec2 texSize = glm::max(glm::vec2(s.textureSize()), glm::vec2(1.0f));
    glm::vec4 border = s.border(); // left, bottom, right, top in pixels
    glm::vec4 world = border / s.pixelsPerUnit();
    // Borders wider than the drawn size shrink together so the corners meet.
    float fx = world.x + world.z > drawn.x && world.x + world.z > 0 ? drawn.x / (world.x + world.z) : 1.0f;
    // With a bottom border of 3, a top border of 1 and a drawn height of 2, fy is 0.5: the borders
    // become 1.5 and 0.5, both inner lines fall on lo.y + 1.5, and the middle row has no height.
    float fy = world.y + world.w > drawn.y && world.y + world.w > 0 ? drawn.y / (world.y + world.w) : 1.0f;
    glm::vec2 lo = -s.pivot() * drawn;
    float xs[4] = {lo.x, lo.x + world.x * fx, lo.x + drawn.x - world.z * fx, lo.x + drawn.x};
    float ys[4] = {lo.y, lo.y + world.y * fy, lo.y + drawn.y - world.w * fy, lo.y + drawn.y};
    glm::vec2 uvMin = s.uvMin();
    glm::vec2 uvMax = s.uvMax();
    // Borders are divided by the whole texture's size because uv spans the texture, not the
    // sprite: 16 pixels of a 64 wide texture are 0.25. The shrink factors are not applied here, so
    // a shrunk corner shows its full image, squeezed.
    float us[4] = {uvMin.x, uvMin.x + border.x / texSize.x, uvMax.x - border.z / texSize.x, uvMax.x};
    // Row 0 is the bottom row, so the v values start at uvMax.y and go down to uvMin.y.
    float vs[4] = {uvMax.y, uvMax.y - border.y / texSize.y, uvMin.y + border.w / texSize.y, uvMin.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Skips cells without area, which come from a missing border or from borders that were
            // shrunk until they meet.
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) {
                continue;
            }
            AddQuad({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]},
                    {us[col + 1], vs[row + 1]});
        }
    }
}

void SpriteRenderer::BuildTiled(const Sprite& s) {
    glm::vec2 drawn = DrawnSize();
    glm::vec2 tile = s.size();
    glm::vec2 lo = -s.pivot() * drawn;
    glm::vec2 uvMin = s.uvMin();
    glm::vec2 uvMax = s.uvMax();
    // A tile without area would make the divisions below divide by zero.
    if (tile.x <= 0 || tile.y <= 0) {
        return;
    }
    // The counts stay in double until the limit has been checked, so a huge ratio is not cast to
    // int first. A drawn width of 5 with tiles 2 wide gives 3 columns, the last one cut.
    double columns = std::ceil(drawn.x / tile.x);
    double rows = std::ceil(drawn.y / tile.y);
    if (columns * rows > kMaxTiles) {
        Log::Error("SpriteRenderer '{0}': {1} tiles is too many, drawn stretched", name(), columns * rows);
        AddQuad(lo, lo + drawn, {uvMin.x, uvMax.y}, {uvMax.x, uvMin.y});
        return;
    }
    for (int row = 0; row < static_cast<int>(rows); ++row) {
        for (int col = 0; col < static_cast<int>(columns); ++col) {
            glm::vec2 a = lo + glm::vec2(static_cast<float>(col), static_cast<float>(row)) * tile;
            // Tiling starts at the bottom-left corner, so only the last column and the top row are
            // cut. In the example of width 5, the third tile runs from 4 to 5, its fraction is
            // 0.5, and its uv stops halfway across the image.
            glm::vec2 b = glm::min(a + tile, lo + drawn);
            glm::vec2 fraction = (b - a) / tile;
            glm::vec2 uvLo{uvMin.x, uvMax.y};
            glm::vec2 uvHi{uvMin.x + (uvMax.x - uvMin.x) * fraction.x,
                           uvMax.y - (uvMax.y - uvMin.y) * fraction.y};
            AddQuad(a, b, uvLo, uvHi);
        }
    }
}

void SpriteRenderer::Draw(const DrawContext& context, DrawList& list) {
    const Sprite* s = sprite.get();
    const Transform* t = transform();
    if (!s || !t) {
        return;
    }
    const Texture* texture = s->GetTexture(context.device);
    if (!texture) {
        return;
    }
    const Material* m = activeMaterial();
    const glm::u8vec4 tint = Vertex::ColorBytes(m ? color * m->color() : color);
    DrawState state = MakeDrawState(context, texture);
    if (state.blend == BlendMode::Opaque && tint.a < 255) {
        state.blend = BlendMode::Alpha; // an opaque backdrop fading in or out
    }
    if (drawMode == SpriteDrawMode::Simple) {
        DrawSimple(context, *s, tint, state, list);
        return;
    }
    corners_.clear();
    indices_.clear();
    if (drawMode == SpriteDrawMode::Sliced) {
        BuildSliced(*s);
    } else {
        BuildTiled(*s);
    }
    // Nothing was built, for instance because the drawn size is zero.
    if (corners_.empty()) {
        return;
    }
    local_.resize(corners_.size());
    vertices_.resize(corners_.size());
    for (size_t i = 0; i < corners_.size(); ++i) {
        // A flip moves the corner but leaves its uv alone, and that is what mirrors the image. The
        // positions of vertices_ are filled in by ProjectToTarget, so only uv and colour are set
        // here.
        local_[i] = Flipped(corners_[i].position);
        vertices_[i].uv = corners_[i].uv;
        vertices_[i].color = tint;
    }
    if (ProjectToTarget(context, t->localToWorldMatrix(), local_, vertices_)) {
        list.AddTriangles(vertices_, indices_, state, MakeSortKey(context));
    }
}

glm::vec3 SpriteRenderer::Flipped(glm::vec3 p) const {
    return {flipX ? -p.x : p.x, flipY ? -p.y : p.y, p.z};
}

// The sprite at its own size is one quad: drawn as such, without the mesh the other modes build.
void SpriteRenderer::DrawSimple(const DrawContext& context, const Sprite& s, glm::u8vec4 tint,
                                const DrawState& state, DrawList& list) {
    const glm::vec2 lo = -s.pivot() * s.size();
    const glm::vec2 hi = lo + s.size();
    // The image's top-left, top-right, bottom-right and bottom-left corners (local y is up).
    const std::array<glm::vec3, 4> local{Flipped({lo.x, hi.y, 0.0f}), Flipped({hi.x, hi.y, 0.0f}),
                                         Flipped({hi.x, lo.y, 0.0f}), Flipped({lo.x, lo.y, 0.0f})};
    std::array<Vertex, 4> v;
    // Only the projected positions of v are used; uv and tint go to AddQuad directly.
    if (!ProjectToTarget(context, transform()->localToWorldMatrix(), local, v)) {
        return;
    }
    list.AddQuad({v[0].position, v[1].position, v[2].position, v[3].position}, s.uvMin(), s.uvMax(), tint,
                 state, MakeSortKey(context));
}

} // namespace engine
