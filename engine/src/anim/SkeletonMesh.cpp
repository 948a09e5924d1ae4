/*
 * Empties the five arrays together, since parts and indices refer to positions.
 */
#include "engine/anim/SkeletonMesh.h"

namespace engine {

void SkeletonMesh::Clear() {
    positions.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
    parts.clear();
}

} // namespace engine
