/*
 * Checks how command-line arguments become options and how a JSON touch script is parsed and
 * played into the input. The option tests go through one helper that builds an argument vector;
 * the script tests call the parser on inline text, or the loader on a path. Bad input must return
 * false and leave a message that names the culprit, so the tables pair each input with text
 * expected in its error. One test also feeds a parsed script frame by frame into a headless runner
 * and reads the touches back.
 */
#include "app/AppOptions.h"

#include "app/TouchScript.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>
#include <vector>

using namespace rb;

namespace {

// The program name goes in front because argument 0 is not an option. The list is taken by value,
// so the caller's copy stays as it was, and the pointers come from string literals that outlive
// the call.
bool Parse(std::vector<const char*> args, AppOptions& out, std::string& error) {
    args.insert(args.begin(), "riddlebox");
    return AppOptions::Parse(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(AppOptionsTest, ReadsEveryOption) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(
        Parse({"--headless", "--frames", "12", "--size", "320x568", "--data-dir", "d", "--remote-config",
               "r.json", "--touches", "t.json", "--screenshot", "s.png", "--scene", "Boot"},
              o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.width, 320);
    EXPECT_EQ(o.height, 568);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.remoteConfig, "r.json");
    EXPECT_EQ(o.touchesFile, "t.json");
    EXPECT_EQ(o.screenshotFile, "s.png");
    EXPECT_EQ(o.scene, "Boot");
    // The same object is parsed into again while it still holds 320x568, so getting 640x1136 shows
    // that a parse starts from the defaults and keeps nothing of the previous result. It also
    // shows that an empty command line is valid.
    ASSERT_TRUE(Parse({}, o, error));
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 1136);
}

TEST(AppOptionsTest, AValueMayFollowAnEqualsSign) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(
        Parse({"--headless", "--frames=240", "--size=320x568", "--data-dir=/tmp/a=b", "--scene=Level_TapMoon",
               "--touches=t.json", "--remote-config=r.json", "--screenshot=s.png"},
              o, error))
        << error;
    EXPECT_EQ(o.frames, 240);
    EXPECT_EQ(o.width, 320);
    // The split is at the first equals sign: "--data-dir=/tmp/a=b" gives the name "--data-dir" and
    // the value "/tmp/a=b".
    EXPECT_EQ(o.dataDir, "/tmp/a=b");
    EXPECT_EQ(o.scene, "Level_TapMoon");
    EXPECT_EQ(o.touchesFile, "t.json");
    EXPECT_EQ(o.remoteConfig, "r.json");
    EXPECT_EQ(o.screenshotFile, "s.png");
}

TEST(AppOptionsTest, RefusesBadOptionsNamingThem) {
    struct Case {
        std::vector<const char*> args;
        const char* mentions;
    };
    // A lone "--headless" is refused over "--frames", as a headless run needs a frame count. In
    // "--scene --headless" the second word is an option and cannot serve as the value. 99999999999
    // does not fit in 32 bits, yet it must get the same range message as 1000001 instead of
    // wrapping round to some accepted number.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--headless"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "3x"}, "3x"},
        {{"--size", "640"}, "640"},
        {{"--size", "0x10"}, "0x10"},
        {{"--touches"}, "--touches needs a value"},
        {{"--scene", "--headless"}, "--scene needs a value"},
        {{"--frames", "1000001"}, "from 1 to 1000000"},
        {{"--frames", "99999999999"}, "from 1 to 1000000"},
        {{"--size", "9000x100"}, "each from 1 to 8192"},
        {{"--frames="}, "--frames needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--colour=red"}, "unknown option \"--colour\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mentions);
        // Fresh for each case, so a message left by an earlier case cannot satisfy the search.
        AppOptions o;
        std::string error;
        EXPECT_FALSE(Parse(c.args, o, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(TouchScriptTest, ParsesTouchesAndFeedsThemOnTheirFrame) {
    HeadlessRunner runner;
    TouchScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("t.json", R"([
        {"frame": 0, "finger": 0, "phase": "began", "x": 10, "y": 20},
        {"frame": 2, "finger": 0, "phase": "moved", "x": 15.5, "y": 20},
        {"frame": 3, "finger": 0, "phase": "ended", "x": 15.5, "y": 20}])",
                             error))
        << error;
    // Indexed by frame. The script has no entry for frame 1, but the finger is still down, so it
    // must be reported as stationary there; on frame 3 the ended touch still counts as one touch.
    const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved,
                                   TouchPhase::Ended};
    for (int frame = 0; frame < 4; ++frame) {
        // The feed comes before the step, so that the step delivers the touches of the frame with
        // the same number.
        script.Feed(frame);
        runner.Step();
        ASSERT_EQ(Input::TouchCount(), 1) << frame;
        EXPECT_EQ(Input::GetTouch(0).phase, expected[frame]) << frame;
    }
    // No step follows frame 3, so its ended touch can still be read here, with the last scripted
    // position.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(15.5f, 20));
}

