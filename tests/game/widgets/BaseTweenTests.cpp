/*
 * Checks that the tween base class does nothing by itself and that scene events calling Play and
 * Stop by name reach a subclass's overrides. The test component is registered, gets its fields
 * through reflection, and is then driven only by events.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/NullFieldVisitor.h"
#include "engine/tween/Tweens.h"

#include "WidgetFixture.h"
#include "game/widgets/BaseTween.h"

namespace game::test {
namespace {

// A tweening component built on the base: scene events reach it through the base's methods.
class Bob : public BaseTween {
public:
    void Play(bool loop) override {
        // Records 2 for a looping call and 1 otherwise, so the test can tell that the event's
        // argument arrived.
        played = loop ? 2 : 1;
        handle = engine::Tweens::LocalMove(transform(), target, 1.0f / speed);
    }
    void Stop() override { handle.Kill(); }
    int played = 0;
    engine::Tween handle;
};

class Tweening : public WidgetTest {};

TEST_F(Tweening, TheBaseDoesNothing) {
    auto* base = engine::GameObject::Create("Base")->AddComponent<BaseTween>();
    base->Play(true);
    Frames(5);
    base->Stop();
    EXPECT_EQ(engine::Tweens::Count(), 0);
    EXPECT_EQ(base->transform()->localPosition(), glm::vec3(0.0f));
}

TEST_F(Tweening, SceneEventsReachASubclassThroughTheBaseMethods) {
    engine::ComponentRegistry::Register<Bob>("Bob");
    auto* bob = engine::GameObject::Create("Bob")->AddComponent<Bob>();
    // Reflect hands over each field by name and reference, so assigning here changes the
    // component; fields with other names are left alone.
    struct SetFields : engine::NullFieldVisitor {
        void Vec3(std::string_view name, glm::vec3& v) override {
            if (name == "target")
                v = {0, 30, 0};
        }
        void Float(std::string_view name, float& v) override {
            if (name == "speed")
                v = 2;
        }
    } fields;
    bob->Reflect(fields);

    engine::Event play, stop;
    play.AddCall({engine::RefBase(bob->gameObject()), "Bob", "Play", engine::EventArg{true}});
    stop.AddCall({engine::RefBase(bob->gameObject()), "Bob", "Stop", {}});
    play.Invoke();
    EXPECT_EQ(bob->played, 2);
    engine::Time::setTimeScale(1);
    Frames(15); // a quarter second of a half-second move
    stop.Invoke();
    Frames(30);
    // Speed 2 makes the move last 0.5 s, so stopping after 0.25 s leaves it halfway to 30, and the
    // later frames must not move it on.
    EXPECT_NEAR(bob->transform()->localPosition().y, 15.0f, 1e-3f);
}

} // namespace
} // namespace game::test
