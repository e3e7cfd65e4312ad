#pragma once

#include "app/GameComponents.h"
#include "core/Game.h"
#include "core/ObjectWithCompleteState.h"
#include "core/UserProgress.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/files/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/vantrel/Vantrel.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace rb::testing {

// A condition a test switches on and off.
struct Switch : ObjectWithCompleteState {
    bool on = false;
    bool IsCompleted() const override { return on; }
};

// The game with its real content, a private data folder and an SDK that starts at once.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("riddlebox-game-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(dataDir);
        DataFolder::SetPath(dataDir);
        UserProgress::ResetInstance();
        RegisterGameComponents();
        ComponentRegistry::Instance().Add<Switch>("Switch").Field("on", &Switch::on);
        Game::UnlockedBuild = false;
        StartSdk();
    }
    void TearDown() override {
        Engine::Reset();
        UserProgress::ResetInstance();
        DataFolder::SetPath({});
        std::filesystem::remove_all(dataDir);
    }

    // The bundled remote record, or the file given.
    void StartSdk(const std::filesystem::path& remoteConfig = {}) {
        VantrelConfig config = VantrelConfig::ForContent(Assets::ContentRoot());
        if (!remoteConfig.empty()) config.remoteConfigFile = remoteConfig;
        config.initSeconds = 0;
        config.dataFolder = dataDir;
        config.ads.rewardedSeconds = 0.1;
        Vantrel::Instance().Start(config);
        runner.Step(); // the remote record settles before anything reads it
    }

    // Loads the main scene alone and lets the hub load its first level.
    Game& StartMainScene() {
        EXPECT_TRUE(Engine::Instance().Scenes().LoadScene("MainScene", LoadSceneMode::Single));
        runner.StepUntil(
            [] { return Game::Instance() && Game::Instance()->CurrentState == GameState::LevelIsWaiting; });
        return *Game::Instance();
    }

    Vec2 ScreenOf(const Vec3& world) const { return Camera::Main()->WorldToScreenPoint(world).XY(); }
    void TapWorld(const Vec3& world) { runner.Tap(ScreenOf(world)); }

    int AnalyticsCount(const std::string& fragment) const {
        int count = 0;
        for (const std::string& line : Vantrel::Instance().Analytics().RecentLines())
            count += line.find(fragment) != std::string::npos;
        return count;
    }

    HeadlessRunner runner;
    std::filesystem::path dataDir;
    static inline int counter = 0;
};

} // namespace rb::testing
