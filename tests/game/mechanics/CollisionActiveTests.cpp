/*
 * Checks that a contact switches two lists of objects on and off after a delay. SetUp puts the
 * component on the ground, with one object only to enable, one only to disable and one in both
 * lists. One test lets a real body fall so that physics reports the contact; the others call
 * Contact directly and count frames of 1/60 s against the 1 s delay.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

#include "game/mechanics/CollisionActive.h"
#include "tests/game/mechanics/MechanicsFixture.h"

using game::CollisionActive;

namespace {

class CollisionActiveTest : public MechanicsFixture {
protected:
    void SetUp() override {
        MechanicsFixture::SetUp();
        shown = Make("Shown");
        shown->SetActive(false);
        hidden = Make("Hidden");
        both = Make("Both");
        ground = Make("Ground");
        ground->AddComponent<engine::BoxCollider2D>()->SetSize({10, 1});
        active = ground->AddComponent<CollisionActive>();
        active->lsEnable = {shown, both};
        active->lsDisable = {hidden, both};
        active->delayTime = 1.0f;
    }
    void Contact() {
        // The four pointers are null, which is enough only while the handler reads none of them.
        engine::Collision2D c(nullptr, nullptr, nullptr, nullptr, {0, 0}, {});
        active->OnCollisionEnter2D(c);
    }
    engine::GameObject* shown = nullptr;
    engine::GameObject* hidden = nullptr;
    engine::GameObject* both = nullptr;
    engine::GameObject* ground = nullptr;
    CollisionActive* active = nullptr;
};

TEST_F(CollisionActiveTest, AFallingBodySwitchesTheListsAfterTheDelayDisableFirst) {
    auto* ball = Make("Ball", {0, 2});
    ball->AddComponent<engine::Rigidbody2D>();
    ball->AddComponent<engine::CircleCollider2D>();
    // Starts inactive, so finding it active at the end shows that enabling came last.
    both->SetActive(false);
    int frames = 0;
    while (!shown->activeSelf() && frames < 600) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    // Disabled, then enabled: an object in both lists ends active.
    EXPECT_TRUE(both->activeSelf());
    // The ball starts 1.5 units above contact: about 0.55 s of fall, then the 1 s delay.
    EXPECT_GT(frames, 60);
}

TEST_F(CollisionActiveTest, EachContactSchedulesItsOwnSwitchingEvenWhenTheLevelIsOver) {
    stage->IsOver = true;
    Contact();
    Frames(6); // 0.1 s later
    Contact();
    // The first contact is now 59 frames old, just short of the 60 that make 1 s. Two more frames
    // take it past.
    Frames(53);
    EXPECT_FALSE(shown->activeSelf());
    Frames(2);
    ASSERT_TRUE(shown->activeSelf());
    // The player hides it again; the second contact's switching shows it 0.1 s after the first.
    shown->SetActive(false);
    // The second contact came 6 frames after the first, so it is now 59 frames old; three more
    // make 62.
    Frames(4);
    EXPECT_FALSE(shown->activeSelf());
    Frames(3);
    EXPECT_TRUE(shown->activeSelf());
}

TEST_F(CollisionActiveTest, TheSwitchingOutlivingItsComponentDoesNothing) {
    Contact();
    engine::GameObject::Destroy(ground);
    Frames(70);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(hidden->activeSelf());
}

} // namespace
