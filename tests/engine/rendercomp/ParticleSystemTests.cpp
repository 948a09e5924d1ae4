/*
 * Drives a particle system in steps of 0.1 s and counts the particles alive after each stretch of
 * time. The fixture turns off emission and speed and gives particles a long life, so each test
 * switches on just the behaviour it measures. Most tests call Simulate directly; one goes through
 * the world's frames and the global clock instead.
 */
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::Seed(99);
        system = GameObject::Create("Particles")->AddComponent<ParticleSystem>();
        // With no speed, no rate and a life of 100 s, the particle count changes only through what
        // a test sets up itself.
        system->startSpeed = 0;
        system->rateOverTime = 0;
        system->startLifetime = 100;
    }
    // Simulates `seconds` in steps of 0.1 s.
    void Run(float seconds) {
        // Rounding keeps the step count right when the float product lands just beside a whole
        // number: 0.3 s must give 3 steps, never 2.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i) {
            system->Simulate(0.1f);
        }
    }

    World world;
    ParticleSystem* system = nullptr;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndDropsParticlesAtTheEndOfTheirLives) {
    EXPECT_TRUE(system->isPlaying()); // playOnAwake
    system->rateOverTime = 10;
    Run(1.0f);
    EXPECT_EQ(system->particleCount(), 10);
    system->startLifetime = 0.45f;
    // Removes the ten particles already alive, so the next count comes only from those with the
    // short life.
    system->Clear();
    Run(2.0f);
    // One is emitted every 0.1 s and each lives 0.45 s: five are alive at a time.
    EXPECT_EQ(system->particleCount(), 5);
}

TEST_F(ParticleSystemTest, FramesAdvanceItByTheFrameTime) {
    // The clock is shared by the whole process, so it is reset both before and after the test.
    Time::Reset();
    system->rateOverTime = 10;
    for (int i = 0; i < 10; ++i) {
        Time::Advance(0.1f);
        world.Frame();
    }
    EXPECT_EQ(system->particleCount(), 10);
    // A disabled system must ignore the frame. The 0.5 s that follows would otherwise add five
    // particles.
    system->SetEnabled(false);
    Time::Advance(0.5f);
    world.Frame();
    EXPECT_EQ(system->particleCount(), 10);
    Time::Reset();
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycle) {
    system->duration = 1.0f;
    system->bursts = {{0.0f, 5}, {0.5f, 3}};
    // The burst at time 0 fires in the very first step. At 0.6 s the second has fired too, giving
    // 5 + 3 = 8, and at 2.6 s three cycles have fired both, giving 24.
    Run(0.1f);
    EXPECT_EQ(system->particleCount(), 5);
    Run(0.5f);
    EXPECT_EQ(system->particleCount(), 8);
    Run(2.0f); // two more cycles
    EXPECT_EQ(system->particleCount(), 24);
}

TEST_F(ParticleSystemTest, SingleCycleStopsEmittingAndEndsWhenTheLastParticleDies) {
    system->looping = false;
    system->duration = 1.0f;
    system->rateOverTime = 10;
    system->startLifetime = 0.55f;
    Run(1.0f);
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 6); // those emitted from 0.5 s on
    // The last particle is emitted at the end of the 1 s cycle and lives 0.55 s, so 0.6 s more
    // outlasts it. Only then does the system count as stopped; until that point it is playing
    // without emitting.
    Run(0.6f);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(system->isStopped());

    system->Play();
    Run(0.5f);
    EXPECT_EQ(system->particleCount(), 5);
}

TEST_F(ParticleSystemTest, StopKeepsLiveParticlesUnlessAskedToClear) {
    system->rateOverTime = 10;
    Run(0.5f);
    system->Stop();
    EXPECT_FALSE(system->isEmitting());
    Run(1.0f);
    EXPECT_EQ(system->particleCount(), 5);
    EXPECT_TRUE(system->isPlaying());
    system->Stop(true);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanMaxParticles) {
    system->maxParticles = 20;
    system->Emit(50);
    EXPECT_EQ(system->particleCount(), 20);
}

TEST_F(ParticleSystemTest, GravityPullsDownOverTime) {
    system->gravityModifier = 1;
    system->Emit(1);
    Run(1.0f);
    const auto& p = system->particles().front();
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    // Each step adds 0.981 to the falling speed and then moves by a tenth of it, so the distance
    // is 0.0981 times 1 + 2 + ... + 10 = 55, about 5.4 units.
    EXPECT_NEAR(p.position.y, -0.0981f * 55, 1e-3f); // velocity updated before position each step
    EXPECT_NEAR(p.position.x, 0, 1e-6f);
}

TEST_F(ParticleSystemTest, LongStepsAreSplitSoNothingIsSkipped) {
    system->duration = 1.0f;
    system->bursts = {{0.5f, 2}};
    // One call covers three cycles of 1 s, and the burst of 2 must fire in each of them. Negative
    // and NaN steps change nothing.
    system->Simulate(3.0f);
    EXPECT_EQ(system->particleCount(), 6);
    system->Simulate(-1.0f);
    system->Simulate(std::nanf(""));
    EXPECT_EQ(system->particleCount(), 6);
}

TEST_F(ParticleSystemTest, SeededEmissionRepeatsAndStaysInsideTheShape) {
    system->shapeRadius = 2;
    system->startSpeed = 3;
    system->spreadAngle = 30;
    // Seeding again right before each Emit replays the same random draws, so the two batches must
    // match particle by particle.
    Random::Seed(5);
    system->Emit(20);
    std::vector<ParticleSystem::Particle> first = system->particles();
    system->Clear();
    Random::Seed(5);
    system->Emit(20);
    ASSERT_EQ(system->particles().size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        const auto& p = system->particles()[i];
        EXPECT_EQ(p.position, first[i].position);
        EXPECT_LE(glm::length(p.position), 2.0f + 1e-5f);
        EXPECT_NEAR(glm::length(p.velocity), 3.0f, 1e-4f);
        // Within 30 degrees of up.
        EXPECT_GE(p.velocity.y / 3.0f, std::cos(glm::radians(30.0f)) - 1e-5f);
    }
}

TEST_F(ParticleSystemTest, EmitParamsOverrideTheSettings) {
    ParticleSystem::EmitParams params;
    params.position = glm::vec3(1, 2, 0);
    params.velocity = glm::vec3(0, 0, 4);
    params.startLifetime = 0.25f;
    params.startSize = 3;
    system->Emit(params, 2);
    ASSERT_EQ(system->particleCount(), 2);
    const auto& p = system->particles().back();
    EXPECT_EQ(p.position, glm::vec3(1, 2, 0));
    EXPECT_EQ(p.startSize, 3.0f);
    Run(0.3f);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindWhenTheObjectMoves) {
    system->simulationSpace = ParticleSimulationSpace::World;
    system->transform()->SetPosition({5, 0, 0});
    system->Emit(1);
    // The particle was emitted at x = 5 and must stay there. In local space it follows the object
    // instead, so the bounds move to x = 7.
    system->transform()->SetPosition({-5, 0, 0});
    EXPECT_EQ(system->particles().front().position, glm::vec3(5, 0, 0));
    EXPECT_NEAR(system->bounds().max.x, 5.5f, 1e-4f);
    system->simulationSpace = ParticleSimulationSpace::Local;
    system->Clear();
    system->Emit(1);
    system->transform()->SetPosition({7, 0, 0});
    EXPECT_NEAR(system->bounds().center().x, 7.0f, 1e-4f);
}

} // namespace
} // namespace engine
