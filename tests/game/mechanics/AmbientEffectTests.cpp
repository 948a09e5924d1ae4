/*
 * Checks small ambient effects: a shake, lightning, a widening sprite, click particles and a
 * swaying rotation. The tests build objects with the shared fixture, attach the component under
 * test and step time with Frames, where one frame is 1/60 s. Shake and lightning have fixtures of
 * their own that keep the objects to inspect; the rest use the plain fixture under an alias. The
 * click test runs no frames: it calls Start and Update by hand around engine::Input, whose state
 * is shared by all tests and is therefore reset at both ends.
 */
#include "engine/core/LogCapture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include "game/mechanics/ClickEffect.h"
#include "game/mechanics/HeatWaves.h"
#include "game/mechanics/LightningSimulator.h"
#include "game/mechanics/PingPongRotation.h"
#include "game/mechanics/ShakeObject.h"
#include "tests/game/mechanics/MechanicsFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

class ShakeTest : public MechanicsFixture {
protected:
    // The component sits on a button and shakes another object, so the position checks read the
    // box. The box starts off the origin and turned by 30 degrees, so a reset to zero instead of
    // to the saved pose would show.
    void SetUp() override {
        MechanicsFixture::SetUp();
        box = Make("Box", {1, 2});
        box->transform()->SetEulerAngles({0, 0, 30});
        shake = Make("Button")->AddComponent<game::ShakeObject>();
        shake->ObjectToShake = box;
        start = box->transform()->position();
        startRotation = box->transform()->rotation();
    }
    // Compares floats with ==, so the shake must write the saved pose back; ending merely close to
    // it fails.
    bool AtStart() const {
        return box->transform()->position() == start && box->transform()->rotation() == startRotation;
    }
    engine::GameObject* box = nullptr;
    game::ShakeObject* shake = nullptr;
    glm::vec3 start{0};
    glm::quat startRotation{1, 0, 0, 0};
};

TEST_F(ShakeTest, ATapShakesForAboutTwiceTheFadePointAndRestoresExactly) {
    shake->OnMouseUpAsButton();
    Frames(2);
    EXPECT_TRUE(shake->shaking);
    EXPECT_FALSE(AtStart());
    Frames(20); // 0.37 s
    EXPECT_TRUE(shake->shaking);
    Frames(6);
    EXPECT_FALSE(shake->shaking);
    EXPECT_TRUE(AtStart());
}

TEST_F(ShakeTest, ATapDuringAShakeNeitherRestartsNorExtendsIt) {
    shake->OnMouseUpAsButton();
    Frames(15);
    // This tap lands 15 frames into the shake. Had it restarted the shake, only 13 frames (0.22 s)
    // would have passed at the check below, and a shake still runs after 22 frames.
    shake->OnMouseUpAsButton();
    Frames(13);
    EXPECT_FALSE(shake->shaking);
    EXPECT_TRUE(AtStart());
}

TEST_F(ShakeTest, NoShakeOnceTheLevelIsOver) {
    stage->IsOver = true;
    shake->OnMouseUpAsButton();
    Frames(3);
    EXPECT_FALSE(shake->shaking);
    EXPECT_TRUE(AtStart());
}

TEST_F(ShakeTest, AFadePointNotBeforeTheEndIsReportedAndLeavesTheObjectStill) {
    engine::LogCapture log;
    shake->shakeObject(box, 1, 1, true);
    Frames(3);
    EXPECT_TRUE(log.HasError("decreasePoint must be less than totalShakeDuration...Exiting"));
    EXPECT_TRUE(AtStart());
    // The refused shake does not block later ones.
    EXPECT_FALSE(shake->shaking);
    shake->shakeObject(box, 1, 0.2f, true);
    Frames(2);
    EXPECT_TRUE(shake->shaking);
    EXPECT_EQ(box->transform()->position().z, start.z);
}

class LightningTest : public MechanicsFixture {
protected:
    game::LightningSimulator* Lightning(int variants) {
        auto* sim = Make("Sky")->AddComponent<game::LightningSimulator>();
        for (int i = 0; i < variants; ++i) {
            auto* bolt = Make("Bolt");
            // Every other variant starts active: with three, numbers 0 and 2 are on. The first
            // Flash must therefore hide as well as show to leave exactly one.
            bolt->SetActive(i % 2 == 0);
            bolts.push_back(bolt);
            sim->lightningObjects.push_back(bolt);
        }
        return sim;
    }
    int Shown() const {
        int n = 0;
        for (auto* b : bolts)
            n += b->activeSelf() ? 1 : 0;
        return n;
    }
    std::vector<engine::GameObject*> bolts;
};

