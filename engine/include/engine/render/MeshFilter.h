#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

// Holds the mesh a MeshRenderer on the same object draws. The mesh may be shared between filters.
class MeshFilter : public Component {
public:
    MeshFilter() : sharedMesh(std::make_shared<Mesh>()) {}

    std::shared_ptr<Mesh> sharedMesh;

    // The mesh to edit; a filter without one gets an empty mesh.
    Mesh& mesh();
    void Reflect(FieldVisitor& v) override;
};

} // namespace engine
