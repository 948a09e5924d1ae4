// N falling boxes through the engine's 2D physics: objects with a Rigidbody2D, a BoxCollider2D and a
// component that hears every collision, the same scene as bench/raw/raw_box2d.cpp (the same
// bodies, fixtures, masses and frictions). Each timed frame runs exactly one fixed step (sync in,
// Box2D step, sync out, contact hooks).
// usage: bench_physics [N] [steps]; prints "physics_<N> <median ms per step>".
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

using namespace engine;

namespace {

class Bump : public Behaviour {
public:
    int hits = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++hits; }
    void OnCollisionExit2D(const Collision2D&) override { --hits; }
};

// The raw program's walls are three fixtures of one static body, with Box2D's default friction.
void Wall(GameObject& ground, glm::vec2 centre, glm::vec2 size) {
    auto* wall = ground.AddComponent<BoxCollider2D>();
    wall->SetSize(size);
    wall->SetOffset(centre);
    wall->SetSharedMaterial({.friction = 0.2f});
}

} // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int steps = argc > 2 ? std::atoi(argv[2]) : 300;
    Log::SetVerbose(false);
    World world;
    PhysicsWorld2D physics;
    world.AddSystem(&physics);
    Time::Reset();
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    Wall(*ground, {36, -129}, {76, 2});
    Wall(*ground, {-1, -64}, {2, 1024});
    Wall(*ground, {73, -64}, {2, 1024});
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> jitter(0, 0.4f);
    for (int i = 0; i < n; ++i) {
        GameObject* box = GameObject::Create("Box");
        box->transform()->SetPosition(
            {1.2f + (i % 30) * 2.4f + jitter(random), -(124.0f - (i / 30) * 2.4f), 0});
        // The raw boxes have density 1 (2.56 kg) and no damping.
        auto* body = box->AddComponent<Rigidbody2D>();
        body->SetMass(1.6f * 1.6f);
        body->SetAngularDrag(0);
        box->AddComponent<BoxCollider2D>()->SetSize({1.6f, 1.6f});
        box->AddComponent<Bump>();
    }
    std::vector<double> times;
    for (int s = 0; s < steps; ++s) {
        const auto start = std::chrono::steady_clock::now();
        Time::Advance(Time::kFixedDeltaTime);
        world.Frame();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("physics_%d %.3f\n", n, times[times.size() / 2]);
    world.RemoveSystem(&physics);
    return 0;
}