TEST(TouchScriptTest, RefusesMalformedEntriesNamingTheEntry) {
    // 1e400 is beyond the range of a double (about 1.8e308), so it fails as a number before it is
    // looked at as a touch. Frames run from 0 to 1000000, which makes -1 and 1000001 the nearest
    // refused values.
    const std::pair<const char*, const char*> cases[] = {
        {"{}", "expected a list"},
        {"[1]", "touch 0"},
        {R"([{"frame": -1, "finger": 0, "phase": "began", "x": 0, "y": 0}])", "\"frame\""},
        {R"([{"frame": 0, "finger": 0, "phase": "tap", "x": 0, "y": 0}])", "\"phase\""},
        {R"([{"frame": 0, "finger": 0, "phase": "began", "x": 0}])", "\"x\" and \"y\""},
        {R"([{"frame": 0, "finger": 0, "phase": "began", "x": 0, "y": 0, "z": 1}])", "unknown key \"z\""},
        {"[", "not valid JSON"},
        {"[1e400]", "number overflow"},
        {R"([{"frame": 1000001, "finger": 0, "phase": "began", "x": 0, "y": 0}])", "from 0 to 1000000"},
    };
    for (const auto& [text, mentions] : cases) {
        SCOPED_TRACE(text);
        TouchScript script;
        std::string error;
        EXPECT_FALSE(script.Parse("t.json", text, error));
        EXPECT_NE(error.find(mentions), std::string::npos) << error;
        // Searching backwards from position 0 can match at the start alone, so this demands that
        // the message begins with the file name given to the parser.
        EXPECT_EQ(error.rfind("t.json", 0), 0u) << error;
    }
}

TEST(TouchScriptTest, RefusesTouchesOutOfOrderOrOutOfTurnNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"[\n{\"frame\": 5, \"finger\": 0, \"phase\": \"began\", \"x\": 0, \"y\": 0},\n"
         "{\"frame\": 4, \"finger\": 0, \"phase\": \"ended\", \"x\": 0, \"y\": 0}]",
         "t.json:3: touch 1: frame 4 comes after frame 5; touches must be in frame order"},
        {"[{\"frame\": 0, \"finger\": 1, \"phase\": \"began\", \"x\": 0, \"y\": 0},\n\n"
         "{\"frame\": 2, \"finger\": 0, \"phase\": \"ended\", \"x\": 0, \"y\": 0}]",
         "t.json:3: touch 1: finger 0: ended without began"},
        {"[{\"frame\": 0, \"finger\": 0, \"phase\": \"began\", \"x\": 0, \"y\": 0},\n"
         "{\"frame\": 1, \"finger\": 0, \"phase\": \"ended\", \"x\": 0, \"y\": 0},\n"
         "{\"frame\": 2, \"finger\": 0, \"phase\": \"moved\", \"x\": 0, \"y\": 0}]",
         "t.json:3: touch 2: finger 0: moved without began"},
        {"[{\"frame\": 0, \"finger\": 0, \"phase\": \"began\", \"x\": 0, \"y\": 0},\n"
         "  {\"frame\": 1, \"finger\": 0, \"phase\": \"began\", \"x\": 0, \"y\": 0}]",
         "t.json:2: touch 1: finger 0 is already down since touch 0 (line 1)"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        TouchScript script;
        std::string error;
        EXPECT_FALSE(script.Parse("t.json", text, error));
        // The whole message is compared here, so a change of wording in the parser has to be
        // repeated in the table.
        EXPECT_EQ(error, message);
    }
    TouchScript script;
    std::string error;
    EXPECT_TRUE(script.Parse("t.json", R"([
        {"frame": 0, "finger": 0, "phase": "began", "x": 0, "y": 0},
        {"frame": 0, "finger": 1, "phase": "began", "x": 0, "y": 0},
        {"frame": 0, "finger": 0, "phase": "ended", "x": 0, "y": 0},
        {"frame": 3, "finger": 1, "phase": "canceled", "x": 0, "y": 0},
        {"frame": 3, "finger": 0, "phase": "began", "x": 0, "y": 0}])",
                             error))
        << "fingers interleave, and a finger may go down again after it lifted: " << error;
}

TEST(TouchScriptTest, ReadsOnlyARegularFileOfBoundedSize) {
    // A device that yields bytes without end, a directory and a missing path: each must be refused
    // with the same message, and the first must not be read until memory runs out.
    for (const char* path : {"/dev/zero", "/tmp", "/nonexistent/touches.json"}) {
        SCOPED_TRACE(path);
        TouchScript script;
        std::string error;
        EXPECT_FALSE(script.Load(path, error));
        EXPECT_NE(error.find("cannot read the touches file"), std::string::npos) << error;
    }
}

} // namespace
