/*
 * Checks which contact hooks fire, in what order and with what data, as bodies fall, are moved by
 * hand, or change in the middle of a hook. Objects carry a ContactProbe, and the probes of a test
 * write to one journal, so comparing it with an expected list covers order, missing calls and
 * repeats together. The collider created first hears first, so the order in which a test builds
 * its objects is part of what it expects.
 */
#include "engine/core/LogCapture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include "ContactProbe.h"
#include "PhysicsTestWorld.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <stdexcept>

using namespace engine;
using engine::testing::ContactProbe;
using engine::testing::PhysicsTestWorld;
using Journal = std::vector<std::string>;

namespace {

class ContactTest : public PhysicsTestWorld {
protected:
    // Adds the probe and links it to the shared journal at once; hooks arrive only while stepping,
    // so the link is in place by then.
    ContactProbe* Probe(GameObject* o) {
        auto* p = o->AddComponent<ContactProbe>();
        p->journal = &journal;
        return p;
    }
    // Has no Rigidbody2D, so it stays put. With the default arguments its top is at y = 0.5.
    BoxCollider2D* Ground(glm::vec2 at = {0, 0}, glm::vec2 size = {10, 1}) {
        GameObject* o = Make("ground", at);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        Probe(o);
        return box;
    }
    // The circle keeps its default radius of 0.5, so on the default ground the ball comes to rest
    // at y = 1.
    Rigidbody2D* Ball(const std::string& name, glm::vec2 at) {
        GameObject* o = Make(name, at);
        auto* rb = o->AddComponent<Rigidbody2D>();
        o->AddComponent<CircleCollider2D>();
        Probe(o);
        return rb;
    }
    // Keeps lines where the name occurs on either side, as the hearer or as the other object. It
    // matches substrings, so one object's name must not be part of another's.
    Journal Involving(const std::string& name) const {
        Journal out;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(out),
                     [&](const std::string& line) { return line.find(name) != std::string::npos; });
        return out;
    }

    Journal journal;
};

TEST_F(ContactTest, CollisionHooksFireOncePerContactOnBothObjects) {
    BoxCollider2D* ground = Ground();
    Rigidbody2D* ball = Ball("ball", {0, 2});
    Steps(100);
    // By now the ball has long been resting, so two lines also mean that a lasting contact does
    // not repeat its enter.
    EXPECT_EQ(journal, (Journal{"ground.CollisionEnter:ball", "ball.CollisionEnter:ground"}));

    ball->SetPosition({0, 10});
    // One step is enough for the exit, although the ball was moved by hand and did not bounce
    // away.
    Steps(1);
    EXPECT_EQ(journal, (Journal{"ground.CollisionEnter:ball", "ball.CollisionEnter:ground",
                                "ground.CollisionExit:ball", "ball.CollisionExit:ground"}));
    Steps(150);
    // Four lines so far plus one new enter on each side.
    EXPECT_EQ(journal.size(), 6u) << "falling again is a new contact";
    (void)ground;
}

TEST_F(ContactTest, CollisionDescribesTheContactFromEachSide) {
    BoxCollider2D* ground = Ground();
    Rigidbody2D* ball = Ball("ball", {0, 2}); // falls 1 m onto the ground's top at y = 0.5
    Steps(60);
    // A reference into the probe's vector, valid because no further step can add to it. The at(0)
    // throws if no contact was recorded.
    const Collision2D& seenByBall = ball->GetComponent<ContactProbe>()->collisions.at(0);
    EXPECT_EQ(seenByBall.collider(), ground);
    EXPECT_EQ(seenByBall.otherCollider(), ball->GetComponent<Collider2D>());
    // From the ball's side the plain getters describe the object it hit, here a ground without a
    // body, and the "other" getters describe the ball itself.
    EXPECT_EQ(seenByBall.rigidbody(), nullptr);
    EXPECT_EQ(seenByBall.otherRigidbody(), ball);
    EXPECT_EQ(seenByBall.gameObject(), ground->gameObject());
    ASSERT_GE(seenByBall.contactCount(), 1);
    EXPECT_NEAR(seenByBall.GetContact(0).normal.y, 1, 1e-4f) << "pointing from the ground to the ball";
    EXPECT_NEAR(seenByBall.GetContact(0).point.y, 0.5f, 0.05f);
    // Falling 1 m gives a speed of sqrt(2 * 9.81) = 4.43. The value is the ground's velocity minus
    // the ball's, 0 - (-4.43), hence positive here and negative from the ground's side.
    EXPECT_NEAR(seenByBall.relativeVelocity().y, std::sqrt(2 * 9.81f * 1.0f), 0.3f);

    const Collision2D& seenByGround = ground->GetComponent<ContactProbe>()->collisions.at(0);
    EXPECT_EQ(seenByGround.collider(), ball->GetComponent<Collider2D>());
    EXPECT_EQ(seenByGround.rigidbody(), ball);
    EXPECT_NEAR(seenByGround.GetContact(0).normal.y, -1, 1e-4f);
    EXPECT_NEAR(seenByGround.relativeVelocity().y, -seenByBall.relativeVelocity().y, 1e-5f);
}

