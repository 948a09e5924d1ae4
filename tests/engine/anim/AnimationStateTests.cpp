/*
 * Drives AnimationState through fixed time steps and compares the pose, the notices and the logged
 * errors with values worked out by hand. Update moves the clocks, starts queued entries and sends
 * notices; Apply then writes the pose into the skeleton, so new times show in the bones after the
 * next Apply. An entry that has started and is then replaced stays linked through mixingFrom until
 * its mix is over, and its end notice comes then. The fixture shares one skeleton data object
 * between mixes, state and skeleton, because Apply refuses a skeleton made from other data.
 */
#include "engine/anim/AnimationState.h"
#include "engine/core/LogCapture.h"

#include "AnimTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// The chain skeleton with a state whose notices are written down as "start still",
// "event step:1:left", "complete walk", "end turn".
class AnimationStateTest : public ::testing::Test {
protected:
    // Hooks the four callbacks of the state itself, so notices from whichever track or entry land
    // in one list and their relative order can be compared. Callbacks set on a single entry run as
    // well as these, not in their place.
    AnimationStateTest() {
        state.onStart = [this](TrackEntry& e) { notices.push_back("start " + e.animation().name); };
        state.onComplete = [this](TrackEntry& e) { notices.push_back("complete " + e.animation().name); };
        state.onEnd = [this](TrackEntry& e) { notices.push_back("end " + e.animation().name); };
        state.onEvent = [this](TrackEntry&, const AnimationEvent& event) {
            notices.push_back("event " + event.name + ":" + std::to_string(event.intValue) + ":" +
                              event.stringValue);
        };
    }

    // Poses the skeleton and returns the root bone.
    const Bone& Root() {
        // Applies on each call, so the bone reflects the last Update. The tests read the bone's
        // local rotation and x, which need no UpdateWorldTransform.
        state.Apply(skeleton);
        return *skeleton.FindBone("root");
    }

    // Declaration order matters here: mixes, state and skeleton are initialised from members above
    // them, so data has to come first.
    std::shared_ptr<SkeletonData> data = LoadChain();
    std::shared_ptr<AnimationStateData> mixes = std::make_shared<AnimationStateData>(data);
    AnimationState state{mixes};
    Skeleton skeleton{data};
    // Grows for the whole test; a test that cares about later notices alone clears it first.
    std::vector<std::string> notices;
};

using Notices = std::vector<std::string>;

TEST_F(AnimationStateTest, HalfwayThroughAMixTheBoneIsAtTheAverage) {
    mixes->defaultMix = 0.2f;
    state.SetAnimation(0, "turn", true); // root at 90 degrees, x 10
    state.Update(0.5f);
    TrackEntry* still = state.SetAnimation(0, "still", true); // root at 0 degrees; x not keyed
    EXPECT_FLOAT_EQ(still->mixDuration(), 0.2f);
    EXPECT_FLOAT_EQ(Root().rotation, 90); // the mix has not begun

    // The mix is now 0.1 s of 0.2 s through, a weight of 0.5: rotation goes from 90 towards 0 and
    // stands at 45.
    state.Update(0.1f);
    EXPECT_FLOAT_EQ(Root().rotation, 45);
    EXPECT_FLOAT_EQ(Root().x, 5); // halfway back to the set-up position

    state.Update(0.1f);
    EXPECT_FLOAT_EQ(Root().rotation, 0);
    EXPECT_FLOAT_EQ(Root().x, 0);
    EXPECT_EQ(still->mixingFrom(), nullptr);
    EXPECT_EQ(notices.back(), "end turn");
}

TEST_F(AnimationStateTest, PairMixOverridesTheDefaultAndZeroMixCuts) {
    mixes->defaultMix = 0.2f;
    // The pair is given as from, to. It applies to still followed by turn; the default of 0.2 s is
    // left for other pairs.
    ASSERT_TRUE(mixes->SetMix("still", "turn", 0.4f));
    state.SetAnimation(0, "still", true);
    state.Update(0.1f);
    EXPECT_FLOAT_EQ(state.SetAnimation(0, "turn", true)->mixDuration(), 0.4f);
    state.Update(0.1f);
    // 0.1 s of the 0.4 s mix is a weight of 0.25, and 0.25 * 90 = 22.5. With the default mix it
    // would be 45.
    EXPECT_FLOAT_EQ(Root().rotation, 22.5f);

    state.SetAnimation(0, "still", true)->SetMixDuration(0);
    EXPECT_FLOAT_EQ(Root().rotation, 0); // a cut shows at once, before any update
}

