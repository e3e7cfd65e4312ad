/*
 * Runs the whole game in-process and judges it by what it leaves behind: its exit code, the
 * analytics file, the final screenshot, the saved store and its error output. The fixture gives
 * each test a private folder and ready-made headless options, which the test adjusts before
 * calling the run. Because the engine and the progress store are process-wide, they are reset
 * between tests, and tests that run the game repeatedly also clear the data folder between runs.
 * Further tests cover files that cannot be read, bad remote values and a missing display.
 */
#include "app/GameApp.h"

#include "core/Game.h"
#include "core/UserProgress.h"
#include "engine/core/Engine.h"
#include "engine/files/DataFolder.h"
#include "engine/files/Files.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Bitmap.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace rb;
namespace fs = std::filesystem;

namespace {

// The game run in-process, headless, on the real content and a private data folder.
class GameAppTest : public ::testing::Test {
protected:
    // The folder name joins the process id and the test name, so that test processes running side
    // by side do not share files.
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("riddlebox-app-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left over from an earlier process with the same id and test would bring in old
        // progress, so it is cleared first.
        fs::remove_all(folder);
        fs::create_directories(folder);
        options.headless = true;
        options.frames = 60;
        options.dataDir = (folder / "data").string();
        options.screenshotFile = (folder / "frame.png").string();
        // The plain level list: the chapter road has its own playthrough.
        options.remoteConfig = (folder / "plain_remote.json").string();
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a run reads it.
        std::ofstream(options.remoteConfig) << R"({"game_settings": {"categories_on": 0}})";
        // Drops the store an earlier test may have left in this process.
        UserProgress::ResetInstance();
    }
    // The folder is removed last, after the engine, the store and the data path that were set up
    // around it have been reset.
    void TearDown() override {
        Engine::Reset();
        UserProgress::ResetInstance();
        DataFolder::SetPath({});
        fs::remove_all(folder);
    }

    // The read error is dropped on purpose of the callers' checks: without the file the wanted
    // event is not found, and they print the text they got.
    std::string Analytics() const {
        std::string text, error;
        Files::ReadText(folder / "data/analytics.jsonl", text, error);
        return text;
    }

    // Uses EXPECT because a function that returns a value cannot use the ASSERT macros; after a
    // failed read the test goes on with the image as it stands.
    Bitmap Screenshot() const {
        std::vector<uint8_t> bytes;
        std::string error;
        Bitmap image;
        EXPECT_TRUE(Files::ReadBytes(options.screenshotFile, bytes, error)) << error;
        EXPECT_TRUE(Bitmap::DecodePng(bytes, options.screenshotFile, image, error)) << error;
        return image;
    }

    // The colour at the centre of the screen, half way from the left edge to the middle.
    static Color Backdrop(const Bitmap& image) { return image.GetPixel(image.width / 8, image.height / 2); }

    // Allows just under 0.02 per channel, about 5 steps out of 255, and leaves alpha out of the
    // comparison.
    static bool Near(const Color& a, const char* hex) {
        Color b;
        EXPECT_TRUE(Color::FromHex(hex, b)) << hex;
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
    }

