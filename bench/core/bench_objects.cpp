// Instancing, starting and destroying a 300-object prefab: sprites with children and a few
// components with fields and references, as a level template has.
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// Holds plain values, a string, a vector and two references, so Reflect passes several kinds of
// field. started is the one field Reflect doesn't visit.
class Piece : public Behaviour {
public:
    int count = 3;
    float speed = 1.5f;
    std::string anim = "idle";
    glm::vec3 target{1, 2, 0};
    Color tint;
    // Ends up on the group's last child: MakePrefab overwrites it for each of the four, so Part3
    // stays.
    Ref<GameObject> partner;
    // Crosses groups: each piece refers to the piece of the following group, and the last group's
    // stays unset.
    Ref<Piece> next;
    std::vector<int> steps{1, 2, 3};
    int started = 0;
    void Reflect(FieldVisitor& v) override {
        v.Field("count", count);
        v.Field("speed", speed);
        v.Field("anim", anim);
        v.Field("target", target);
        v.Field("tint", tint);
        v.Field("partner", partner);
        v.Field("next", next);
        v.Field("steps", steps);
    }
    void Start() override { ++started; }
};

class Look : public Component {
public:
    std::string sprite = "art/props/clock";
    Color color;
    int order = 0;
    void Reflect(FieldVisitor& v) override {
        v.Field("sprite", sprite);
        v.Field("color", color);
        v.Field("order", order);
    }
};

// 60 groups of 5 objects: a parent with a look and a piece, and four children with looks.
std::unique_ptr<GameObject> MakePrefab() {
    ComponentRegistry::Register<Piece>("Piece");
    ComponentRegistry::Register<Look>("Look");
    // The root comes on top of the 60 x 5 = 300 objects, so the whole tree holds 301.
    auto root = GameObject::CreateDetached("Level");
    Piece* previous = nullptr;
    for (int g = 0; g < 60; ++g) {
        auto group = GameObject::CreateDetached("Group" + std::to_string(g));
        group->AddComponent<Look>();
        auto* piece = group->AddComponent<Piece>();
        for (int c = 0; c < 4; ++c) {
            auto child = GameObject::CreateDetached("Part" + std::to_string(c));
            child->AddComponent<Look>()->order = c;
            child->transform()->SetLocalPosition({c * 0.5f, 0, 0});
            // Taken before the move below, which leaves child null. The object itself stays where
            // it is, so the pointer still works for partner.
            GameObject* raw = child.get();
            group->transform()->AttachChild(std::move(child));
            piece->partner = raw;
        }
        // The link can only be made one group late, once the following piece exists: Group0's next
        // is filled while g is 1.
        if (previous) {
            previous->next = piece;
        }
        previous = piece;
        root->transform()->AttachChild(std::move(group));
    }
    return root;
}

void BM_InstantiatePrefab(benchmark::State& state) {
    World world;
    auto prefab = MakePrefab();
    for (auto _ : state) {
        GameObject* copy = Instantiate(*prefab);
        benchmark::DoNotOptimize(copy);
        // Only Instantiate is timed. The copy is still destroyed in every iteration, so copies
        // don't pile up in the world and slow later ones.
        state.PauseTiming();
        Object::Destroy(copy);
        world.ProcessDestroyed();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiatePrefab)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Nothing is paused here, so one iteration times a copy's whole life: creation, first frame and
// destruction.
void BM_InstantiateStartDestroy(benchmark::State& state) {
    World world;
    auto prefab = MakePrefab();
    Time::Reset();
    for (auto _ : state) {
        GameObject* copy = Instantiate(*prefab); // creation and enable hooks
        // Comes before the frame, so that the frame runs with the clock already moved on by 1/60
        // s.
        Time::Advance(1.0f / 60);
        world.Frame(); // first-enabled hooks and one update
        Object::Destroy(copy);
        world.ProcessDestroyed();
    }
}
BENCHMARK(BM_InstantiateStartDestroy)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The single copy is made before the loop and kept, so iterations measure frames over a standing
// scene; only the first frame after the copy has first-enabled hooks to run.
void BM_FrameWith300Objects(benchmark::State& state) {
    World world;
    auto prefab = MakePrefab();
    Instantiate(*prefab);
    Time::Reset();
    for (auto _ : state) {
        Time::Advance(1.0f / 60);
        world.Frame();
    }
}
BENCHMARK(BM_FrameWith300Objects)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
