/*
 * Simulates and draws particles that face the camera. Update passes the frame time to Simulate,
 * which ages and moves the live particles, removes the expired ones and then emits new ones from
 * the rate and the bursts. Scheduled and manual emission both end in EmitOne, which applies the
 * particle limit. Positions and velocities are stored in the simulation space, and ToWorld
 * converts positions for bounds and drawing. emitting_ says whether the schedule runs; playing_
 * also covers particles still alive after it ends.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Vertex.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
// A single step longer than this is simulated in pieces, so bursts and lifetimes stay in order.
constexpr float kMaxStep = 0.1f;

} // namespace

const EnumInfo& EnumNames(ParticleSimulationSpace) {
    static const EnumInfo info{{{"Local", 0}, {"World", 1}}};
    return info;
}

void ParticleSystem::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    v.Field("duration", duration);
    v.Field("looping", looping);
    v.Field("playOnAwake", playOnAwake);
    v.Field("startLifetime", startLifetime);
    v.Field("startSpeed", startSpeed);
    v.Field("startSize", startSize);
    v.Field("startColor", startColor);
    v.Field("gravityModifier", gravityModifier);
    v.Field("maxParticles", maxParticles);
    v.Field("simulationSpace", simulationSpace);
    v.Field("rateOverTime", rateOverTime);
    v.Field("bursts", bursts);
    v.Field("shapeRadius", shapeRadius);
    v.Field("spreadAngle", spreadAngle);
    v.Field("endColor", endColor);
    v.Field("endSizeMultiplier", endSizeMultiplier);
    v.Field("sprite", sprite);
    v.Method("Play", [this] { Play(); });
    v.Method("Stop", [this] { Stop(); });
    v.Method("Clear", [this] { Clear(); });
    v.Method("Emit", [this](int count) { Emit(count); });
}

void ParticleSystem::Awake() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
    // A call while already emitting leaves the cycle alone, so its bursts do not fire a second
    // time. After Stop or a finished cycle, emission starts again from time 0.
    if (!emitting_) {
        time_ = 0.0f;
        rateAccumulator_ = 0.0f;
    }
    emitting_ = true;
    playing_ = true;
}

void ParticleSystem::Stop(bool clearParticles) {
    emitting_ = false;
    time_ = 0.0f;
    rateAccumulator_ = 0.0f;
    if (clearParticles) {
        particles_.clear();
    }
    // Particles that were not cleared live out their time, and the system counts as playing until
    // the last is gone.
    playing_ = !particles_.empty();
}

// Only the particles go; the schedule runs on, and playing_ is worked out again in the next
// simulated step.
void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    Emit(EmitParams{}, count);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    for (int i = 0; i < count; ++i) {
        EmitOne(params);
    }
    // Manual emission works without Play: the particles are simulated while emitting_ stays false.
    if (!particles_.empty()) {
        playing_ = true;
    }
}

// Values set in params win over the system's own settings. A given position or velocity is used as
// it is, so it must already be in the simulation space.
void ParticleSystem::EmitOne(const EmitParams& params) {
    // At the limit new particles are dropped and old ones stay. A negative maxParticles counts as
    // 0.
    if (static_cast<int>(particles_.size()) >= std::max(maxParticles, 0)) {
        return;
    }
    const Transform* t = transform();
    bool world = simulationSpace == ParticleSimulationSpace::World && t;
    Particle p;
    if (params.position) {
        p.position = *params.position;
    } else {
        // The area of a disc grows with the square of its radius, so the square root spreads
        // particles evenly: a value of 0.25 gives half the radius, which encloses a quarter of the
        // area.
        float radius = std::max(shapeRadius, 0.0f) * std::sqrt(Random::value());
        float angle = Random::Range(0.0f, glm::two_pi<float>());
        glm::vec3 local(std::cos(angle) * radius, std::sin(angle) * radius, 0.0f);
        p.position = world ? t->TransformPoint(local) : local;
    }
    if (params.velocity) {
        p.velocity = *params.velocity;
    } else {
        float spread = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
        float angle = Random::Range(-spread, spread);
        // Angle 0 points along local +y, and positive angles turn towards -x.
        glm::vec3 local(-std::sin(angle) * startSpeed, std::cos(angle) * startSpeed, 0.0f);
        p.velocity = world ? t->rotation() * local : local;
    }
    p.lifetime = params.startLifetime.value_or(startLifetime);
    p.startSize = params.startSize.value_or(startSize);
    p.startColor = params.startColor.value_or(startColor);
    // Written as a negation so that NaN is refused as well. Draw divides by the lifetime and
    // relies on it being above zero.
    if (!(p.lifetime > 0.0f)) {
        return; // would die before it is seen
    }
    particles_.push_back(p);
}

// Emits what falls into the part of the cycle from "from" up to but not including "to". Adjoining
// calls therefore fire a burst on their border once, and a burst set at the very end of the cycle
// does not fire.
void ParticleSystem::EmitScheduled(float from, float to) {
    rateAccumulator_ += std::max(rateOverTime, 0.0f) * (to - from);
    // The slack keeps ten steps of 0.1 s at 10 per second from rounding down to nine particles.
    int count = static_cast<int>(std::floor(rateAccumulator_ + 1e-4f));
    // The fraction carries over: at 15 per second, a step of 0.1 s emits 1 and keeps 0.5, and the
    // next reaches 2.0 and emits 2. The slack can leave it slightly below zero, which the next
    // step makes up.
    rateAccumulator_ -= static_cast<float>(count);
    for (const Burst& burst : bursts) {
        if (burst.time >= from && burst.time < to) {
            count += std::max(burst.count, 0);
        }
    }
    Emit(count);
}

void ParticleSystem::Simulate(float dt) {
    // A paused frame or a NaN or infinite step changes nothing; an infinite one would keep the
    // loop below from ending.
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        return;
    }
    // A step of 0.25 s runs as 0.1, 0.1 and a rest of 0.05, so particles born in an early piece
    // age in the later ones.
    while (dt > kMaxStep) {
        Simulate(kMaxStep);
        dt -= kMaxStep;
    }
    glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    if (simulationSpace == ParticleSimulationSpace::Local && transform()) {
        // Local particles turn with the object, so world-down is turned into local space to keep
        // them falling straight down on a rotated object.
        gravity = glm::inverse(transform()->rotation()) * gravity;
    }
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity is updated before position, so the move already includes this step's gravity.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, which frees their places under maxParticles. New ones
    // are added after the ageing and start at age 0.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    float remaining = dt;
    // The minimum keeps a duration of 0 from looping forever, since each pass must use up some of
    // the remaining time.
    float cycle = std::max(duration, 0.05f);
    // One step can cross the end of a cycle: with a cycle of 1 s, time_ at 0.95 and 0.1 s to go,
    // it emits for 0.95 to 1 and then for 0 to 0.05.
    while (emitting_ && remaining > 0.0f) {
        // Landing exactly on the cycle's end keeps rounding from leaving a sliver of a cycle.
        bool reachesEnd = remaining >= cycle - time_;
        float end = reachesEnd ? cycle : time_ + remaining;
        EmitScheduled(time_, end);
        remaining = reachesEnd ? remaining - (cycle - time_) : 0.0f;
        time_ = end;
        if (reachesEnd) {
            if (looping) {
                time_ = 0.0f;
            } else {
                emitting_ = false;
                time_ = cycle;
            }
        }
    }
    playing_ = emitting_ || !particles_.empty();
}

// Local particles follow the transform as it moves; world ones were placed at birth and stay
// independent of it.
glm::vec3 ParticleSystem::ToWorld(const glm::vec3& p) const {
    const Transform* t = transform();
    return simulationSpace == ParticleSimulationSpace::World || !t ? p : t->TransformPoint(p);
}

Bounds ParticleSystem::bounds() const {
    glm::vec3 origin = transform() ? transform()->position() : glm::vec3(0.0f);
    Bounds b{origin, origin};
    for (const Particle& p : particles_) {
        // Size changes linearly over life, so the larger of its two ends covers every size
        // between: start size 1 with multiplier 3 gives a half size of 1.5.
        float half = std::max(std::abs(p.startSize), std::abs(p.startSize * endSizeMultiplier)) * 0.5f;
        glm::vec3 w = ToWorld(p.position);
        b.Encapsulate(w - glm::vec3(half));
        b.Encapsulate(w + glm::vec3(half));
    }
    return b;
}

void ParticleSystem::Draw(const DrawContext& context, DrawList& list) {
    if (particles_.empty()) {
        return;
    }
    const Camera& camera = context.camera;
    const Transform* camTransform = camera.transform();
    // Quads are spanned by the camera's own axes, so they face it however it is turned.
    glm::vec3 right = camTransform ? camTransform->right() : glm::vec3(1, 0, 0);
    glm::vec3 up = camTransform ? camTransform->up() : glm::vec3(0, 1, 0);
    const Texture* texture = nullptr;
    glm::vec2 uvMin(0.0f);
    glm::vec2 uvMax(1.0f);
    if (sprite) {
        texture = sprite->GetTexture(context.device);
        uvMin = sprite->uvMin();
        uvMax = sprite->uvMax();
    }
    // The sprite's texture comes first; the material's serves when there is no sprite or it yields
    // no texture.
    if (!texture) {
        texture = MainTexture(context);
    }
    const Material* m = activeMaterial();
    Color tint = m ? m->color() : Color::White();
    vertices_.clear();
    indices_.clear();
    const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    for (const Particle& p : particles_) {
        float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // Start size 2 with multiplier 0.5 gives, halfway through life, 2 * 0.75 * 0.5 = 0.75.
        float half = p.startSize * (1.0f + (endSizeMultiplier - 1.0f) * life) * 0.5f;
        Color c = p.startColor * Color::Lerp(Color::White(), endColor, life) * tint;
        glm::u8vec4 bytes = Vertex::ColorBytes(c);
        glm::vec3 center = ToWorld(p.position);
        // Corners run top-left, top-right, bottom-right, bottom-left as the camera sees them,
        // matching uvs.
        const glm::vec3 world[4] = {center + (up - right) * half, center + (up + right) * half,
                                    center + (right - up) * half, center - (up + right) * half};
        Vertex quad[4];
        bool visible = true;
        for (int k = 0; k < 4; ++k) {
            glm::vec3 target = context.ToTarget(world[k]);
            // With a perspective camera, one corner before the near plane drops the whole
            // particle; quads are not clipped.
            visible = visible && (camera.orthographic || target.z >= camera.nearClipPlane);
            quad[k] = {{target.x, target.y}, bytes, uvs[k]};
        }
        if (!visible) {
            continue;
        }
        // Taken before the insert, so the indices point at this quad's own four vertices.
        auto base = static_cast<uint32_t>(vertices_.size());
        vertices_.insert(vertices_.end(), quad, quad + 4);
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) {
            indices_.push_back(base + k);
        }
    }
    if (!indices_.empty()) {
        list.AddTriangles(vertices_, indices_, MakeDrawState(context, texture), MakeSortKey(context));
    }
}

} // namespace engine
