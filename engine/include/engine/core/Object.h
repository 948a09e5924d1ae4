#pragma once

#include <memory>

namespace engine {

class GameObject;

// Base of everything a scene holds (objects and components). Each object owns a small cell that
// outlives it, so references (Ref<T>) read as empty once the object is gone instead of dangling.
class Object {
public:
    Object() : cell_(std::make_shared<Object*>(this)) {}
    virtual ~Object() { *cell_ = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Object*>& Cell() const { return cell_; }
    // True once Destroy() was called; the object still exists until the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    // Destruction is deferred to the end of the frame; safe to call while iterating.
    static void Destroy(Object* object, float delaySeconds = 0);
    static void DestroyImmediate(Object* object);
    // Marks a root object to survive scene loads (moves it to the persistent scene).
    static void DontDestroyOnLoad(GameObject* object);

private:
    friend class World;
    std::shared_ptr<Object*> cell_;
    bool destroyPending_ = false;
};

} // namespace engine
