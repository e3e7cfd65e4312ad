#include "app/AppOptions.h"
#include "app/TouchScript.h"
#include "blocks/BlockComponents.h"
#include "core/CoreComponents.h"
#include "engine/anim/RegisterAnimComponents.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/physics3d/RegisterPhysics3DComponents.h"
#include "engine/platform/Window.h"
#include "engine/random/Random.h"
#include "engine/render/Render.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/vantrel/RegisterVantrelComponents.h"
#include "engine/vantrel/Vantrel.h"
#include "screens/ScreensComponents.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace rb;

namespace {
constexpr int kBadUsage = 2;
constexpr float kFrameTime = 1.0f / 60.0f;

int Refuse(const std::string& message) {
    std::fprintf(stderr, "riddlebox: %s\n", message.c_str());
    return kBadUsage;
}
} // namespace

int main(int argc, char** argv) {
    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(argc, argv, options, error))
        return Refuse(error + " (riddlebox --help lists the options)");
    if (options.help) {
        std::fputs(AppOptions::Usage().c_str(), stdout);
        return 0;
    }
    TouchScript touches;
    if (!options.touchesFile.empty() && !touches.Load(options.touchesFile, error)) return Refuse(error);
    if (!options.remoteConfig.empty() && !std::ifstream(options.remoteConfig))
        return Refuse("cannot read the remote configuration " + options.remoteConfig);
    std::error_code ec;
    if (!options.dataDir.empty() && std::filesystem::exists(options.dataDir, ec) &&
        !std::filesystem::is_directory(options.dataDir, ec))
        return Refuse("--data-dir " + options.dataDir + " is not a folder");
    if (!options.screenshotFile.empty()) {
        const std::filesystem::path folder = std::filesystem::path(options.screenshotFile).parent_path();
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
            return Refuse("cannot write the screenshot " + options.screenshotFile + ": no folder " +
                          folder.string());
    }

    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterAnimComponents();
    RegisterVantrelComponents();
    RegisterPhysics2DComponents();
    RegisterPhysics3DComponents();
    RegisterCoreComponents();
    RegisterBlockComponents();
    RegisterScreensComponents();
    if (!Engine::Instance().Scenes().IsBuildable(options.scene))
        return Refuse("no scene named \"" + options.scene + "\"");

    WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.headless = options.headless;
    std::unique_ptr<Window> window = Window::Open(settings, error);
    if (!window) {
        std::fprintf(stderr, "riddlebox: %s\n", error.c_str());
        return 1;
    }
    if (options.headless) Random::InitState(1);
    Render::Instance(); // draws (at least a clear) even before any camera exists
    if (!options.dataDir.empty()) DataFolder::SetPath(options.dataDir);
    // The SDK starts before the first scene, with the build's app key from the environment.
    VantrelConfig sdk = VantrelConfig::ForContent(Assets::ContentRoot());
    if (!options.remoteConfig.empty()) sdk.remoteConfigFile = options.remoteConfig;
    sdk.dataFolder = DataFolder::Path();
    Vantrel::Instance().Start(sdk);
    Time::SetTargetFrameRate(60);
    if (!Engine::Instance().Scenes().LoadScene(options.scene, LoadSceneMode::Single)) return 1;

    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    int exitCode = 0;
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (!window->PollEvents()) break;
        touches.Feed(frame);
        float dt = kFrameTime;
        if (!options.headless) {
            const Clock::time_point now = Clock::now();
            dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
            last = now;
        }
        Engine::Instance().Frame(dt);
        const bool lastFrame = options.frames > 0 && frame + 1 == options.frames;
        if (lastFrame && !options.screenshotFile.empty() &&
            !Render::SaveScreenshot(options.screenshotFile, error)) {
            exitCode = Refuse(error);
        }
        window->Present();
        // Without vertical sync the loop would spin; hold it to the target rate.
        const int fps = Time::TargetFrameRate();
        if (!options.headless && fps > 0) {
            const float spent = std::chrono::duration<float>(Clock::now() - last).count();
            const float budget = 1.0f / float(fps);
            if (spent < budget) Time::Sleep(static_cast<int>((budget - spent) * 1000));
        }
    }
    Engine::Reset();
    return exitCode;
}