TEST_F(LightningTest, EachFlashShowsExactlyOneVariantAndEveryVariantComesUp) {
    auto* sim = Lightning(3);
    std::set<size_t> seen;
    // If the picks are uniform, 60 flashes miss a given one of three variants with a chance of
    // (2/3)^60, about 3 in 10^11.
    for (int i = 0; i < 60; ++i) {
        sim->Flash();
        ASSERT_EQ(Shown(), 1);
        for (size_t k = 0; k < bolts.size(); ++k)
            if (bolts[k]->activeSelf())
                seen.insert(k);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(LightningTest, TheFirstFlashComesWithinTheDelayRangeAndOneVariantStaysOn) {
    auto* sim = Lightning(1);
    bolts[0]->SetActive(false);
    sim->minToggleDelay = 0.2f;
    sim->maxToggleDelay = 0.3f;
    Frames(11); // 0.18 s
    EXPECT_FALSE(bolts[0]->activeSelf());
    Frames(8); // 0.32 s
    EXPECT_TRUE(bolts[0]->activeSelf());
    Frames(60);
    EXPECT_TRUE(bolts[0]->activeSelf());
}

TEST_F(LightningTest, AnEmptyListRunsNoSequenceAndReportsNothing) {
    engine::LogCapture log;
    auto* sim = Lightning(0);
    Frames(30);
    EXPECT_EQ(sim->RunningCoroutines(), 0u);
    // Called directly because no sequence runs; a pick from an empty list must not index into it.
    sim->Flash();
    EXPECT_TRUE(log.Errors().empty());
}

using AmbientEffects = MechanicsFixture;

TEST_F(AmbientEffects, HeatWavesWidenTheSpriteOnly) {
    auto* strip = Make("Heat");
    auto* sprite = strip->AddComponent<engine::SpriteRenderer>();
    sprite->size = {2, 0.5f};
    // Thirty frames are 0.5 s, so at speed 3 the width grows by 1.5, from 2 to 3.5.
    strip->AddComponent<game::HeatWaves>()->speed = 3;
    Frames(30);
    EXPECT_NEAR(sprite->size.x, 3.5f, 1e-3f);
    EXPECT_EQ(sprite->size.y, 0.5f);
}

TEST_F(AmbientEffects, ClickEffectEmitsOneParticleWhereEachFingerGoesDown) {
    engine::Input::Reset();
    auto* cam = Make("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetTargetSize({1080, 1920});
    auto* particles = Make("Sparks")->AddComponent<engine::ParticleSystem>();
    auto* click = Make("Clicks")->AddComponent<game::ClickEffect>();
    click->_particleSystem = particles;
    click->SetEnabled(false);
    click->Start();
    glm::vec3 screen = camera->WorldToScreenPoint({1, 2, 0});
    // An injected press is seen after the next BeginFrame. The second BeginFrame gets no new
    // input, so the finger counts as held rather than newly down.
    engine::Input::Inject(0, true, {screen.x, screen.y});
    engine::Input::BeginFrame();
    click->Update();
    engine::Input::BeginFrame(); // still held: no new particle
    click->Update();
    ASSERT_EQ(particles->particleCount(), 1);
    ASSERT_TRUE(click->emitSettings.position.has_value());
    EXPECT_NEAR(click->emitSettings.position->x, 1, 1e-3f);
    EXPECT_NEAR(click->emitSettings.position->y, 2, 1e-3f);
    engine::Input::Reset();
}

TEST_F(AmbientEffects, PingPongSwaysWithinTwoDegreesAndComesBackToItsStart) {
    auto* leaf = Make("Leaf");
    leaf->AddComponent<game::PingPongRotation>()->rotationTime = 0.5f;
    float widest = 0;
    for (int i = 0; i < 31; ++i) {
        Frames(1);
        float z = leaf->transform()->eulerAngles().z;
        // Angles are read as 0 to 360, so a lean of -1 degree comes back as 359 and is folded to
        // -1 before its size is checked.
        if (z > 180)
            z -= 360;
        EXPECT_LE(std::fabs(z), 2.0f + 1e-3f);
        widest = std::max(widest, std::fabs(z));
    }
    // Without this, a leaf that never turns would pass the bound above.
    EXPECT_GT(widest, 0.0f);
    // Out in 30 frames, one held frame, then back; the swing back ends at the start rotation.
    Frames(31);
    float z = leaf->transform()->eulerAngles().z;
    if (z > 180)
        z -= 360;
    EXPECT_LT(std::fabs(z), widest / 10);
}

} // namespace