TEST(AnimationState, RotationsMixTheShortWayRound) {
    auto data = SkeletonData::LoadFromString(R"({
        "bones": [{"name": "root"}],
        "animations": {
            "left": {"bones": {"root": {"rotate": [{"time": 0, "value": 170}]}}},
            "right": {"bones": {"root": {"rotate": [{"time": 0, "value": -170}]}}}
        }})");
    auto mixes = std::make_shared<AnimationStateData>(data);
    // A mix of 1 s makes the 0.5 s step below exactly half of it.
    mixes->defaultMix = 1;
    AnimationState state(mixes);
    Skeleton skeleton(data);
    state.SetAnimation(0, "left", true);
    state.Update(0.5f);
    state.SetAnimation(0, "right", true);
    state.Update(0.5f);
    state.Apply(skeleton);
    // WorldRotation depends on the world transform, which Apply alone does not bring up to date.
    skeleton.UpdateWorldTransform();
    // Halfway between 170 and -170 the short way is 180, not 0.
    EXPECT_NEAR(std::fabs(skeleton.bones()[0].WorldRotation()), 180, 1e-3f);
}

TEST_F(AnimationStateTest, QueuedEntryStartsAfterItsDelayAndKeepsTheOvershoot) {
    state.SetAnimation(0, "still", true);
    TrackEntry* turn = state.AddAnimation(0, "turn", false, 0.5f);
    EXPECT_FLOAT_EQ(turn->delay(), 0.5f);
    state.Update(0.3f);
    EXPECT_EQ(&state.GetCurrent(0)->animation(), data->FindAnimation("still"));
    EXPECT_FLOAT_EQ(Root().rotation, 0);

    state.Update(0.3f);
    EXPECT_EQ(state.GetCurrent(0), turn);
    // The two steps make 0.6 s against a delay of 0.5 s; the 0.1 s left over goes to turn's own
    // clock, so timing does not depend on the frame rate.
    EXPECT_NEAR(turn->trackTime(), 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(Root().rotation, 90);
    // No mix is set, so still ends in the same update that starts turn, and the start is noticed
    // before the end.
    EXPECT_EQ(notices, (Notices{"start still", "start turn", "end still"}));
}

TEST_F(AnimationStateTest, QueuedEntryMixesInOverTheEntryBeforeIt) {
    mixes->defaultMix = 0.2f;
    state.SetAnimation(0, "still", true);
    state.AddAnimation(0, "turn", true, 0.5f);
    state.Update(0.5f);
    state.Update(0.1f);
    // Counted from turn's start at 0.5 s, the mix is 0.1 s of 0.2 s through, so the root is
    // halfway to 90.
    EXPECT_FLOAT_EQ(Root().rotation, 45);
}

// One row: the entry already on the track and the time it is set to, the default mix, the delay
// asked for, and the delay the queued entry should report, measured on the previous entry's clock.
struct QueueDelayCase {
    const char* previous;
    bool previousLoops;
    float previousTime;
    float mix;
    float delay;
    float expected;
};

TEST_F(AnimationStateTest, DelayAtOrBelowZeroCountsFromThePreviousEnd) {
    const QueueDelayCase cases[] = {
        {"walk", false, 0, 0.2f, 0, 0.8f},     // mix ends as walk (1 s) ends
        {"walk", false, 0, 0.2f, -0.3f, 0.5f}, // ... or 0.3 s before
        {"walk", false, 1.5f, 0.2f, 0, 1.3f},  // past its end: from now
        {"walk", true, 1.25f, 0.2f, 0, 1.8f},  // looping: the end of the loop in progress
        {"walk", false, 0, 0.2f, -5, 0},       // never before the previous entry starts
        {"still", false, 0, 0, 0, 1},          // no mix: right at the end
    };
    for (const QueueDelayCase& c : cases) {
        // Empties the track so that no row queues behind, or mixes from, the entries of the row
        // before.
        state.ClearTracks();
        mixes->defaultMix = c.mix;
        TrackEntry* previous = state.SetAnimation(0, c.previous, c.previousLoops);
        // The time has to be set before queuing: the end that the delay is counted from depends on
        // how far the previous entry has got, as the rows at 1.5 and 1.25 show.
        previous->SetTrackTime(c.previousTime);
        TrackEntry* queued = state.AddAnimation(0, "turn", false, c.delay);
        EXPECT_NEAR(queued->delay(), c.expected, 1e-5f)
            << c.previous << " " << c.previousTime << " " << c.delay;
    }
}

TEST_F(AnimationStateTest, ChangingTheMixOfAnEntryQueuedFromTheEndMovesItsStart) {
    state.SetAnimation(0, "walk", false);
    TrackEntry* queued = state.AddAnimation(0, "turn", false, 0);
    // With no mix the delay was walk's full 1 s. A mix of 0.5 s pulls the start forward to 0.5 s,
    // so that the mix still ends together with walk.
    queued->SetMixDuration(0.5f);
    EXPECT_FLOAT_EQ(queued->delay(), 0.5f);
    queued->SetDelay(0.25f); // an explicit delay no longer follows the mix
    queued->SetMixDuration(0);
    EXPECT_FLOAT_EQ(queued->delay(), 0.25f);
}

TEST_F(AnimationStateTest, AddOnAnEmptyTrackPlaysAfterTheDelay) {
    TrackEntry* turn = state.AddAnimation(0, "turn", true, 0.5f);
    // With nothing ahead of it the entry becomes current at once, although it has not started;
    // GetCurrent alone does not tell whether an entry is playing.
    EXPECT_EQ(state.GetCurrent(0), turn);
    state.Update(0.25f);
    EXPECT_FALSE(turn->started());
    EXPECT_FLOAT_EQ(Root().rotation, 0); // nothing applied while waiting
    state.Update(0.5f);
    EXPECT_TRUE(turn->started());
    // 0.25 + 0.5 = 0.75 s have passed, of which 0.5 s were the delay.
    EXPECT_FLOAT_EQ(turn->trackTime(), 0.25f);
    EXPECT_FLOAT_EQ(Root().rotation, 90);
}

TEST_F(AnimationStateTest, DelayOnTheCurrentEntryKeepsThePreviousPlaying) {
    state.SetAnimation(0, "turn", true);
    state.Update(0.25f);
    TrackEntry* still = state.SetAnimation(0, "still", false);
    // A mix of zero would otherwise cut to still at once. The delay takes precedence, and turn
    // stays fully visible until it has run out.
    still->SetMixDuration(0);
    still->SetDelay(0.5f);
    state.Update(0.25f);
    EXPECT_FLOAT_EQ(Root().rotation, 90);
    EXPECT_FALSE(still->started());
    // Brings the wait to exactly 0.5 s; reaching the delay is enough to start, it need not be
    // exceeded.
    state.Update(0.25f);
    EXPECT_FLOAT_EQ(Root().rotation, 0);
    EXPECT_EQ(notices, (Notices{"start turn", "start still", "end turn"}));
}

TEST_F(AnimationStateTest, ReplacingAnEntryThatNeverStartedDropsIt) {
    state.SetAnimation(0, "turn", true);
    state.Update(0.25f);
    // The delay of 1 s keeps walk from starting before it is replaced, so turn is still what the
    // skeleton shows.
    state.SetAnimation(0, "walk", true)->SetDelay(1);
    TrackEntry* still = state.SetAnimation(0, "still", true);
    ASSERT_NE(still->mixingFrom(), nullptr);
    // The new entry has to mix from turn, the last one that played. Mixing from walk would blend
    // with a pose that was not on screen.
    EXPECT_EQ(still->mixingFrom()->animation().name, "turn");
    // The dropped entry gets its end notice inside SetAnimation, without waiting for an update and
    // without having had a start notice.
    EXPECT_EQ(notices.back(), "end walk");
}

TEST_F(AnimationStateTest, NonLoopingEntryCompletesOnceAtItsEnd) {
    TrackEntry* walk = state.SetAnimation(0, "walk", false);
    int completions = 0;
    walk->onComplete = [&](TrackEntry&) { ++completions; };
    for (int i = 0; i < 12; ++i) {
        state.Update(0.25f);
        // Four steps of 0.25 s reach walk's end at 1 s, which is i == 3. The eight steps after
        // that must not add a second completion.
        EXPECT_EQ(completions, i >= 3 ? 1 : 0) << i;
    }
    EXPECT_FLOAT_EQ(walk->AnimationTime(), 1); // holds the last frame
    EXPECT_EQ(notices, (Notices{"start walk", "event step:1:left", "event step:2:right",
                                "event hit:0:", "complete walk"}));
}

TEST_F(AnimationStateTest, LoopingEntryCompletesAtEachLoopEnd) {
    TrackEntry* walk = state.SetAnimation(0, "walk", true);
    std::vector<float> completedAt;
    // trackTime keeps counting across loops and is not wrapped, while AnimationTime is: after 14
    // steps they are 3.5 and 0.5.
    walk->onComplete = [&](TrackEntry& e) { completedAt.push_back(e.trackTime()); };
    for (int i = 0; i < 14; ++i) {
        state.Update(0.25f);
    }
    // Exact comparison works because multiples of 0.25 have no rounding error in a float.
    EXPECT_EQ(completedAt, (std::vector<float>{1, 2, 3}));
    EXPECT_FLOAT_EQ(walk->AnimationTime(), 0.5f);
}

TEST_F(AnimationStateTest, EventsFireOncePerPassWhateverTheStep) {
    const Notices expected{"start walk",    "event step:1:left", "event step:2:right", "event hit:0:",
                           "complete walk", "event step:1:left", "event step:2:right", "event hit:0:",
                           "complete walk", "event step:1:left", "event step:2:right"};
    // The steps add up to exactly 2.5 s in 20, 10 and 1 updates. The single long step crosses two
    // loop ends and has to send both completions, in order with the events around them.
    for (float step : {0.125f, 0.25f, 2.5f}) {
        state.ClearTracks();
        // Cleared after ClearTracks, because clearing the tracks sends end notices of its own.
        notices.clear();
        state.SetAnimation(0, "walk", true);
        for (float t = 0; t < 2.5f; t += step) {
            state.Update(step);
        }
        EXPECT_EQ(notices, expected) << step;
    }
}

TEST_F(AnimationStateTest, JumpingInTimeSkipsThePassedEvents) {
    TrackEntry* walk = state.SetAnimation(0, "walk", true);
    // The jump passes the first step event without firing it; the update then runs from 0.4 to 0.6
    // and meets the one at 0.5.
    walk->SetTrackTime(0.4f);
    state.Update(0.2f);
    EXPECT_EQ(notices, (Notices{"start walk", "event step:2:right"}));
    notices.clear();
    // Going back to 0.5 makes the event there due a second time. In normal play an update does not
    // repeat an event at the time where the previous update stopped.
    walk->SetTrackTime(0.5f); // events at the new time itself still fire
    state.Update(0.1f);
    EXPECT_EQ(notices, (Notices{"event step:2:right"}));
}

TEST_F(AnimationStateTest, EventCarriesTheKeyValuesOverTheDeclaredDefaults) {
    std::vector<AnimationEvent> seen;
    state.SetAnimation(0, "walk", false)->onEvent = [&](TrackEntry&, const AnimationEvent& e) {
        // Keeps copies, so the values can be compared after Update has returned.
        seen.push_back(e);
    };
    // Stops at 0.75 s, past the events for both steps but before the hit event near walk's end.
    state.Update(0.75f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].intValue, 1);
    EXPECT_FLOAT_EQ(seen[0].floatValue, 0.5f);
    EXPECT_EQ(seen[0].stringValue, "left");
    EXPECT_FLOAT_EQ(seen[1].time, 0.5f);
    EXPECT_EQ(seen[1].intValue, 2);
    EXPECT_FLOAT_EQ(seen[1].floatValue, 0.5f);
    EXPECT_EQ(seen[1].stringValue, "right");
}