TEST_F(ContactTest, TriggerHooksFireOnEnterAndExitOnBothObjects) {
    BoxCollider2D* trigger = Ground({0, 0}, {2, 2});
    trigger->SetIsTrigger(true);
    // Renamed before the first contact, because the probe reads names when a hook fires.
    trigger->gameObject()->SetName("trigger");
    Rigidbody2D* ball = Ball("ball", {0, 3});
    Steps(100);
    // The trigger's lower edge is at -1 and the radius is 0.5, so below -1.5 the ball has left it
    // and the exit lines are due.
    EXPECT_LT(ball->position().y, -2) << "a trigger does not stop the ball";
    EXPECT_EQ(journal, (Journal{"trigger.TriggerEnter:ball", "ball.TriggerEnter:trigger",
                                "trigger.TriggerExit:ball", "ball.TriggerExit:trigger"}));
}

// What carries a piece's collider: no body at all, or a body of the given type. SleepingDynamic is
// an ordinary dynamic body that the test leaves alone until it sleeps.
enum class Holder { None, Kinematic, Static, SleepingDynamic };

// One pairing of a piece moved by hand and a piece that waits. The label becomes part of the
// test's name, so it must be unique and made of letters and digits.
struct HandMoveCase {
    const char* label;
    Holder mover;
    bool moverIsTrigger;
    Holder target;
    bool targetIsTrigger;
};

// Found by googletest through the argument's namespace; without it a failing case would be printed
// as raw bytes.
void PrintTo(const HandMoveCase& c, std::ostream* out) {
    *out << c.label;
}

class HandMovedTrigger : public ContactTest, public ::testing::WithParamInterface<HandMoveCase> {
protected:
    // Builds a box of side 0.5, so at y = 0.25 it stands exactly on a floor whose top is at 0.
    GameObject* Piece(const std::string& name, glm::vec2 at, Holder holder, bool trigger) {
        GameObject* o = Make(name, at);
        if (holder != Holder::None) {
            auto* rb = o->AddComponent<Rigidbody2D>();
            rb->SetBodyType(holder == Holder::Kinematic ? RigidbodyType2D::Kinematic
                            : holder == Holder::Static  ? RigidbodyType2D::Static
                                                        : RigidbodyType2D::Dynamic);
        }
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize({0.5f, 0.5f});
        box->SetIsTrigger(trigger);
        Probe(o);
        return o;
    }
};

// A piece placed by its transform must be noticed within one step, even when neither side has a
// body that the simulation would move.
TEST_P(HandMovedTrigger, FiresWhenMovedOntoTheOther) {
    const HandMoveCase& c = GetParam();
    Ground({5, -0.5f}, {4, 1}); // top at y = 0
    GameObject* target = Piece("target", {5, 0.25f}, c.target, c.targetIsTrigger);
    GameObject* mover = Piece("mover", {-5, 0.25f}, c.mover, c.moverIsTrigger);
    // Long enough for a dynamic target to settle and fall asleep; the assertion below makes sure
    // that the case tests a sleeping body.
    Steps(80);
    if (c.target == Holder::SleepingDynamic) {
        ASSERT_FALSE(target->GetComponent<Rigidbody2D>()->IsAwake());
    }
    // Drops what the target and the ground wrote while settling.
    journal.clear();

    // Slightly higher than the target, so the mover spans y 0.05 to 0.55: it overlaps the target
    // but stays clear of the ground.
    mover->transform()->SetPosition({5, 0.3f, 0});
    Steps(1);
    // The pair's first collider (the older one, the target) hears first.
    EXPECT_EQ(Involving("mover"), (Journal{"target.TriggerEnter:mover", "mover.TriggerEnter:target"}));
    Steps(10);
    EXPECT_EQ(Involving("mover").size(), 2u) << "no repeats while they overlap";

    mover->transform()->SetPosition({-5, 0.3f, 0});
    Steps(1);
    EXPECT_EQ(Involving("mover"), (Journal{"target.TriggerEnter:mover", "mover.TriggerEnter:target",
                                           "target.TriggerExit:mover", "mover.TriggerExit:target"}));
}

