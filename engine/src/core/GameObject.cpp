/*
 * Builds the object tree and searches it. A parent owns its children and an object owns its
 * components, while scenes own the roots; the raw pointers handed out own nothing. Changes to a
 * live object are reported to the World, and those to a detached one only alter its fields. The
 * Find functions share one search over the scenes.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : name_(std::move(name)) {
    if (!transform) {
        transform = std::make_unique<Transform>();
    }
    transform_ = transform.get();
    transform_->gameObject_ = this;
    // The transform goes in first, and components added later follow it. transform_ is only a
    // shortcut to it.
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, then components, so a component never outlives the objects below it.
    children_.clear();
    // Removes from the back, so components die in reverse order of adding and can still reach the
    // transform, which goes last.
    while (!components_.empty()) {
        components_.pop_back();
    }
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name,
                                                       std::unique_ptr<Transform> transform) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name), std::move(transform)));
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto object = CreateDetached(std::move(name));
    GameObject* raw = object.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        // The parent link is set before the world is told, so code that runs then can already walk
        // up the tree. Ownership moves to the parent's list, and raw stays valid because only the
        // pointer moves.
        raw->transform_->parent_ = parent;
        p->children_.push_back(std::move(object));
        if (p->IsLive()) {
            World::Current().OnTreeBecameLive(*raw);
        }
        return raw;
    }
    // Without a parent the object becomes a root of the active scene, so a current World is
    // needed.
    return World::Current().ActiveScene().AddRoot(std::move(object));
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner is set before the world hears of the component, which can then use its object and
    // transform.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    if (IsLive()) {
        World::Current().OnComponentAdded(*raw);
    }
    return raw;
}

void GameObject::SetActive(bool active) {
    if (IsLive()) {
        World::Current().SetActive(*this, active);
    } else {
        activeSelf_ = active;
    }
}

// Null for a root, which is how scene() knows where to stop climbing.
GameObject* GameObject::parentObject() const {
    return transform_->parent_ ? transform_->parent_->gameObject() : nullptr;
}

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (GameObject* p = o->parentObject()) {
        o = p;
    }
    // Read from the topmost object, so moving a whole tree needs no update in the objects below.
    // Null when that root is in no scene.
    return o->rootScene_;
}

namespace {
// Searches the scenes in the world's order and the persistent scene last, so an object in an
// ordinary scene wins over a persistent one of the same name or tag.
template <class Pred> GameObject* FindFirst(Pred pred) {
    GameObject* found = nullptr;
    auto search = [&](const Scene& scene) {
        for (const auto& root : scene.roots()) {
            root->Walk(false, [&](const GameObject& o) {
                if (pred(o)) {
                    found = const_cast<GameObject*>(&o);
                    return false;
                }
                return true;
            });
            if (found) {
                return;
            }
        }
    };
    World& world = World::Current();
    for (const auto& scene : world.scenes()) {
        search(*scene);
        if (found) {
            return found;
        }
    }
    search(world.PersistentScene());
    return found;
}
} // namespace

GameObject* GameObject::Find(std::string_view name) {
    return FindFirst([&](const GameObject& o) { return o.name() == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindFirst([&](const GameObject& o) { return o.tag() == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    FindFirst([&](const GameObject& o) {
        if (o.tag() == tag) {
            out.push_back(const_cast<GameObject*>(&o));
        }
        // Never reports a match, so the search runs through every scene and out collects all hits
        // in search order.
        return false;
    });
    return out;
}

} // namespace engine
