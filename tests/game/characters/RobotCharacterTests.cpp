// The shipped state-machine character, played in its showcase scene through the real game.
#include "engine/anim/AnimatorState.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include "game/app/GameMain.h"
#include "game/characters/CharAnimController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// What a test wants to know about the robot, copied into plain values so that it can still be
// compared after the game has ended.
struct RobotSeen {
    std::string state;
    bool animatorOn = false;
    int dynamicParts = 0;
    int solidColliders = 0;
    float torsoHeight = 0;
};

// Runs the whole game without a window on the Robot scene, driven by a script of waits and taps,
// and returns what the callback saw. The output directory is named after the run and emptied
// first, so each run needs its own name and starts without saved data.
RobotSeen PlayShowcase(const std::string& name, const std::string& script) {
    std::string dir = std::string(PLAY_TEST_OUTPUT) + "/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/script.txt") << script;
    std::vector<std::string> args = {"game",       "--headless",       "--assets", GAME_ASSETS,
                                     "--data-dir", dir + "/data",      "--scene",  "Robot",
                                     "--script",   dir + "/script.txt"};
    // These pointers lead into the strings of args, so args must not change or go out of scope
    // before RunGame returns.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    RobotSeen seen;
    int status = game::RunGame(static_cast<int>(argv.size()), argv.data(), [&seen](engine::Application&) {
        auto* robot = engine::GameObject::Find("Robot")->GetComponent<game::CharAnimController>();
        seen.state = robot->Anim()->machine()->GetCurrentStateInfo(0).state->name;
        seen.animatorOn = robot->Anim()->enabled();
        // An empty reference counts as 0, here and for the colliders, so a lost part shows up as a
        // lower total instead of a crash.
        for (auto& body : robot->ragdollRigids)
            seen.dynamicParts += body && !body->isKinematic();
        for (auto& collider : robot->ragdollColliders)
            seen.solidColliders += collider && !collider->isTrigger();
        seen.torsoHeight = robot->rootRigid->transform()->position().y;
    });
    EXPECT_EQ(status, 0) << name;
    return seen;
}

TEST(RobotCharacter, EveryButtonPlaysAVariantOfItsStateWithoutAnError) {
    // Button label and state prefix are listed separately because they differ for Sad, which plays
    // idlesad.
    const std::pair<const char*, const char*> kButtons[] = {
        {"Idle", "idle"},     {"Run", "run"},   {"Win", "win"},           {"Die", "die"},
        {"Sad", "idlesad"},   {"Walk", "walk"}, {"Surprise", "surprise"}, {"Scare", "scare"},
        {"Attack", "attack"}, {"Jump", "jump"}};
    for (auto [button, prefix] : kButtons) {
        engine::LogCapture log;
        RobotSeen seen = PlayShowcase(std::string("robot-") + button,
                                      std::string("wait 0.3\ntap @") + button + "\nwait 0.1\n");
        // rfind with position 0 only matches at the very start, so this is a prefix test.
        EXPECT_EQ(seen.state.rfind(prefix, 0), 0u) << button << " plays " << seen.state;
        // Prefix plus two digits: idle00 has 6 characters, so idlesad00 with 9 cannot pass for an
        // idle variant.
        EXPECT_EQ(seen.state.size(), std::string(prefix).size() + 2) << seen.state;
        // The message, with its front() on the error list, is only evaluated when the check fails,
        // and then the list is not empty.
        EXPECT_TRUE(log.Errors().empty()) << button << ": " << log.Errors().front();
        EXPECT_EQ(seen.dynamicParts, 0);
    }
}

TEST(RobotCharacter, TheRagdollTakesOverAndCollapsesOnTheFloor) {
    // The same robot without the ragdoll gives the height to compare with, so the test does not
    // depend on a fixed torso height.
    RobotSeen standing = PlayShowcase("robot-standing", "wait 0.5\n");
    RobotSeen fallen = PlayShowcase("robot-ragdoll", "wait 0.3\ntap @Ragdoll\nwait 2\n");
    EXPECT_FALSE(fallen.animatorOn);
    EXPECT_EQ(fallen.dynamicParts, 6);
    EXPECT_EQ(fallen.solidColliders, 6);
    EXPECT_LT(fallen.torsoHeight, standing.torsoHeight - 0.1f);
    // The floor is at -0.5, and 0.1 is allowed for contact, so the torso may not drop below -0.6.
    EXPECT_GT(fallen.torsoHeight, -0.5f - 0.1f); // lies on the floor, not through it
}

TEST(RobotCharacter, PlayingAStateAgainAfterTheRagdollStandsItBackUnderTheAnimator) {
    // The ragdoll gets half a second to fall before Idle is tapped, so the zero counts below come
    // from switching back, not from a ragdoll that never started.
    RobotSeen seen = PlayShowcase("robot-back", "wait 0.3\ntap @Ragdoll\nwait 0.5\ntap @Idle\nwait 0.2\n");
    EXPECT_EQ(seen.dynamicParts, 0);
    EXPECT_EQ(seen.solidColliders, 0);
    EXPECT_EQ(seen.state.rfind("idle", 0), 0u);
}

} // namespace
