#pragma once

#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string_view>

namespace engine {

// Position, rotation and scale of a GameObject relative to its parent. Every object has exactly
// one, as its first component; the object tree lives here (parent and ordered children).
class Transform : public Component {
public:
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    // Euler angles in degrees (x, y, z), applied z, then x, then y as is usual for game engines.
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    void Translate(const glm::vec3& delta) { SetLocalPosition(localPosition_ + delta); }
    void Rotate(const glm::vec3& eulerDegrees);

    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale when worldPositionStays (the default).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;

    // Takes a detached tree as the last child (its hooks run when this object is live).
    void AttachChild(std::unique_ptr<GameObject> child);

    void Reflect(FieldVisitor& v) override;

    // Called when the world matrix changed (physics and UI layout listen).
    virtual void OnTransformChanged() {}
    // Called when SetSiblingIndex moved this object among its siblings (UI layout listens).
    virtual void OnSiblingIndexChanged() {}
    // Counts the changes of the world matrix. Read after the matrix (or position, rotation): from
    // then on an equal count means the object has not moved, turned or scaled, nor any ancestor.
    uint32_t version() const { return version_; }

protected:
    // The fields every transform lists after its place: a rect places itself by its anchors
    // rather than by a position, and lists these after them.
    void ReflectRotationAndScale(FieldVisitor& v);
    void MarkDirty();
    void MarkDirtyForce();

private:
    friend class GameObject;
    friend class Scene;
    friend class World;
    glm::vec3 localPosition_{0, 0, 0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    mutable glm::mat4 world_{1};
    mutable bool dirty_ = true;
    uint32_t version_ = 0;
};

} // namespace engine
