#pragma once

#include "engine/core/Color.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <span>
#include <string>

namespace engine {

class Skeleton;
class Slot;

// Something a slot shows: a textured set of triangles placed by the slot's bone (or, for a
// weighted mesh, by several bones). Owned by a Skin.
class Attachment {
public:
    enum class Type { Region, Mesh };

    virtual ~Attachment() = default;
    Type type() const { return type_; }

    std::string name;
    std::string image; // texture path, as resolved when the skeleton was loaded
    Color color;       // multiplies the slot and skeleton colours

    virtual int vertexCount() const = 0;
    // Writes vertexCount() positions in skeleton space for the posed skeleton (world transforms
    // up to date) into `out`.
    virtual void ComputeWorldVertices(const Skeleton& skeleton, const Slot& slot, glm::vec2* out) const = 0;
    // Texture coordinates, one per vertex: (0, 0) is the image's top-left, (1, 1) its bottom-right.
    virtual std::span<const glm::vec2> uvs() const = 0;
    // Every three entries make a triangle of vertex indices.
    virtual std::span<const uint32_t> triangles() const = 0;

protected:
    explicit Attachment(Type type) : type_(type) {}
    Attachment(const Attachment&) = default;
    Attachment& operator=(const Attachment&) = default;

private:
    Type type_;
};

} // namespace engine
