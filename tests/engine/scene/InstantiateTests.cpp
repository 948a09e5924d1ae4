/*
 * Copies small object trees with Instantiate() and checks what the copy shares with its source.
 * References to objects inside the copied tree must point at their counterparts in the copy, while
 * references to objects outside it stay as they are. Both tests build their objects in the
 * fixture's world, and any logged error fails them at teardown.
 */
#include "engine/core/Instantiate.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"

#include "TestComponents.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Instancing : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestComponents(); }
    // The message is evaluated only on failure, so front() is not called on an empty list.
    void TearDown() override { EXPECT_TRUE(log.Errors().empty()) << log.Errors().front(); }
    // Declared before the world so that it is destroyed after it, and errors logged while the
    // world goes down are still captured.
    LogCapture log;
    World world;
};

TEST_F(Instancing, CopiesFieldsAndRemapsReferencesInsideTheTree) {
    auto* outside = GameObject::Create("Outside");
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", root->transform());
    child->transform()->SetLocalPosition({3, 4, 0});
    child->SetActive(false);
    auto* rm = root->AddComponent<Mover>();
    auto* cm = child->AddComponent<Mover>();
    rm->count = 5;
    rm->steps = {{1.5f, "run"}};
    // The references cover each route to remap: a plain object, a component, list entries and a
    // call target. The child points back at the root, so the copy has to cope with a cycle.
    rm->other = child;
    rm->partner = cm;
    rm->list = {Ref<GameObject>(outside), Ref<GameObject>(root)};
    cm->partner = rm;
    cm->other = outside;
    rm->onDone.AddCall({RefBase(child), "Mover", "Poke", {}});
    cm->SetEnabled(false);

    GameObject* copy = Instantiate(*root);
    auto* crm = copy->GetComponent<Mover>();
    GameObject* cchild = copy->transform()->GetChild(0)->gameObject();
    auto* ccm = cchild->GetComponent<Mover>();
    EXPECT_NE(copy, root);
    EXPECT_EQ(crm->count, 5);
    EXPECT_EQ(crm->steps[0].anim, "run");
    EXPECT_EQ(crm->other.get(), cchild);
    EXPECT_EQ(crm->partner.get(), ccm);
    EXPECT_EQ(crm->list[0].get(), outside);
    EXPECT_EQ(crm->list[1].get(), copy);
    EXPECT_EQ(ccm->partner.get(), crm);
    EXPECT_EQ(ccm->other.get(), outside);
    EXPECT_EQ(crm->onDone.calls()[0].target.object(), cchild);
    EXPECT_FALSE(cchild->activeSelf());
    EXPECT_FALSE(ccm->enabled());
    EXPECT_EQ(cchild->transform()->localPosition(), glm::vec3(3, 4, 0));
    // The original is untouched.
    EXPECT_EQ(rm->other.get(), child);
}

TEST_F(Instancing, CopyUnderAParentGetsHooksAndKeepsLocalPlacement) {
    auto* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalPosition({100, 0, 0});
    auto* proto = GameObject::Create("Proto");
    proto->transform()->SetLocalPosition({1, 0, 0});
    proto->AddComponent<Mover>();
    GameObject* copy = Instantiate(*proto, parent->transform());
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    // The copy keeps its local x of 1 under a parent at 100, which gives 101. Had it kept its
    // world place, x would still be 1.
    EXPECT_FLOAT_EQ(copy->transform()->position().x, 101);
    EXPECT_TRUE(copy->GetComponent<Mover>()->isActiveAndEnabled());
    // One Mover is on the original and one on the copy; the original stays in the world.
    EXPECT_EQ(world.FindObjectsOfType<Mover>().size(), 2u);
}

} // namespace
