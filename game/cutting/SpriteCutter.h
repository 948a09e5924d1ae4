#pragma once

#include <glm/vec2.hpp>

#include <optional>

namespace engine {
class GameObject;
} // namespace engine

namespace game {

// Cuts a scene object with a sprite or mesh renderer in two along a line: the object itself
// becomes the first piece (the side below the line) and a full copy of it, with every component
// and child, the second. Each piece draws its half of the mesh through a mesh renderer with the
// object's renderer settings, and gets polygon colliders from its side of the object's colliders.
// Main thread only.
class SpriteCutter {
public:
    struct Input {
        engine::GameObject* gameObject = nullptr;
        glm::vec2 lineStart{0, 0}; // world space
        glm::vec2 lineEnd{0, 0};
        // Leave the colliders as they are on both pieces instead of cutting them.
        bool dontCutColliders = false;
    };
    struct Output {
        engine::GameObject* firstSideGameObject = nullptr;  // the cut object
        engine::GameObject* secondSideGameObject = nullptr; // its copy
    };

    // None when the object has no renderer to cut or when the mesh or the colliders would leave a
    // side empty; the object is then left as it was. Throws std::runtime_error (before changing
    // anything) for a sprite renderer without sprite or a non-convex collider path.
    static std::optional<Output> Cut(const Input& input);
};

} // namespace game
