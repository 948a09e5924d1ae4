#pragma once

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonMesh.h"

namespace engine {

// Turns a posed skeleton (world transforms up to date) into triangles a renderer can submit.
class SkeletonMeshBuilder {
public:
    // Replaces the contents of `out`. Slots without an attachment, or whose final colour has
    // alpha 0, are left out.
    static void Build(const Skeleton& skeleton, SkeletonMesh& out);
};

} // namespace engine