TEST_F(AnimationStateTest, EntryMixedOutStillCompletes) {
    // Queued with the default mix, the next entry starts before walk ends; walk's completion and
    // its last event must not be lost.
    mixes->defaultMix = 0.25f;
    state.SetAnimation(0, "walk", false);
    state.AddAnimation(0, "still", true, 0);
    // Still is due at 1 - 0.25 = 0.75 s, the sixth step. Walk's clock runs on beneath it, and the
    // eighth step brings both walk's end and the end of the mix: the hit event and completion come
    // first, the end notice last.
    for (int i = 0; i < 8; ++i) {
        state.Update(0.125f);
    }
    EXPECT_EQ(notices, (Notices{"start walk", "event step:1:left", "event step:2:right", "start still",
                                "event hit:0:", "complete walk", "end walk"}));
}

TEST_F(AnimationStateTest, TimeScaleZeroFreezesEverythingAndFiresNothing) {
    mixes->defaultMix = 0.2f;
    state.SetAnimation(0, "turn", true);
    state.Update(0.1f);
    TrackEntry* walk = state.SetAnimation(0, "walk", true);
    // Clears what turn has sent. Walk's start notice is not among it: it waits for the first
    // update in which time moves, and so appears after the scale is raised to 0.5.
    notices.clear();
    state.timeScale = 0;
    for (int i = 0; i < 5; ++i) {
        state.Update(1);
    }
    EXPECT_TRUE(notices.empty());
    EXPECT_FLOAT_EQ(walk->trackTime(), 0);
    EXPECT_FLOAT_EQ(walk->mixTime(), 0);
    // The mix clock stands at 0 too, so turn still has full weight although walk is the current
    // entry.
    EXPECT_FLOAT_EQ(Root().rotation, 90);

    state.timeScale = 0.5f;
    state.Update(0.2f);
    EXPECT_FLOAT_EQ(walk->trackTime(), 0.1f);
    EXPECT_EQ(notices, (Notices{"start walk", "event step:1:left"}));
}

