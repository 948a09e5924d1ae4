/*
 * Plays small input scripts frame by frame and checks the mouse, touch and key state they leave in
 * Input. A test parses its text, then steps the script; each step lets the script inject its
 * events before Input turns them into the state of that frame. Some mistakes are caught while
 * parsing, while others, such as a missing target or an infinite number, stop the script only when
 * their line runs. Input is static, so it is reset around each test.
 */
#include "engine/app/InputScript.h"
#include "engine/core/LogCapture.h"
#include "engine/input/Input.h"

#include "PortraitDesign.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class Script : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    // Runs one frame of the script on a 540 x 960 screen (half the design size).
    bool Frame() {
        // The script must inject before BeginFrame, or its events would show up a frame late. The
        // result is false once the script has no frame left to play.
        bool more = script.BeforeFrame(540, 960, hooks);
        Input::BeginFrame();
        return more;
    }
    test::PortraitDesign design;
    InputScript script;
    InputScript::Hooks hooks;
    std::string error;
};

TEST_F(Script, TapAtADesignPointPressesAtTheScaledScreenPoint) {
    ASSERT_TRUE(script.Parse("tap 100 400  # comment\n", error)) << error;
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The design point (100, 400) halves to (50, 200) measured from the top, which is 760 from the
    // bottom.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(50, 960 - 200)); // y flips to bottom-left origin
    // A tap takes two frames, press and release, so the third call finds the script finished.
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Frame());
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(script.failed());
}

TEST_F(Script, WaitCountsSixtyFramesASecond) {
    ASSERT_TRUE(script.Parse("wait 0.5\nframes 3\n", error));
    int frames = 0;
    while (Frame())
        ++frames;
    // 0.5 s at 60 frames a second is 30, plus the 3 counted directly.
    EXPECT_EQ(frames, 33);
}

TEST_F(Script, DragMovesThenReleasesAndPinchUsesTwoFingers) {
    ASSERT_TRUE(script.Parse("drag 0 0 1080 0 0.1\npinch 540 960 200 600 0.1\n", error));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // 0.1 s is six moving frames after the press. The release has a frame of its own, so the
    // position can be read at the end point, 1080 / 2 = 540.
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(Input::mousePosition().x, 540);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_FLOAT_EQ(Input::GetTouch(1).position.x - Input::GetTouch(0).position.x, 100); // 200 design px
    for (int i = 0; i < 6; ++i)
        Frame();
    // After six more frames the fingers are 600 design pixels apart, 300 on this screen.
    EXPECT_FLOAT_EQ(Input::GetTouch(1).position.x - Input::GetTouch(0).position.x, 300);
}

TEST_F(Script, NamedTargetsResolveThroughTheHookAndUnknownOnesStopTheScript) {
    // The hook answers in screen coordinates: (7, 8) arrives unchanged, neither halved nor
    // flipped.
    hooks.resolve = [](const std::string& name) -> std::optional<glm::vec2> {
        if (name == "Play")
            return glm::vec2(7, 8);
        return std::nullopt;
    };
    // Parsing accepts both names, since a target is looked up only when its line runs.
    ASSERT_TRUE(script.Parse("tap @Play\ntap @Ghost\n", error));
    LogCapture log;
    Frame();
    EXPECT_EQ(Input::mousePosition(), glm::vec2(7, 8));
    Frame();
    EXPECT_FALSE(Frame());
    EXPECT_TRUE(script.failed());
    EXPECT_TRUE(log.HasError("line 2: no visible object named Ghost"));
}

TEST_F(Script, ScreenshotAndQuitAreHandedToTheApplication) {
    ASSERT_TRUE(script.Parse("screenshot out/a.png\nquit\nwait 5\n", error));
    Frame();
    EXPECT_EQ(script.TakeScreenshotRequest(), "out/a.png");
    // Taking the request clears it, so one screenshot line gives one picture.
    EXPECT_EQ(script.TakeScreenshotRequest(), "");
    Frame();
    EXPECT_TRUE(script.quitRequested());
    // Quit ends the script, and the wait after it is not played.
    EXPECT_FALSE(Frame());
}

