/*
 * Checks that a template built ahead brings one spare copy, that the first Instantiate takes it,
 * and that it cannot be told from an ordinary copy. HookLog counts constructions and records hooks
 * in static members, which all tests here share. PathIn and Describe turn a tree into text with
 * references written as paths, so trees at different addresses can be compared as strings. The
 * fixture's Start makes an instance and runs one frame to collect its hooks.
 */
#include "engine/core/Instantiate.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Prefab.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"

#include "TestComponents.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace engine;

namespace {

// Records its hooks in one list, and counts how many were made: a copy from the spare makes none.
class HookLog : public Behaviour {
public:
    // Static because the loader and Instantiate create the components, out of the test's hands. It
    // outlives each test, so it has to be cleared before hooks are compared.
    static inline std::vector<std::string> hooks;
    // Atomic because building ahead may construct components on a worker thread. It is never
    // reset, so tests compare differences and not totals.
    static inline std::atomic<int> made{0};
    std::string tag;

    HookLog() { ++made; }
    void Reflect(FieldVisitor& v) override { v.Field("tag", tag); }
    void Awake() override { hooks.push_back("Awake " + tag); }
    void OnEnable() override { hooks.push_back("OnEnable " + tag); }
    void Start() override { hooks.push_back("Start " + tag); }
};

// Where `target` is under `root`, as child indices ("/0/1"), or "outside".
std::string PathIn(const GameObject& root, const Object* target) {
    // Climbs from the target towards the top. A null target, or one that is not a GameObject,
    // skips the loop.
    for (const auto* o = dynamic_cast<const GameObject*>(target); o;
         o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr) {
        if (o == &root) {
            std::string path;
            // Climbs again from the target, putting each index in front: a first child of a first
            // child gives "/0", then "/0/0". The root itself leaves the path empty and is returned
            // as "/".
            for (const auto* up = dynamic_cast<const GameObject*>(target); up != &root;
                 up = up->transform()->parent()->gameObject()) {
                path = "/" + std::to_string(up->transform()->GetSiblingIndex()) + path;
            }
            return path.empty() ? "/" : path;
        }
    }
    // A component is placed by its owner, with its name after a colon. The call recurses once,
    // since the owner is a GameObject.
    if (const auto* c = dynamic_cast<const Component*>(target)) {
        return PathIn(root, c->gameObject()) + ":" + c->name();
    }
    return "outside";
}

// The tree as text: names, flags, placement, the fields and where every reference points.
std::string Describe(const GameObject& root, const GameObject& object) {
    std::string text = object.name() + (object.activeSelf() ? "" : " inactive") + " at " +
                       std::to_string(object.transform()->localPosition().x) + "\n";
    // References are written relative to root and not as addresses. A copy that still pointed into
    // its template would show "outside" and differ.
    if (const auto* m = object.GetComponent<Mover>()) {
        text += " mover " + m->label + " " + std::to_string(m->count) + " other " +
                PathIn(root, m->other.get()) + " partner " + PathIn(root, m->partner.get()) + " list";
        for (const auto& r : m->list) {
            text += " " + PathIn(root, r.get());
        }
        text += "\n";
    }
    if (const auto* h = object.GetComponent<HookLog>()) {
        text += " hooks " + h->tag + (h->enabled() ? "" : " disabled") + "\n";
    }
    for (const auto& child : object.children()) {
        // The root is passed on unchanged, so paths in a subtree are still counted from the top of
        // the whole tree.
        text += Describe(root, *child);
    }
    return text;
}

class SpareCopy : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents();
        ComponentRegistry::Register<HookLog>("HookLog");
        SceneLoader::RegisterPrefabLoader();
        Assets::SetRoot(SCENE_TEST_DATA);
        Resources::Clear<Prefab>();
        HookLog::hooks.clear();
    }
    void TearDown() override {
        Resources::Clear<Prefab>();
        // The front error is read only when the check fails, so an empty log is never indexed.
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    }
    // Instanced and through its first frame; the hooks it got.
    std::vector<std::string> Start(const Prefab& prefab, GameObject*& copy) {
        HookLog::hooks.clear();
        copy = Instantiate(prefab.root());
        Time::Advance(1.0f / 60);
        world.Frame();
        return HookLog::hooks;
    }
    LogCapture log;
    World world;
};

// Only three of the four show up in the hook list expected below; the fourth is constructed but
// records nothing.
constexpr int kHookLogs = 4; // in Levels/Spare.json

// Built ahead, the template comes with one copy made: the first instance takes it, the next copy.
TEST_F(SpareCopy, OnlyTheFirstInstanceOfATemplateBuiltAheadTakesItsSpare) {
    struct Case {
        bool ahead;
        int madeByLoad, madeByFirst;
    };
    // Without building ahead, the load makes 4 for the template and the first instance 4 more.
    // Built ahead, the load accounts for 8, template and spare, and the first instance makes 0.
    for (Case c : {Case{false, kHookLogs, kHookLogs}, Case{true, 2 * kHookLogs, 0}}) {
        Resources::Clear<Prefab>();
        if (c.ahead) {
            SceneLoader::Prefetch("resources/Levels/Spare");
        }
        int before = HookLog::made;
        auto prefab = Resources::Load<Prefab>("Levels/Spare");
        ASSERT_TRUE(prefab);
        EXPECT_EQ(HookLog::made - before, c.madeByLoad) << "built ahead " << c.ahead;
        before = HookLog::made;
        GameObject* first = Instantiate(prefab->root());
        EXPECT_EQ(HookLog::made - before, c.madeByFirst) << "built ahead " << c.ahead;
        before = HookLog::made;
        GameObject* second = Instantiate(prefab->root());
        // The spare can be taken once, so the second instance costs a full copy in both cases.
        EXPECT_EQ(HookLog::made - before, kHookLogs) << "built ahead " << c.ahead;
        EXPECT_NE(first, second);
        EXPECT_NE(first, &prefab->root());
    }
}

// A spare is the copy Instantiate would make: same tree, references into itself, same hooks.
TEST_F(SpareCopy, AnInstanceFromTheSpareIsTheSameAsACopy) {
    SceneLoader::Prefetch("resources/Levels/Spare");
    auto prefab = Resources::Load<Prefab>("Levels/Spare");
    ASSERT_TRUE(prefab);
    GameObject* spare = nullptr;
    GameObject* copied = nullptr;
    // The order matters: the first instance takes the spare, and only the second is a real copy to
    // compare it with.
    const auto spareHooks = Start(*prefab, spare);
    const auto copiedHooks = Start(*prefab, copied);
    const std::string expected = Describe(prefab->root(), prefab->root());
    EXPECT_EQ(Describe(*spare, *spare), expected);
    EXPECT_EQ(Describe(*copied, *copied), expected);
    // Guards the comparison itself: it would also hold if the references in all three trees were
    // lost.
    EXPECT_NE(expected.find("other /0 partner /0/0:"), std::string::npos) << expected;
    EXPECT_EQ(spareHooks, copiedHooks);
    // Awake and OnEnable come in pairs from parent to child, and the Start calls follow after the
    // last pair.
    EXPECT_EQ(spareHooks, (std::vector<std::string>{"Awake level", "OnEnable level", "Awake door",
                                                    "OnEnable door", "Awake key", "OnEnable key",
                                                    "Start level", "Start door", "Start key"}));
    // The template is untouched and still detached: its objects are its own.
    EXPECT_FALSE(prefab->root().IsLive());
    EXPECT_EQ(PathIn(prefab->root(), prefab->root().GetComponent<Mover>()->other.get()), "/0");
}

} // namespace
