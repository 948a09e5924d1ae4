/*
 * Gives access to the shared mesh, creating an empty one on first use, reflection included.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

Mesh& MeshFilter::mesh() {
    if (!sharedMesh) {
        sharedMesh = std::make_shared<Mesh>();
    }
    return *sharedMesh;
}

void MeshFilter::Reflect(FieldVisitor& v) {
    v.Field("mesh", mesh());
}

} // namespace engine
