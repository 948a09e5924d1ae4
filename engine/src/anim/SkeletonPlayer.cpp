/*
 * Plays a skeleton animation and draws the result one textured part at a time. Initialize creates
 * the skeleton and its animation state from the data, Update poses them, BuildMesh flattens the
 * pose into mesh_, and Submit cuts mesh_ back into parts for the draw list. Submit relies on the
 * mesh of the last BuildMesh, so its vertices must match that mesh in count and order. Sprites are
 * shared by all players through one cache keyed by image path.
 */
#include "engine/anim/SkeletonPlayer.h"

#include "engine/anim/SkeletonMeshBuilder.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <array>
#include <filesystem>
#include <unordered_map>

namespace engine {

namespace {

// A region drawn as a parallelogram whose corners carry the corners of an axis-aligned uv box is
// moved in to the texture's ink, interpolating the positions: the same pixels appear, and the
// software renderer no longer fills the transparent rest of a layer as large as the character's
// head. False (draw as it is) for any other shape.
bool TrimToInk(std::span<const Vertex> quad, const glm::vec4& ink, std::array<Vertex, 4>& out) {
    if (quad.size() != 4) {
        return false;
    }
    glm::vec2 lo = quad[0].uv, hi = quad[0].uv;
    for (const Vertex& v : quad) {
        lo = glm::min(lo, v.uv);
        hi = glm::max(hi, v.uv);
    }
    const glm::vec2 span = hi - lo;
    // A flat uv box would make the division by span below divide by zero.
    if (span.x <= 0 || span.y <= 0) {
        return false;
    }
    const Vertex* corner[2][2] = {};
    for (const Vertex& v : quad) {
        // Exact comparison works because lo and hi are copied from these same uvs. A uv between
        // the two, or a second vertex on a corner already taken, rejects the quad; four accepted
        // vertices therefore fill all four corners.
        const int i = v.uv.x == lo.x ? 0 : v.uv.x == hi.x ? 1 : -1;
        const int j = v.uv.y == lo.y ? 0 : v.uv.y == hi.y ? 1 : -1;
        if (i < 0 || j < 0 || corner[i][j]) {
            return false;
        }
        corner[i][j] = &v;
    }
    const glm::vec2 a = corner[0][0]->position, du = corner[1][0]->position - a,
                    dv = corner[0][1]->position - a;
    const glm::vec2 far = corner[1][1]->position - (a + du + dv);
    // Allows half a position unit of rounding between the fourth corner and where the other three
    // put it.
    if (std::abs(far.x) > 0.5f || std::abs(far.y) > 0.5f) {
        return false; // not a parallelogram (a perspective view): interpolation would move it
    }
    const glm::vec2 inkLo = glm::max(lo, glm::vec2(ink.x, ink.y)),
                    inkHi = glm::min(hi, glm::vec2(ink.z, ink.w));
    if (inkLo.x >= inkHi.x || inkLo.y >= inkHi.y) {
        return false;
    }
    // The vertex order is kept, so the part's triangle indices still fit the trimmed quad.
    for (size_t k = 0; k < 4; ++k) {
        out[k] = quad[k];
        out[k].uv = glm::clamp(quad[k].uv, inkLo, inkHi);
        const glm::vec2 f = (out[k].uv - lo) / span;
        // With lo.x 0.2, hi.x 0.6 and ink from 0.3, the left corner's uv becomes 0.3, f.x is 0.25
        // and the corner moves a quarter of the way along du.
        out[k].position = a + f.x * du + f.y * dv;
    }
    return true;
}

} // namespace

void SkeletonPlayer::Reflect(FieldVisitor& v) {
    v.Field("skeletonData", skeletonData);
    v.Field("initialSkinName", initialSkinName);
    v.Field("animationName", startingAnimation);
    v.Field("loop", startingLoop);
    v.Field("timeScale", timeScale);
    v.Field("color", color);
    v.Field("flipX", flipX);
    v.Field("scale", scale);
}

bool SkeletonPlayer::Initialize() {
    // Dropped first, so a player without data ends up with no skeleton, which Update and BuildMesh
    // check for.
    skeleton_.reset();
    state_.reset();
    if (!skeletonData) {
        return false;
    }
    skeleton_ = std::make_shared<Skeleton>(skeletonData.shared());
    state_ = std::make_shared<AnimationState>(std::shared_ptr<const SkeletonData>(skeletonData.shared()));
    // An unknown skin is only logged; the player still starts.
    if (!initialSkinName.empty() && !skeleton_->SetSkin(initialSkinName)) {
        Log::Error("{0}: no skin {1}", skeletonData.path(), initialSkinName);
    }
    skeleton_->SetToSetupPose();
    if (!startingAnimation.empty()) {
        state_->SetAnimation(0, startingAnimation, startingLoop);
    }
    // A step of zero applies the starting animation and computes the world transforms, so a mesh
    // built before the first real frame is already posed.
    Update(0);
    return true;
}

void SkeletonPlayer::Update(float deltaTime) {
    if (!skeleton_) {
        return;
    }
    skeleton_->color = color;
    skeleton_->flipX = flipX;
    // The order matters: time advances, the animation then writes the pose, and the world
    // transforms are computed from that pose. Only the animation state sees timeScale.
    state_->Update(deltaTime * timeScale);
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

const SkeletonMesh& SkeletonPlayer::BuildMesh() {
    if (skeleton_) {
        SkeletonMeshBuilder::Build(*skeleton_, mesh_);
    } else {
        mesh_.Clear();
    }
    return mesh_;
}

void SkeletonPlayer::Submit(RenderDevice& device, DrawList& list, std::span<const Vertex> vertices,
                            DrawState state, const SortKey& key) {
    for (const auto& part : mesh_.parts) {
        state.texture = TextureFor(device, part.attachment->image);
        if (!state.texture) {
            continue;
        }
        partIndices_.resize(part.indexCount);
        for (uint32_t k = 0; k < part.indexCount; ++k) {
            // AddTriangles gets only this part's vertices, so indices are rebased: with
            // firstVertex 4, index 6 becomes 2.
            partIndices_[k] = mesh_.indices[part.firstIndex + k] - part.firstVertex;
        }
        std::span<const Vertex> partVertices = vertices.subspan(part.firstVertex, part.vertexCount);
        // Declared outside the if because partVertices may point into it until AddTriangles has
        // run.
        std::array<Vertex, 4> trimmed;
        if (state.texture->inkUv() && TrimToInk(partVertices, *state.texture->inkUv(), trimmed)) {
            partVertices = trimmed;
        }
        list.AddTriangles(partVertices, partIndices_, state, key);
    }
}

const Texture* SkeletonPlayer::TextureFor(RenderDevice& device, const std::string& image) {
    // Images are resolved against the skeleton file; art drawn as SVG lives in the baked folder
    // under the same path relative to the assets folder.
    static std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;
    auto it = sprites.find(image);
    if (it == sprites.end()) {
        std::shared_ptr<Sprite> sprite;
        std::error_code ec;
        // The error_code overload returns false on a file system error instead of throwing.
        if (std::filesystem::is_regular_file(image, ec)) {
            sprite = Sprite::FromFile(image);
        } else {
            // For an image hero/arm.svg under the assets root this gives hero/arm, looked up as a
            // .png; the image's own path is tried only if that fails.
            std::filesystem::path relative = std::filesystem::path(image).lexically_relative(Assets::Root());
            relative.replace_extension();
            std::string file = Assets::Resolve(relative.generic_string(), {".png"});
            if (file.empty()) {
                file = Assets::Resolve(image, {".png"});
            }
            sprite = file.empty() ? nullptr : Sprite::FromFile(file);
            if (!sprite) {
                Log::Error("Skeleton image not found: {0}", image);
            }
        }
        // A null sprite is cached too, so a missing image is not searched for and logged again on
        // every draw.
        it = sprites.emplace(image, sprite).first;
    }
    return it->second ? it->second->GetTexture(device) : nullptr;
}

} // namespace engine
