/*
 * Carries one run from the checked options to an exit status. Run refuses bad files and unknown
 * scenes before a window opens, then brings up the window, the data folder, the SDK and the first
 * scene in that order, because each step uses what the earlier ones set. Each turn of the loop
 * polls the window, feeds scripted touches, advances the engine and presents. Headless runs use a
 * fixed time step and a fixed random seed, while windowed runs follow the clock. The engine
 * singleton is reset on the way out, while the window is still alive.
 */
#include "app/GameApp.h"

#include "app/GameComponents.h"
#include "app/TouchScript.h"
#include "core/Game.h"
#include "core/LoadingScene.h"
#include "core/UserProgress.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/files/DataFolder.h"
#include "engine/files/Files.h"
#include "engine/platform/Window.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/vantrel/Vantrel.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace rb {

namespace {
// Seconds of game time per headless frame, however long the frame really takes: 240 frames are 4
// seconds of play.
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr const char* kBootScene = "Boot";

int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "riddlebox: %s\n", message.c_str());
    return status;
}

// The files the options name, checked before anything starts; empty when all is well.
std::string CheckFiles(const AppOptions& options, TouchScript& touches) {
    std::string error;
    // The touches are loaded here for good, while the remote configuration below is read just to
    // prove it can be.
    if (!options.touchesFile.empty() && !touches.Load(options.touchesFile, error)) return error;
    if (!options.remoteConfig.empty()) {
        // Unreadable is refused here like missing; a readable file with bad values only warns later.
        std::string text;
        if (!Files::ReadText(options.remoteConfig, text, error, VantrelGameConfig::kMaxFileBytes))
            return "cannot read the remote configuration " + error;
    }
    std::error_code ec;
    // A folder that does not exist yet passes; an existing file of that name does not. The
    // error_code overloads return false instead of throwing.
    if (!options.dataDir.empty() && std::filesystem::exists(options.dataDir, ec) &&
        !std::filesystem::is_directory(options.dataDir, ec))
        return "--data-dir " + options.dataDir + " is not a folder";
    if (!options.screenshotFile.empty()) {
        const std::filesystem::path file(options.screenshotFile);
        if (std::filesystem::is_directory(file, ec))
            return "cannot write the screenshot " + options.screenshotFile + ": it is a folder";
        // "shot.png" has an empty parent and goes to the current folder; "out/shot.png" needs
        // "out" to exist already. Checking now spares a long run that could not save its picture.
        const std::filesystem::path folder = file.parent_path();
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
            return "cannot write the screenshot " + options.screenshotFile + ": no folder " + folder.string();
    }
    return {};
}

// Built detached and asleep, so asking runs none of its hooks.
bool HasOwnCamera(const std::string& scene) {
    std::string text, error;
    // A scene that cannot be read or built counts as having no camera, which leaves OpenFirstScene
    // to try the load and report the failure.
    if (!Assets::ReadText("scenes/" + scene + ".json", text, error)) return false;
    std::vector<std::unique_ptr<Object>> roots;
    std::vector<std::string> errors;
    if (!SceneBuilder::BuildScene(scene, text, roots, errors)) return false;
    return std::any_of(roots.begin(), roots.end(),
                       [](const auto& root) { return root->template GetComponentInChildren<Camera>(true); });
}

bool OpenFirstScene(const std::string& scene) {
    SceneManager& scenes = Engine::Instance().Scenes();
    // The boot scene is tested by name first, so it is not built an extra time just to look for a
    // camera.
    if (scene == kBootScene || HasOwnCamera(scene)) return scenes.LoadScene(scene, LoadSceneMode::Single);
    // The main scene goes first because a Single load replaces what is open; the other way round
    // it would throw the level out.
    return scenes.LoadScene(LoadingScene::kMainScene, LoadSceneMode::Single) &&
           scenes.LoadScene(scene, LoadSceneMode::Additive);
}
} // namespace

int GameApp::Run(const AppOptions& options) {
    TouchScript touches;
    if (const std::string error = CheckFiles(options, touches); !error.empty()) return Fail(kBadUsage, error);
    RegisterGameComponents();
    if (!Engine::Instance().Scenes().IsBuildable(options.scene))
        return Fail(kBadUsage, "no scene named \"" + options.scene + "\"");

    WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.headless = options.headless;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(settings, error);
    if (!window) return Fail(kCannotStart, error + (options.headless ? "" : "; --headless runs without one"));
    // The same seed on each headless run, together with the fixed time step, lets runs be
    // compared.
    if (options.headless) Random::InitState(1);
    Render::Instance(); // draws (at least a clear) even before any camera exists
    // Must come before DataFolder::Path() is read for the SDK below, or the SDK would get the
    // default folder.
    if (!options.dataDir.empty()) DataFolder::SetPath(options.dataDir);
    // The SDK starts before the first scene, with the build's app key from the environment.
    VantrelConfig sdk = VantrelConfig::ForContent(Assets::ContentRoot());
    if (!options.remoteConfig.empty()) sdk.remoteConfigFile = options.remoteConfig;
    sdk.dataFolder = DataFolder::Path();
    const bool skipBoot = options.scene != kBootScene;
    // Without the boot scene nothing waits for the SDK, so it settles in one empty frame first.
    if (skipBoot) sdk.initSeconds = 0;
    Vantrel::Instance().Start(sdk);
    if (skipBoot) Engine::Instance().Frame(0);
    Time::SetTargetFrameRate(60);
    if (!OpenFirstScene(options.scene)) {
        Engine::Reset();
        return Fail(kCannotStart, "the scene \"" + options.scene + "\" did not load (the log says why)");
    }

    using Clock = std::chrono::steady_clock;
    // Taken after the scene has loaded, so loading time does not count in the first frame's step.
    Clock::time_point last = Clock::now();
    int status = 0;
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (!window->PollEvents()) break;
        // Comes before Frame so the engine sees the touches in the same frame. Numbering starts at
        // 0: with --frames 240 the last frame is 239, and a touch at frame 240 is not played.
        touches.Feed(frame);
        float dt = kFrameTime;
        if (!options.headless) {
            const Clock::time_point now = Clock::now();
            // After a stall of 2 seconds the game moves on by 0.1 s rather than jumping ahead.
            dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
            last = now;
        }
        Engine::Instance().Frame(dt);
        const bool lastFrame = options.frames > 0 && frame + 1 == options.frames;
        // Saved after the frame is drawn and before Present hands it over. A failure changes the
        // exit status, but the run still goes on to save progress.
        if (lastFrame && !options.screenshotFile.empty() &&
            !Render::SaveScreenshot(options.screenshotFile, error))
            status = Fail(kBadUsage, error);
        window->Present();
        // Without vertical sync the loop would spin; hold it to the target rate.
        const int fps = Time::TargetFrameRate();
        if (!options.headless && fps > 0) {
            // last was set at the start of this frame, so spent covers its work and Present. At 60
            // fps the budget is 16.67 ms; after 10 ms of work the sleep is 6 ms, rounded down.
            const float spent = std::chrono::duration<float>(Clock::now() - last).count();
            const float budget = 1.0f / float(fps);
            if (spent < budget) Time::Sleep(static_cast<int>((budget - spent) * 1000));
        }
    }
    // Bookings save as they happen; this keeps whatever changed since, however the run ended.
    if (Game::Instance()) UserProgress::Instance().SaveToDisk();
    Engine::Reset();
    return status;
}

} // namespace rb
