#include "engine/anim/SkeletonPlayer.h"

#include "engine/anim/SkeletonMeshBuilder.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/data/Assets.h"
#include "engine/render/Sprite.h"

#include <filesystem>
#include <unordered_map>

namespace engine {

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
    skeleton_.reset();
    state_.reset();
    if (!skeletonData) {
        return false;
    }
    skeleton_ = std::make_shared<Skeleton>(skeletonData.shared());
    state_ = std::make_shared<AnimationState>(std::shared_ptr<const SkeletonData>(skeletonData.shared()));
    if (!initialSkinName.empty() && !skeleton_->SetSkin(initialSkinName)) {
        Log::Error("{0}: no skin {1}", skeletonData.path(), initialSkinName);
    }
    skeleton_->SetToSetupPose();
    if (!startingAnimation.empty()) {
        state_->SetAnimation(0, startingAnimation, startingLoop);
    }
    Update(0);
    return true;
}

void SkeletonPlayer::Update(float deltaTime) {
    if (!skeleton_) {
        return;
    }
    skeleton_->color = color;
    skeleton_->flipX = flipX;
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

void SkeletonPlayer::Submit(RenderDevice& device, DrawList& list, std::span<const Vertex> vertices, DrawState state,
                            const SortKey& key) {
    for (const auto& part : mesh_.parts) {
        state.texture = TextureFor(device, part.attachment->image);
        if (!state.texture) {
            continue;
        }
        partIndices_.resize(part.indexCount);
        for (uint32_t k = 0; k < part.indexCount; ++k) {
            partIndices_[k] = mesh_.indices[part.firstIndex + k] - part.firstVertex;
        }
        list.AddTriangles(vertices.subspan(part.firstVertex, part.vertexCount), partIndices_, state, key);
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
        if (std::filesystem::is_regular_file(image, ec)) {
            sprite = Sprite::FromFile(image);
        } else {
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
        it = sprites.emplace(image, sprite).first;
    }
    return it->second ? it->second->GetTexture(device) : nullptr;
}

} // namespace engine
