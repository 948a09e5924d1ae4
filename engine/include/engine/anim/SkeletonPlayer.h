#pragma once

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonMesh.h"
#include "engine/core/FieldVisitor.h"
#include "engine/data/Asset.h"
#include "engine/render/DrawState.h"
#include "engine/render/SortKey.h"
#include "engine/render/Vertex.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class DrawList;
class Texture;
class RenderDevice;

// What the world and the UI skeleton renderers share: the skeleton file, its skin and starting
// animation, the posed skeleton and its animation state, and the textures of its images.
class SkeletonPlayer {
public:
    Asset<SkeletonData> skeletonData;
    std::string initialSkinName;
    std::string startingAnimation;
    bool startingLoop = true;
    float timeScale = 1;
    Color color;
    bool flipX = false;
    // World units (or canvas units) per skeleton unit: skeletons are authored in design pixels.
    float scale = 1;

    void Reflect(FieldVisitor& v);

    // Builds the skeleton and its state from the data (again after the data changed).
    bool Initialize();
    bool valid() const { return skeleton_ != nullptr; }
    Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* state() const { return state_.get(); }

    // Advances the animation by scaled frame time and poses the skeleton.
    void Update(float deltaTime);
    // Triangles of the current pose, in skeleton units, y up.
    const SkeletonMesh& BuildMesh();
    const SkeletonMesh& mesh() const { return mesh_; }

    // Submits the mesh's parts in draw order, each with its image as texture; `vertices` are the
    // mesh's vertices already placed on the target.
    void Submit(RenderDevice& device, DrawList& list, std::span<const Vertex> vertices, DrawState state,
                const SortKey& key);

    // The texture of an attachment image (a file, or an asset path resolved through the baked art).
    static const Texture* TextureFor(RenderDevice& device, const std::string& image);

private:
    std::vector<uint32_t> partIndices_;
    std::shared_ptr<Skeleton> skeleton_;
    std::shared_ptr<AnimationState> state_;
    SkeletonMesh mesh_;
};

} // namespace engine