TEST_F(Script, MalformedLinesAreRejectedWithTheirNumber) {
    EXPECT_FALSE(script.Parse("wait 1\njump 3\n", error));
    EXPECT_EQ(error, "line 2: unknown command jump");
    EXPECT_FALSE(script.Parse("tap\n", error));
    EXPECT_EQ(error, "line 1: wrong number of arguments for tap");
    // A misspelt key is rejected while parsing, unlike an unknown target.
    EXPECT_FALSE(script.Parse("key Escap\n", error));
    EXPECT_EQ(error, "line 1: unknown key Escap");
}

TEST_F(Script, KeyPressesForOneFrameByItsSdlNameWithUnderscoresForSpaces) {
    // Spaces separate arguments, so a key name that contains one is written with an underscore.
    ASSERT_TRUE(script.Parse("key Escape\nkey AC_Back\n", error)) << error;
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(SDLK_ESCAPE));
    EXPECT_TRUE(Input::GetKey(SDLK_ESCAPE));
    EXPECT_TRUE(Input::GetBackButtonDown()); // Esc is the back button
    // A key takes two frames, down and up, so the second key goes down in the third frame and the
    // fifth call finds nothing left.
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(SDLK_ESCAPE));
    EXPECT_FALSE(Input::GetKey(SDLK_ESCAPE));
    EXPECT_FALSE(Input::GetBackButtonDown());
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(SDLK_AC_BACK));
    EXPECT_TRUE(Input::GetBackButtonDown()); // and so is a phone's
    Frame();
    EXPECT_FALSE(Frame());
}

} // namespace

namespace {

TEST_F(Script, ALongWaitOrDragStreamsItsFramesInsteadOfQueueingThem) {
    // A hundred million seconds of frames would not fit in memory if they were made up front.
    ASSERT_TRUE(script.Parse("wait 100000000\n", error)) << error;
    // The wait amounts to six billion frames; a thousand are enough to show that they are produced
    // as needed.
    for (int k = 0; k < 1000; ++k)
        ASSERT_TRUE(Frame());
    EXPECT_FALSE(script.failed());
    InputScript drag;
    ASSERT_TRUE(drag.Parse("drag 0 0 1080 0 100000000\n", error)) << error;
    for (int k = 0; k < 1000; ++k) {
        ASSERT_TRUE(drag.BeforeFrame(540, 960, hooks));
        Input::BeginFrame();
    }
    // The release belongs to the drag's last frame, far off, so the button is still held.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(drag.failed());
}

TEST_F(Script, HugeTimesFingersAndPointsAreClampedWithAReport) {
    struct Case {
        const char* line;
        const char* report;
    };
    for (const Case& c :
         {Case{"frames 1e30", "line 1: frame count 1e+30 is out of range"}, Case{"wait 1e38", "line 1: time"},
          Case{"down 10 10 3e9", "line 1: finger 3e+09 is out of range; clamped to 9"},
          Case{"up -7", "line 1: finger -7 is out of range; clamped to 0"},
          Case{"tap 1e30 -1e30", "line 1: coordinate 1e+30 is out of range; clamped to 100000"},
          Case{"wheel 10 10 1e20", "line 1: wheel steps"}}) {
        // A fresh log and script for each case, so a report cannot come from an earlier line.
        LogCapture log;
        InputScript s;
        ASSERT_TRUE(s.Parse(c.line, error)) << c.line;
        // A clamped line still plays its frame; the report does not stop the script.
        EXPECT_TRUE(s.BeforeFrame(540, 960, hooks)) << c.line;
        Input::BeginFrame();
        EXPECT_TRUE(log.HasError(c.report))
            << c.line << ": " << (log.Errors().empty() ? "" : log.Errors()[0]);
        EXPECT_FALSE(s.failed()) << c.line;
    }
}

TEST_F(Script, NumbersThatAreNotFiniteStopTheScript) {
    for (const char* line : {"wait inf", "frames nan", "tap inf 3", "drag 0 0 1 1 nan"}) {
        LogCapture log;
        InputScript s;
        ASSERT_TRUE(s.Parse(line, error)) << line;
        // Ends only when the script stops by itself, so an infinite wait must fail and not be
        // clamped to a long one.
        while (s.BeforeFrame(540, 960, hooks))
            Input::BeginFrame();
        EXPECT_TRUE(s.failed()) << line;
    }
}

} // namespace
