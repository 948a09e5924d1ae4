// What N falling boxes cost in Box2D alone: a floor and two walls, N 1.6 m boxes in 30 columns,
// steps of the engine's fixed 0.02 s with 8 velocity and 3 position iterations, and a contact listener that
// records the contacts that begin and end, as the engine's contact hooks need. usage: raw_box2d [N] [steps];
// prints "physics_<N> <median ms per step>".
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

struct Contacts : b2ContactListener {
    std::vector<b2Contact*> began, ended;
    void BeginContact(b2Contact* c) override { began.push_back(c); }
    void EndContact(b2Contact* c) override { ended.push_back(c); }
};

} // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int steps = argc > 2 ? std::atoi(argv[2]) : 300;
    b2World world(b2Vec2(0, -9.81f));
    Contacts contacts;
    world.SetContactListener(&contacts);
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape wall;
    wall.SetAsBox(38, 1, b2Vec2(36, -129), 0);
    ground->CreateFixture(&wall, 0);
    wall.SetAsBox(1, 512, b2Vec2(-1, -64), 0);
    ground->CreateFixture(&wall, 0);
    wall.SetAsBox(1, 512, b2Vec2(73, -64), 0);
    ground->CreateFixture(&wall, 0);
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> jitter(0, 0.4f);
    b2PolygonShape box;
    box.SetAsBox(0.8f, 0.8f);
    for (int i = 0; i < n; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(1.2f + (i % 30) * 2.4f + jitter(random), -(124.0f - (i / 30) * 2.4f));
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 1;
        fixture.friction = 0.4f;
        world.CreateBody(&def)->CreateFixture(&fixture);
    }
    std::vector<double> times;
    for (int s = 0; s < steps; ++s) {
        const auto start = std::chrono::steady_clock::now();
        world.Step(0.02f, 8, 3);
        contacts.began.clear();
        contacts.ended.clear();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("physics_%d %.3f\n", n, times[times.size() / 2]);
    return 0;
}
