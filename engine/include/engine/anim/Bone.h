#pragma once

#include "engine/anim/BoneData.h"

#include <glm/vec2.hpp>

namespace engine {

// A posed bone of a Skeleton. The local pose (relative to the parent) is written by animations
// and code; Skeleton::UpdateWorldTransform turns it into the world transform read by attachments.
// "World" is skeleton space: x right, y up, angles counter-clockwise, the skeleton's position and
// flips included.
class Bone {
public:
    Bone(const BoneData& data, int parentIndex);

    const BoneData& data() const { return *data_; }
    int index() const { return data_->index; }
    int parentIndex() const { return parentIndex_; }

    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

    void SetToSetupPose();

    // World transform: world = [a b; c d] * local + (worldX, worldY).
    float a() const { return a_; }
    float b() const { return b_; }
    float c() const { return c_; }
    float d() const { return d_; }
    float worldX() const { return worldX_; }
    float worldY() const { return worldY_; }
    glm::vec2 worldPosition() const { return {worldX_, worldY_}; }
    // Direction of the bone's x axis in the world, in degrees.
    float WorldRotation() const;
    // Lengths of the bone's x and y axes in the world.
    glm::vec2 WorldScale() const;

    glm::vec2 LocalToWorld(glm::vec2 local) const;
    // Inverse of LocalToWorld; a degenerate (zero-scale) bone maps everything to its origin.
    glm::vec2 WorldToLocal(glm::vec2 world) const;

private:
    friend class Skeleton;
    // Composes the parent's world transform with the local pose.
    void UpdateWorldTransform(float pa, float pb, float pc, float pd, float px, float py);

    const BoneData* data_;
    int parentIndex_;
    float a_ = 1, b_ = 0, c_ = 0, d_ = 1, worldX_ = 0, worldY_ = 0;
};

} // namespace engine