TEST_F(AnimationStateTest, EntryTimeScaleSpeedsItsClock) {
    TrackEntry* walk = state.SetAnimation(0, "walk", true);
    walk->timeScale = 2;
    // The step is multiplied by the entry's own scale: 0.25 * 2 = 0.5 s of walk.
    state.Update(0.25f);
    EXPECT_FLOAT_EQ(walk->trackTime(), 0.5f);
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.FindBone("middle")->rotation, -90 + 20);
}

TEST_F(AnimationStateTest, ClearTrackEndsEveryEntryAndLeavesThePose) {
    mixes->defaultMix = 0.2f;
    state.SetAnimation(0, "turn", true);
    state.Update(0.1f);
    state.SetAnimation(0, "still", true);
    state.AddAnimation(0, "walk", true, 1);
    state.Update(0.1f);
    // Taken halfway through the mix from turn to still, so the value kept is neither animation's
    // own and a reset to the set-up pose would be noticed.
    float posed = Root().rotation;
    notices.clear();
    state.ClearTrack(0);
    // The queued entry ends first, then the current one, then the one being mixed out. Walk is
    // included although it had not started.
    EXPECT_EQ(notices, (Notices{"end walk", "end still", "end turn"}));
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    // With no entry left Apply returns false and leaves the bones alone.
    EXPECT_FALSE(state.Apply(skeleton));
    EXPECT_FLOAT_EQ(skeleton.FindBone("root")->rotation, posed);
}

