/*
 * Connects a 2D collider with the physics world: enabling adds it, disabling or destroying removes
 * it, and a changed trigger flag, offset, material or shape asks for a rebuild. Without a world, a
 * change is just stored and OverlapPoint returns false.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsWorld2D.h"

#include "Box2DConvert.h"

namespace engine {

namespace {
// Goes up with each call of the constructor below and starts at 1, so 0 is not given out as an id.
std::uint64_t nextColliderId = 1;
} // namespace

Collider2D::Collider2D() : id_(nextColliderId++) {}

Collider2D::~Collider2D() {
    if (world_) {
        world_->Remove(*this);
    }
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (isTrigger_ != trigger) {
        isTrigger_ = trigger;
        ShapeChanged();
    }
}

void Collider2D::SetOffset(glm::vec2 offset) {
    if (offset_ != offset) {
        offset_ = offset;
        ShapeChanged();
    }
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& material) {
    if (!(sharedMaterial_ == material)) {
        sharedMaterial_ = material;
        ShapeChanged();
    }
}

bool Collider2D::OverlapPoint(glm::vec2 worldPoint) const {
    if (!world_) {
        return false;
    }
    // Runs before body_ and fixtures_ are read, so the answer follows transforms moved since the
    // world last took them over.
    world_->SyncTransforms();
    if (!body_ || !body_->IsEnabled()) {
        return false;
    }
    for (b2Fixture* f : fixtures_) {
        if (f->TestPoint(ToB2(worldPoint))) {
            return true;
        }
    }
    return false;
}

void Collider2D::Reflect(FieldVisitor& v) {
    bool trigger = isTrigger_;
    glm::vec2 offset = offset_;
    PhysicsMaterial2D material = sharedMaterial_;
    v.Field("isTrigger", isTrigger_);
    v.Field("offset", offset_);
    v.Field("sharedMaterial", sharedMaterial_);
    // Called on a line of its own, so the shape's fields are visited whatever else has changed.
    bool shapeChanged = ReflectShape(v);
    if (shapeChanged || trigger != isTrigger_ || offset != offset_ || !(material == sharedMaterial_)) {
        ShapeChanged();
    }
}

void Collider2D::OnEnable() {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) {
        world->Add(*this);
    }
}

void Collider2D::OnDisable() {
    if (world_) {
        world_->Remove(*this);
    }
}

void Collider2D::ShapeChanged() {
    if (world_) {
        world_->Rebuild(*this);
    }
}

} // namespace engine
