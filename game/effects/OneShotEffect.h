#pragma once

#include <glm/vec3.hpp>

#include <optional>

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

namespace game {

// Plays particle effects that run once (the confetti, a burst of sparks). An effect whose object
// carries a ParticleRecycler is a template: each play spawns a pooled copy of it where it stands,
// which returns to its pool once it has played, so many plays leave nothing behind. Any other
// effect plays in place, its child systems with it.
class OneShotEffect {
public:
    // The object that plays: a pooled copy, or the effect's own object. With `at`, it is moved
    // there (world position) before it starts.
    static engine::GameObject* Play(engine::ParticleSystem& effect,
                                    std::optional<glm::vec3> at = std::nullopt);
    // Stops emitting in place and on every copy in use; with clearParticles the particles go at
    // once and the copies go back to their pool.
    static void Stop(engine::ParticleSystem& effect, bool clearParticles);
};

} // namespace game