TEST_F(AnimationStateTest, EmptyAnimationMixesTheTrackOut) {
    state.SetAnimation(0, "turn", true);
    state.Update(0.1f);
    // An animation without keys pulls the track towards the set-up pose, here rotation 0 and x 0,
    // over the 0.2 s given.
    state.SetEmptyAnimation(0, 0.2f);
    state.Update(0.1f);
    EXPECT_FLOAT_EQ(Root().rotation, 45);
    EXPECT_FLOAT_EQ(Root().x, 5);
    state.Update(0.1f);
    EXPECT_FLOAT_EQ(Root().rotation, 0);
    EXPECT_FLOAT_EQ(Root().x, 0);
}

TEST_F(AnimationStateTest, HigherTrackAppliesOverTheLowerOnesByItsAlpha) {
    state.SetAnimation(0, "still", true);
    // Alpha 0.5 moves the result half of the way from what track 0 left, rotation 0, to turn's 90.
    // Still does not key x, so x goes from the set-up 0 halfway to 10.
    state.SetAnimation(1, "turn", true)->alpha = 0.5f;
    state.Update(0.1f);
    EXPECT_FLOAT_EQ(Root().rotation, 45);
    EXPECT_FLOAT_EQ(Root().x, 5);
    // Applying again gives the same pose: nothing builds up from frame to frame.
    EXPECT_FLOAT_EQ(Root().x, 5);
    // Without the lower track, turn blends over the set-up pose, which also has rotation 0.
    // Blending over the last pose instead would give 67.5.
    state.ClearTrack(0);
    EXPECT_FLOAT_EQ(Root().rotation, 45);
}

