#pragma once

namespace engine {

// Registers Camera, SpriteRenderer, MeshFilter, MeshRenderer, LineRenderer and ParticleSystem by
// name, and the sprite and material loaders with Resources.
void RegisterRenderComponents();

} // namespace engine