    fs::path folder;
    AppOptions options;
};

TEST_F(GameAppTest, ALevelSceneIsPlayedThroughTheHubWithoutTheBoot) {
    options.scene = "Level_TapMoon";
    ASSERT_EQ(GameApp::Run(options), 0);
    // The event proves that the level was really started; the backdrop below proves that it was
    // drawn.
    EXPECT_NE(Analytics().find(R"("event":"level_started","tag":"Level_TapMoon")"), std::string::npos)
        << Analytics();
    const Bitmap frame = Screenshot();
    EXPECT_TRUE(Near(Backdrop(frame), "#1E2A44")) << "the level's own background, through the main camera";
}

TEST_F(GameAppTest, AnySceneDraws) {
    struct Case {
        const char* scene;
        const char* backdrop;
        const char* analytics; // nullptr: the scene plays no level
    };
    // The main scene is expected to reach a level within the 90 frames, so its backdrop is that
    // level's colour; the render test scene has no event to look for.
    const Case cases[] = {
        {"MainScene", "#3B4A6B", R"("event":"level_started","tag":"Level_TapStar")"},
        {"RenderTest", "#2B3A55", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        options.scene = c.scene;
        options.frames = 90;
        // Both halves of the progress have to go: the files on disk and the instance in memory.
        // Otherwise the second run would start from the first one's progress and its analytics
        // could contain the first one's events.
        fs::remove_all(folder / "data");
        UserProgress::ResetInstance();
        ASSERT_EQ(GameApp::Run(options), 0);
        const Color backdrop = Backdrop(Screenshot());
        EXPECT_TRUE(Near(backdrop, c.backdrop)) << backdrop.r << " " << backdrop.g << " " << backdrop.b;
        if (c.analytics) {
            EXPECT_NE(Analytics().find(c.analytics), std::string::npos) << Analytics();
        }
    }
}

TEST_F(GameAppTest, ALevelBackgroundFillsALandscapeScreen) {
    options.scene = "Level_TapStar";
    options.width = 1136;
    options.height = 640;
    ASSERT_EQ(GameApp::Run(options), 0);
    const Bitmap frame = Screenshot();
    // Samples 4 pixels in from either side, x = 4 and x = 1131 for a frame 1136 wide, where a
    // background sized for a portrait screen would leave gaps.
    for (int x : {4, frame.width - 5}) {
        const Color side = frame.GetPixel(x, frame.height / 2);
        EXPECT_TRUE(Near(side, "#3B4A6B")) << x << ": " << side.r << " " << side.g << " " << side.b;
    }
}

TEST_F(GameAppTest, TheFirstFadeIntoALevelKeepsItsWhiteHeadingReadable) {
    options.scene = "MainScene";
    // A run leaves one screenshot, so each moment of the fade needs a run of its own, started from
    // empty data.
    for (int frames : {5, 15, 25}) {
        SCOPED_TRACE(frames);
        options.frames = frames;
        fs::remove_all(folder / "data");
        UserProgress::ResetInstance();
        ASSERT_EQ(GameApp::Run(options), 0);
        const Color backdrop = Backdrop(Screenshot());
        // A weighted brightness whose weights add up to 1, so white gives 1 and black 0. The level
        // colour #3B4A6B is about (0.231, 0.290, 0.420), which gives 0.051 + 0.205 + 0.030 =
        // 0.286, well under the limit.
        EXPECT_LT(0.222f * backdrop.r + 0.707f * backdrop.g + 0.071f * backdrop.b, 0.5f)
            << "a dark screen under white text: " << backdrop.r << " " << backdrop.g << " " << backdrop.b;
    }
}

TEST_F(GameAppTest, TheStoreIsSavedWhenTheRunEnds) {
    options.scene = "MainScene";
    options.frames = 20;
    // A change no booking saves, made half way through the run.
    Engine::Instance().AddHook(FramePhase::EndOfFrame, [] {
        // The hook is installed before the run, so it can fire while there is no game yet; the
        // check skips those frames. Setting the same 7 again on later frames changes nothing.
        if (Game::Instance()) UserProgress::Instance().SetInt("probe", 7);
    });
    ASSERT_EQ(GameApp::Run(options), 0); // the run's end drops the hook with the engine
    // A second store object reads the file itself, so a value that lived in memory alone would not
    // pass; the fallback 0 differs from the 7 written.
    UserProgress stored(folder / "data/data.gd");
    EXPECT_EQ(stored.GetInt("probe", 0), 7);
}

TEST_F(GameAppTest, AFileTheOptionsNameThatCannotBeReadIsABadUsage) {
    // Opening a FIFO for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a run that simply opened the path would hang instead of failing.
    const fs::path fifo = folder / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* what;
        // A pointer to member lets one table aim its path at different fields of the options.
        std::string AppOptions::*option;
        fs::path path;
    };
    const Case cases[] = {
        {"remote config folder", &AppOptions::remoteConfig, folder},
        {"remote config FIFO", &AppOptions::remoteConfig, fifo},
        {"remote config missing", &AppOptions::remoteConfig, folder / "missing.json"},
        {"touches folder", &AppOptions::touchesFile, folder},
        {"touches FIFO", &AppOptions::touchesFile, fifo},
        {"screenshot folder", &AppOptions::screenshotFile, folder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Works on a copy, so one case's bad path does not carry over into the next.
        AppOptions bad = options;
        bad.*c.option = c.path.string();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(GameApp::Run(bad), GameApp::kBadUsage);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.path.string()), std::string::npos) << err;
    }
}

TEST_F(GameAppTest, ARemoteConfigWithBadValuesKeepsDefaultsAndWarns) {
    const fs::path remote = folder / "remote.json";
    // The gift setting holds text instead of a number, while the setting beside it is valid.
    std::ofstream(remote) << R"({"game_settings": {"categories_on": 0, "gift_per_level": "many"}})";
    options.remoteConfig = remote.string();
    options.frames = 30;
    LogCapture log;
    ASSERT_EQ(GameApp::Run(options), 0);
    // The run has succeeded in spite of the bad value, and the warning must name the full key and
    // come exactly once.
    EXPECT_EQ(log.Count(LogLevel::Warning, "game_settings.gift_per_level"), 1);
}

// Restores the environment variables it clears.
class ClearedEnvironment {
public:
    explicit ClearedEnvironment(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            // The value is copied into a string before the variable is unset, because the pointer
            // may not stay valid after that. An empty optional records that the variable did not
            // exist.
            const char* value = std::getenv(name);
            saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
            unsetenv(name);
        }
    }
    // Variables that were unset before stay unset. One that was set to an empty text is restored
    // as such, since the test is on the optional and not on the text.
    ~ClearedEnvironment() {
        for (const auto& [name, value] : saved)
            if (value) setenv(name.c_str(), value->c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(GameAppTest, AWindowWithoutADisplayStopsWithAClearError) {
    // This has to be a named object: a temporary would restore the variables at the end of the
    // statement, before the run looks for a display.
    ClearedEnvironment noDisplay({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    options.headless = false;
    options.frames = -1; // would run for ever if the window opened invisibly
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(GameApp::Run(options), GameApp::kCannotStart);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("riddlebox: no display"), std::string::npos) << err;
    // The message must also point to the option that works without a display.
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

} // namespace