TEST_F(AnimationStateTest, ColourAndAttachmentTimelinesPoseTheSlot) {
    state.SetAnimation(0, "blink", false);
    // One reference serves the whole test, since Apply changes the slot in place.
    const Slot& body = *skeleton.FindSlot("body");
    struct Expect {
        float time;
        float channel;
        const char* attachment;
    };
    const Expect expects[] = {{0.25f, 0.75f, "torso"}, {0.5f, 0.5f, "torso-hurt"}, {1, 0, ""}};
    float now = 0;
    for (const Expect& e : expects) {
        // The table holds absolute times while Update takes a step, so the time already played is
        // subtracted.
        state.Update(e.time - now);
        now = e.time;
        state.Apply(skeleton);
        EXPECT_FLOAT_EQ(body.color.r, e.channel) << e.time;
        EXPECT_FLOAT_EQ(body.color.a, e.channel) << e.time;
        EXPECT_EQ(body.attachmentName(), e.attachment) << e.time;
    }
    EXPECT_EQ(body.attachment(), nullptr);

    // Mixed out to an animation that keys neither: the attachment is back at once, the colour fades.
    mixes->defaultMix = 0.5f;
    state.SetAnimation(0, "still", true);
    state.Update(0.25f);
    state.Apply(skeleton);
    // Attachments cannot be averaged, so the slot switches to its set-up one as soon as the mix
    // begins. The colour is at weight 0.25 / 0.5, half of the set-up green of 128 / 255.
    EXPECT_EQ(body.attachmentName(), "torso");
    EXPECT_FLOAT_EQ(body.color.g, 0.5f * (128 / 255.0f));
}

TEST_F(AnimationStateTest, KeyCurvesShapeTheMotionBetweenKeys) {
    TrackEntry* entry = state.SetAnimation(0, "curves", false);
    const Bone& root = *skeleton.FindBone("root");
    struct Expect {
        float time, x, y, scaleX, scaleY;
    };
    // The Bezier has its handles at thirds in time, so progress is 3t^2 - 2t^3: at t = 0.25 that
    // is 0.1875 - 0.03125 = 0.15625, times the change of 8 in x and 16 in y. Scale runs in a
    // straight line over 2 s, from 1 to 3 and from 1 to 0.
    const Expect expects[] = {
        {0.25f, 8 * 0.15625f, 16 * 0.15625f, 1.25f, 0.875f}, // Bezier (1/3, 0, 2/3, 1) at a quarter
        {0.5f, 4, 8, 1.5f, 0.75f},                           // symmetric: half the change at half the time
        {1.5f, 8, 16, 2.5f, 0.25f},                          // stepped: holds until the next key
        {2, 0, 0, 3, 0},
    };
    for (const Expect& e : expects) {
        // Apply reads the entry's time directly, so a pose can be taken at a chosen time without
        // an Update.
        entry->SetTrackTime(e.time);
        state.Apply(skeleton);
        EXPECT_NEAR(root.x, e.x, 1e-4f) << e.time;
        EXPECT_NEAR(root.y, e.y, 1e-4f) << e.time;
        EXPECT_NEAR(root.scaleX, e.scaleX, 1e-5f) << e.time;
        EXPECT_NEAR(root.scaleY, e.scaleY, 1e-5f) << e.time;
    }
}