// Each case has exactly one trigger, so trigger hooks are expected throughout. Apart from the two
// sleeping targets, no case contains a dynamic body.
INSTANTIATE_TEST_SUITE_P(
    Contacts, HandMovedTrigger,
    ::testing::Values(
        HandMoveCase{"LoneTriggerOntoStaticCollider", Holder::None, true, Holder::None, false},
        HandMoveCase{"LoneColliderOntoLoneTrigger", Holder::None, false, Holder::None, true},
        HandMoveCase{"KinematicTriggerOntoStaticCollider", Holder::Kinematic, true, Holder::None, false},
        HandMoveCase{"KinematicTriggerOntoKinematicBody", Holder::Kinematic, true, Holder::Kinematic, false},
        HandMoveCase{"StaticBodyTriggerOntoKinematicBody", Holder::Static, true, Holder::Kinematic, false},
        HandMoveCase{"LoneTriggerOntoSleepingBody", Holder::None, true, Holder::SleepingDynamic, false},
        HandMoveCase{"KinematicTriggerOntoSleepingBody", Holder::Kinematic, true, Holder::SleepingDynamic,
                     false},
        HandMoveCase{"KinematicColliderOntoStaticTrigger", Holder::Kinematic, false, Holder::None, true}),
    [](const ::testing::TestParamInfo<HandMoveCase>& info) { return std::string(info.param.label); });

TEST_F(ContactTest, DestroyingTheOtherObjectInAHookIsSafe) {
    BoxCollider2D* ground = Ground();
    // The ground is older and hears first, so the ball is marked for destruction before its own
    // hook is due.
    ground->GetComponent<ContactProbe>()->onEnter = [](ContactProbe&, Collider2D* other) {
        Object::Destroy(other->gameObject());
    };
    Ball("ball", {0, 2});
    Steps(60);
    EXPECT_EQ(GameObject::Find("ball"), nullptr);
    // The ball still heard its own enter (destruction waits for the end of the frame); the ground's
    // exit names no collider because the ball is gone by then.
    EXPECT_EQ(journal, (Journal{"ground.CollisionEnter:ball", "ball.CollisionEnter:ground",
                                "ground.CollisionExit:null"}));
}

TEST_F(ContactTest, DeactivatingTheOtherObjectInAHookStopsItsHooks) {
    BoxCollider2D* ground = Ground();
    // Deactivation takes effect at once, unlike destruction: the ball's pending enter is dropped.
    // The object still exists, so the ground's exit can name it.
    ground->GetComponent<ContactProbe>()->onEnter = [](ContactProbe&, Collider2D* other) {
        other->gameObject()->SetActive(false);
    };
    Ball("ball", {0, 2});
    Steps(60);
    EXPECT_EQ(journal, (Journal{"ground.CollisionEnter:ball", "ground.CollisionExit:ball"}));
}

TEST_F(ContactTest, AnExceptionInAHookIsLoggedAndTheOtherSideStillHears) {
    LogCapture log;
    BoxCollider2D* ground = Ground();
    // The probe writes its line before calling this, so the ground's enter is in the journal
    // despite the throw.
    ground->GetComponent<ContactProbe>()->onEnter = [](ContactProbe&, Collider2D*) {
        throw std::runtime_error("boom");
    };
    Ball("ball", {0, 2});
    Steps(60);
    EXPECT_TRUE(log.HasError("Exception in OnCollisionEnter2D"));
    EXPECT_TRUE(log.HasError("boom"));
    EXPECT_EQ(journal, (Journal{"ground.CollisionEnter:ball", "ball.CollisionEnter:ground"}));
}

