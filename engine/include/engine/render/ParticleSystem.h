#pragma once

#include "engine/core/Color.h"
#include "engine/data/Asset.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Vertex.h"

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace engine {

// Where live particles are kept: moving the object moves Local particles with it.
enum class ParticleSimulationSpace { Local, World };
const EnumInfo& EnumNames(ParticleSimulationSpace);

// Emits, moves and draws particles: square sprites facing the camera. Each particle starts at a
// random point in a circle of shapeRadius around the object, moving at startSpeed in a random
// direction within spreadAngle degrees of the object's up, and lives startLifetime seconds under
// gravity (gravityModifier x 9.81 down). Colour and size blend from their start values to the
// end values over a particle's life. Randomness comes from engine::Random.
//
// A cycle lasts `duration` seconds: particles are emitted at rateOverTime per second and in
// bursts at their time in the cycle; a looping system starts the next cycle, a single one stops
// emitting. Simulated in Update with Time::deltaTime(), or by Simulate().
class ParticleSystem : public Renderer {
public:
    struct Burst {
        float time = 0.0f; // seconds into the cycle
        int count = 10;
        void Reflect(FieldVisitor& v) {
            v.Field("time", time);
            v.Field("count", count);
        }
    };
    // Emit() overrides; unset values come from the system's settings.
    struct EmitParams {
        std::optional<glm::vec3> position; // in the simulation space
        std::optional<glm::vec3> velocity;
        std::optional<float> startSize;
        std::optional<float> startLifetime;
        std::optional<Color> startColor;
    };
    struct Particle {
        glm::vec3 position{0.0f}; // in the simulation space
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float startSize = 1.0f;
        Color startColor;
    };

    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;
    float shapeRadius = 0.0f;
    float spreadAngle = 25.0f;       // half-angle of the emission cone in degrees; 180: all directions
    Color endColor = Color::White(); // multiplies startColor at the end of a life
    float endSizeMultiplier = 1.0f;
    // The particle image; none: the material's "_MainTex", else plain squares.
    Asset<Sprite> sprite;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    Bounds bounds() const override;
    void Draw(const DrawContext& context, DrawList& list) override;

    // Starts (or resumes) emitting from the beginning of a cycle if stopped.
    void Play();
    // Stops emitting; live particles finish their lives unless clearParticles.
    void Stop(bool clearParticles = false);
    void Clear();
    void Emit(int count);
    void Emit(const EmitParams& params, int count);
    // Advances the system by dt seconds (negative or non-finite dt does nothing).
    void Simulate(float dt);

    // Emitting, or particles still alive after Stop.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void EmitOne(const EmitParams& params);
    void EmitScheduled(float from, float to);
    glm::vec3 ToWorld(const glm::vec3& p) const;

    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float rateAccumulator_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    std::vector<glm::vec3> corners_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

} // namespace engine
