/*
 * Stores position, rotation and scale relative to the parent and derives world values by walking
 * up the parent chain. Setters mark the subtree dirty, and the world matrix is rebuilt on the next
 * read. World-space setters convert into parent space and then use the local setters. Reparenting
 * and sibling order move the owning pointer between child and root lists, after which the World
 * brings active states in line.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0)
        d += 360.0f;
    if (d >= 359.9995f)
        d = 0;
    return d;
}

// Rotation applied z, then x, then y.
glm::quat FromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

// Inverts FromEuler by reading the angles from the rotation matrix, where the element at row 1,
// column 2 is -sin(x). The clamp keeps asin defined when rounding pushes that value slightly past
// 1.
glm::vec3 ToEuler(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm indexes matrices by column first, so this swaps the order to row, column.
    auto at = [&](int row, int col) { return m[col][row]; };
    float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told
        // apart, so z is fixed at 0 and y carries the whole turn.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}
} // namespace

// Stops at a dirty node because its descendants are dirty too: reading a child's matrix also
// refreshes its ancestors, so a clean node has no dirty ancestor.
void Transform::MarkDirty() {
    if (dirty_) {
        return;
    }
    dirty_ = true;
    ++version_;
    OnTransformChanged();
    if (GameObject* go = gameObject()) {
        for (auto& child : go->children()) {
            child->transform()->MarkDirty();
        }
    }
}

// Clears the flag first to get past the early return, so version_ and OnTransformChanged report
// the change even if no matrix was read since the last one. The local setters do the same.
void Transform::MarkDirtyForce() {
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    dirty_ = false;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = q;
    dirty_ = false;
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    dirty_ = false;
    MarkDirty();
}

glm::vec3 Transform::localEulerAngles() const {
    return ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(FromEuler(degrees));
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1), localScale_);
        // Scale applies first, then rotation, then translation, then the parent. The recursive
        // call refreshes dirty ancestors, which MarkDirty's early return relies on.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(const glm::vec3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

// Multiplies the rotations up the chain instead of taking them from the matrix, so scale does not
// leak in.
glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    // World rotation is parent * local, so local is inverse(parent) * world.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEuler(degrees));
}

// A per-axis product that ignores rotation, so it is only approximate for a rotated child under an
// unevenly scaled parent.
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right turns the object about its own axes, not those of the parent.
    SetLocalRotation(localRotation_ * FromEuler(eulerDegrees));
}

int Transform::childCount() const {
    return static_cast<int>(gameObject()->children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(children.size())) {
        Log::Error("Transform child out of bounds: {0} has no child {1}", name(), index);
        return nullptr;
    }
    return children[index]->transform();
}

namespace {
// Finds the vector whose unique_ptr owns the object: the parent's children, or the scene's roots.
// A detached root has neither and gives null, which callers must check.
std::vector<std::unique_ptr<GameObject>>* OwnerList(GameObject& object) {
    if (GameObject* parent = object.parentObject()) {
        return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&parent->children());
    }
    if (Scene* scene = object.scene()) {
        return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&scene->roots());
    }
    return nullptr;
}
} // namespace

int Transform::GetSiblingIndex() const {
    auto* list = OwnerList(*gameObject());
    if (!list) {
        return 0;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == gameObject()) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = OwnerList(*gameObject());
    if (!list) {
        return;
    }
    int from = GetSiblingIndex();
    // The target is a position in the list after the object has been taken out. Moving A to 2 in
    // A, B, C first leaves B, C and then inserts at the end, giving B, C, A.
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    auto moving = std::move((*list)[from]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(moving));
    if (from != to) {
        OnSiblingIndexChanged();
    }
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to turn the large number into the last position.
    SetSiblingIndex(1 << 30);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        return;
    }
    // Walks up from the new parent; meeting this transform there would close a loop in the tree.
    for (Transform* t = newParent; t; t = t->parent_) {
        if (t == this) {
            Log::Error("SetParent would make {0} its own ancestor", name());
            return;
        }
    }
    GameObject& self = *gameObject();
    // Read while the object is still linked, because a move to the top level needs the scene
    // afterwards.
    Scene* scene = self.scene();
    auto* from = OwnerList(self);
    if (!from) {
        Log::Error("SetParent: {0} is a detached root; attach it to a scene first", name());
        return;
    }
    if (newParent && newParent->gameObject()->IsLive() != self.IsLive()) {
        Log::Error("SetParent: {0} and {1} are not both in a scene", name(), newParent->name());
        return;
    }
    // The world pose must be taken before parent_ changes, since these getters go through the
    // current parent.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();

    auto it = std::find_if(from->begin(), from->end(), [&](const auto& p) { return p.get() == &self; });
    // Ownership is held here between the two lists; erasing the entry without moving it out would
    // delete the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from->erase(it);
    // Only a root carries rootScene_; the branch below sets it again when there is no new parent.
    self.rootScene_ = nullptr;
    parent_ = newParent;
    if (newParent) {
        const_cast<std::vector<std::unique_ptr<GameObject>>&>(newParent->gameObject()->children())
            .push_back(std::move(owned));
    } else {
        self.rootScene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1);
        // A world scale of 6 under a parent scale of 2 gives a local 3. On an axis where the
        // parent's scale is 0, the world value is used as it is.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)});
    } else {
        // The local values stay, but the world matrix now depends on another parent and has to be
        // rebuilt.
        dirty_ = false;
        MarkDirty();
    }
    if (World::HasCurrent()) {
        World::Current().HierarchyChanged(self);
    }
}

void Transform::AttachChild(std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    raw->transform_->parent_ = this;
    raw->transform_->MarkDirtyForce();
    gameObject()->children_.push_back(std::move(child));
    // Under a parent that is not live yet, the child waits and is registered with the whole tree
    // later.
    if (gameObject()->IsLive()) {
        World::Current().OnTreeBecameLive(*raw);
    }
}

// Follows child names separated by slashes. At each level the first child with the name is taken,
// with no return to a later sibling of the same name, and an empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : at->gameObject()->children()) {
            if (child->name() == part) {
                next = child->transform();
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return const_cast<Transform*>(t);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::Reflect(FieldVisitor& v) {
    glm::vec3 p = localPosition_;
    v.Field("position", p);
    // The setter runs only if the visitor changed the copy, so a visitor that just reads leaves
    // the transform clean.
    if (p != localPosition_)
        SetLocalPosition(p);
    ReflectRotationAndScale(v);
}

void Transform::ReflectRotationAndScale(FieldVisitor& v) {
    glm::vec3 euler = localEulerAngles(), s = localScale_;
    v.Field("rotation", euler);
    v.Field("scale", s);
    // Compared in Euler form so that an untouched rotation keeps its exact quaternion instead of a
    // rounded round trip.
    if (euler != localEulerAngles())
        SetLocalEulerAngles(euler);
    if (s != localScale_)
        SetLocalScale(s);
}

} // namespace engine