TEST_F(AnimationStateTest, CallbacksMayChangeTheStateWhileItNotifies) {
    TrackEntry* walk = state.SetAnimation(0, "walk", false);
    // Replaces the very entry whose completion is being noticed, while Update is still at work on
    // the track.
    walk->onComplete = [this](TrackEntry&) { state.SetAnimation(0, "turn", true); };
    walk->onEnd = [this](TrackEntry& e) {
        notices.push_back("walk entry still readable: " + e.animation().name);
        state.AddAnimation(0, "still", true, 0.25f);
    };
    state.Update(0.5f);
    state.Update(0.5f); // walk completes and is replaced by turn
    state.Update(0.1f); // walk, mixed out, ends
    ASSERT_NE(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->animation().name, "turn");
    EXPECT_EQ(state.GetCurrent(0)->next()->animation().name, "still");
    // The entry's own onEnd runs after the state's, otherwise "end walk" would be last. The entry
    // must stay alive until both have returned, even though the callback queues another one.
    EXPECT_EQ(notices.back(), "walk entry still readable: walk");
    EXPECT_FLOAT_EQ(Root().rotation, 90);
}

TEST_F(AnimationStateTest, BadRequestsAreReportedAndIgnored) {
    LogCapture log;
    EXPECT_EQ(state.SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(state.AddAnimation(-1, "walk", true, 0), nullptr);
    // kMaxTracks is the first index out of range, as the 0..63 in the message below shows.
    EXPECT_EQ(state.SetAnimation(AnimationState::kMaxTracks, "walk", true), nullptr);
    EXPECT_FALSE(mixes->SetMix("walk", "fly", 1));
    // Its animation has the same name as one in the chain, so the refusal has to rest on which
    // data the animation belongs to, not on its name.
    auto other =
        SkeletonData::LoadFromString(R"({"bones": [{"name": "root"}], "animations": {"walk": {}}})", "other");
    EXPECT_EQ(state.SetAnimation(0, other->animations[0], true), nullptr);
    Skeleton stranger(other);
    EXPECT_FALSE(state.Apply(stranger));
    EXPECT_TRUE(log.HasError("Skeleton chain: no animation \"fly\""));
    EXPECT_TRUE(log.HasError("Skeleton chain: track -1 is outside 0..63"));
    EXPECT_TRUE(log.HasError("Skeleton chain: no animation \"fly\" to set a mix for"));
    EXPECT_TRUE(log.HasError("Skeleton chain: animation \"walk\" belongs to other skeleton data"));
    EXPECT_TRUE(log.HasError("Skeleton other: an animation state of skeleton chain cannot pose it"));
    // Refused requests leave nothing behind, not even an empty track.
    EXPECT_EQ(state.trackCount(), 0);
}

TEST(AnimationState, AnimationMadeInCodeThatDoesNotFitIsRefused) {
    auto data = std::make_shared<SkeletonData>();
    data->name = "made";
    data->bones.push_back({"root"});
    Animation wild{"wild"};
    // Bone index 3 in a skeleton with one bone, where 0 is the sole valid index. Data assembled in
    // code has not passed through the JSON loader, so the state has to check it.
    wild.boneTimelines.push_back({3, BoneTimeline::Property::Rotate, {{0, {10, 0}}}});
    data->animations.push_back(wild);
    Animation bare{"bare"};
    bare.boneTimelines.push_back({0, BoneTimeline::Property::Rotate, {}});
    data->animations.push_back(bare);
    AnimationState state(data);
    // Capture starts after the state is built, so the two errors counted below come from the two
    // requests, one for each way of adding an entry.
    LogCapture log;
    EXPECT_EQ(state.SetAnimation(0, "wild", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "bare", true, 0), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "has timelines without keys or for bones or slots the skeleton does not have"),
              2);
}

} // namespace
} // namespace engine