TEST_F(ContactTest, BodyObjectHearsTheContactsOfItsChildColliders) {
    Ground();
    GameObject* cart = Make("cart", {0, 2});
    // The body sits on the cart and the only collider on its child. Both hear the contact, the
    // collider's object first, while the ground hears once and is given the bumper.
    cart->AddComponent<Rigidbody2D>();
    Probe(cart);
    GameObject* bumper = GameObject::Create("bumper", cart->transform());
    bumper->AddComponent<CircleCollider2D>();
    Probe(bumper);
    Steps(60);
    EXPECT_EQ(journal, (Journal{"ground.CollisionEnter:bumper", "bumper.CollisionEnter:ground",
                                "cart.CollisionEnter:ground"}));
}

TEST_F(ContactTest, ConcaveColliderTouchingWithSeveralPiecesIsOneContact) {
    Ground();
    GameObject* u = Make("u", {0, 2});
    u->AddComponent<Rigidbody2D>();
    auto* poly = u->AddComponent<PolygonCollider2D>();
    // A U with a flat base 2 wide at y = -0.5. Several of its convex pieces can touch the ground
    // together, but contacts are counted per pair of colliders.
    poly->SetPath(
        0,
        {{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {-0.5f, 0}, {-0.5f, 0.5f}, {-1, 0.5f}});
    Probe(u);
    Steps(100);
    EXPECT_EQ(journal, (Journal{"ground.CollisionEnter:u", "u.CollisionEnter:ground"}));
}

TEST_F(ContactTest, RebuiltShapesOfATouchingColliderAreNoNewContact) {
    Ground();
    Rigidbody2D* ball = Ball("ball", {0, 2});
    Steps(100);
    // Scale and radius each change the shape while it touches. The new radius is 0.51 * 1.02,
    // about 0.52, so the ball should settle near y = 1.02 without an exit and a second enter.
    ball->transform()->SetLocalScale({1.02f, 1.02f, 1});
    ball->GetComponent<CircleCollider2D>()->SetRadius(0.51f);
    Steps(20);
    EXPECT_EQ(journal, (Journal{"ground.CollisionEnter:ball", "ball.CollisionEnter:ground"}));
    EXPECT_GT(ball->position().y, 0.9f) << "the ball rests on the ground with its new size";
}

TEST_F(ContactTest, DisabledColliderMakesNoContacts) {
    BoxCollider2D* ground = Ground();
    // Disabled before the ball exists, so no contact can have begun earlier.
    ground->SetEnabled(false);
    Rigidbody2D* ball = Ball("ball", {0, 2});
    Steps(60);
    EXPECT_TRUE(journal.empty());
    EXPECT_LT(ball->position().y, 0);
}

// Uses no fixture because the components have to exist before the physics world does.
TEST(PhysicsWorld2D, AdoptsComponentsThatWereLiveBeforeIt) {
    Time::Reset();
    World world;
    GameObject* o = GameObject::Create("early");
    auto* rb = o->AddComponent<Rigidbody2D>();
    auto* box = o->AddComponent<BoxCollider2D>();
    EXPECT_FALSE(rb->IsSimulated());
    {
        PhysicsWorld2D physics;
        world.AddSystem(&physics);
        // Checked before any frame runs, so adoption may not wait for the first step.
        EXPECT_TRUE(rb->IsSimulated());
        EXPECT_TRUE(box->IsSimulated());
        EXPECT_EQ(box->attachedRigidbody(), rb);
        for (int i = 0; i < 10; ++i) {
            Time::Advance(Time::kFixedDeltaTime);
            world.Frame();
        }
        EXPECT_LT(o->transform()->position().y, 0);
    }
    // The physics world went first: the components live on without it.
    EXPECT_FALSE(rb->IsSimulated());
    // These flags must have been cleared when the physics world was destroyed, since nothing has
    // run in between.
    EXPECT_FALSE(box->IsSimulated());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    Time::Advance(Time::kFixedDeltaTime);
    // The destroyed system had been added to this world, so this frame shows that the world no
    // longer calls it.
    world.Frame();
}

} // namespace
