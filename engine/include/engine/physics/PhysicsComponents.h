#pragma once

namespace engine {

// Registers the 2D and 3D physics components by name for scene data ("Rigidbody2D",
// "BoxCollider2D", ..., "Rigidbody", "BoxCollider", ...).
void RegisterPhysicsComponents();

} // namespace engine
