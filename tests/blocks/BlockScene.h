/*
 * Builds a scene from inline JSON and drives it without a window, skipping the input reader: a
 * press sets the raw finger state and raises the world event directly. A test optionally turns on
 * easy mode, then loads its objects, then finds components by path and sends taps. Component types
 * are registered in the setup, before a scene is parsed; the teardown resets the engine they run
 * in.
 */
#pragma once

#include "blocks/BlockComponents.h"
#include "core/CoreComponents.h"
#include "core/Game.h"
#include "engine/anim/RegisterAnimComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/vantrel/Vantrel.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace rb::testing {

// A small inline scene of level blocks, stepped headless; presses go through the hub's world
// pointer events with the primary pointer held in between, as the input reader does.
class BlockScene : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponents();
        RegisterAnimComponents();
        RegisterPhysics2DComponents();
        RegisterCoreComponents();
        RegisterBlockComponents();
    }
    void TearDown() override {
        Engine::Reset();
        // The path is set when easy mode was used; otherwise there is no file to remove.
        if (!remoteFile.empty()) std::filesystem::remove(remoteFile);
    }

    // Easy mode on from the remote record; call before Load.
    void UseEasyMode() {
        remoteFile = std::filesystem::temp_directory_path() /
                     ("riddlebox-easy-" + std::to_string(::getpid()) + ".json");
        std::ofstream(remoteFile) << R"({"game_settings": {"simple_version": 1}})";
        VantrelConfig config;
        config.remoteConfigFile = remoteFile;
        config.initSeconds = 0;
        Vantrel::Instance().Start(config);
        // With no initialisation delay one step is enough for the record to arrive, which the
        // check below confirms.
        runner.Step();
        ASSERT_EQ(Vantrel::Instance().GameConfig().simple_version, 1);
    }

    // Takes the comma-separated bodies of the scene's objects. Loading again replaces the earlier
    // scene, so references obtained from it must not be kept.
    void Load(const std::string& objects) {
        SceneManager& scenes = Engine::Instance().Scenes();
        scenes.RegisterSceneSource("Blocks", R"({"objects": [)" + objects + "]}");
        ASSERT_TRUE(scenes.LoadScene("Blocks", LoadSceneMode::Single));
        runner.Step();
    }
    // The path must exist, because a reference is returned; the expectation prints the path that
    // did not.
    Object& Find(const char* path) {
        Object* o = Engine::Instance().Scenes().GetSceneByName("Blocks")->Find(path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
    template <class T> T& Get(const char* path) {
        T* c = Find(path).GetComponent<T>();
        EXPECT_TRUE(c) << path;
        return *c;
    }

    // The finger goes down and a step passes before the event, so handlers that ask the input find
    // the pointer already held. The screen position stays at zero; the place of the press comes
    // from the event alone.
    void Press(const Vec3& p) {
        Input::FingerDown(0, {0, 0});
        runner.Step();
        Game::PointerDownWorldPos.Raise(p);
    }
    void Drag(const Vec3& p) { Game::PointerMoveWorldPos.Raise(p); }
    // Mirrors the press: the event is raised while the finger is still held, and the lift takes
    // effect in the step that follows.
    void Release(const Vec3& p) {
        Game::PointerUpWorldPos.Raise(p);
        Input::FingerUp(0, {0, 0});
        runner.Step();
    }
    void Tap(const Vec3& p) {
        Press(p);
        Release(p);
    }

    HeadlessRunner runner;
    std::filesystem::path remoteFile;
};

} // namespace rb::testing
