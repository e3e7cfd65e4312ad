/*
 * Builds a level scene from inline JSON around a real camera and input reader, so that a touch
 * takes the full path from screen point to block. A test may start easy mode first, then loads its
 * objects, and after that sends touches in world units, each followed by one step. The conversion
 * to screen points depends on the main camera, which exists once the scene has been loaded. A
 * helper writes the JSON of a plain square to keep the scenes short.
 */
#pragma once

#include "blocks/BlockComponents.h"
#include "core/CoreComponents.h"
#include "engine/anim/RegisterAnimComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/files/DataFolder.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/physics3d/RegisterPhysics3DComponents.h"
#include "engine/render/Camera.h"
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

// One level scene built from inline objects, with the main camera (view centre at the origin,
// 568 units high), the input reader and the touch router; touches are given in world units.
class BlocksFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponents();
        RegisterPhysics2DComponents();
        RegisterPhysics3DComponents();
        RegisterAnimComponents();
        RegisterCoreComponents();
        RegisterBlockComponents();
    }

    // objects: the JSON of the scene's other objects, comma-separated.
    void Load(const std::string& objects) {
        // The orthographic size is half the view height, so 284 gives the 568 units. The list is
        // left open here for the objects of the test.
        std::string scene = R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 284}]},
            {"name": "Input", "components": [{"type": "UserInput"}, {"type": "TouchableManager3D"}]})";
        // The comma is added together with the objects, since JSON does not allow one before the
        // closing bracket.
        if (!objects.empty()) scene += ",\n" + objects;
        scene += "]}";
        auto& scenes = Engine::Instance().Scenes();
        scenes.RegisterSceneSource("Level", scene);
        ASSERT_TRUE(scenes.LoadScene("Level", LoadSceneMode::Single)) << scene;
        runner.Step(); // every Start runs
    }

    // May give null for an unknown path; the typed getter below reports that with the path.
    Object* Find(const std::string& path) const {
        return Engine::Instance().Scenes().GetSceneByName("Level")->Find(path);
    }
    template <class T> T& Get(const std::string& path) const {
        Object* object = Find(path);
        EXPECT_TRUE(object) << path;
        // The object is checked first, so that a missing object and a missing component are both
        // reported with the path.
        T* component = object ? object->GetComponent<T>() : nullptr;
        EXPECT_TRUE(component) << path;
        return *component;
    }

    // Needs a loaded scene, because the main camera comes from it. The view centre is the origin,
    // so world (0, 0, 0) maps to the middle of the screen.
    Vec2 ScreenOf(const Vec3& world) const { return Camera::Main()->WorldToScreenPoint(world).XY(); }
    // Down, move and up each take one frame, so the blocks see every phase in a step of its own.
    // Different finger numbers let a test overlap several touches.
    void Down(const Vec3& world, int finger = 0) {
        runner.TouchDown(finger, ScreenOf(world));
        runner.Step();
    }
    void Move(const Vec3& world, int finger = 0) {
        runner.TouchMove(finger, ScreenOf(world));
        runner.Step();
    }
    void Up(const Vec3& world, int finger = 0) {
        runner.TouchUp(finger, ScreenOf(world));
        runner.Step();
    }

    // The remote record's easy mode, through a remote file the SDK reads at start.
    void StartEasyMode() {
        // The process id in the name keeps test processes that run at the same time from
        // overwriting each other's file.
        std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("riddlebox-blocks-remote-" + std::to_string(::getpid()) + ".json");
        std::ofstream(file) << R"({"game_settings": {"simple_version": 1}})";
        VantrelConfig config;
        config.remoteConfigFile = file;
        // No waiting time, so the single step below completes the start.
        config.initSeconds = 0;
        Vantrel::Instance().Start(config);
        runner.Step();
        // The record has been read by now, so the file can go; the check that follows looks at the
        // values in memory.
        std::filesystem::remove(file);
        ASSERT_EQ(Vantrel::Instance().GameConfig().simple_version, 1);
    }

    HeadlessRunner runner;
};

// The JSON of a square sprite object 32 units wide (times scale), with extra components.
inline std::string Square(const std::string& name, float x, float y, float z = 0, float scale = 1,
                          const std::string& components = "") {
    // Numbers are printed with six decimals: an x of 10 becomes 10.000000, which is valid JSON.
    // The name is inserted as it is, so it must not contain quotes or backslashes.
    std::string json = "{\"name\": \"" + name + "\", \"position\": [" + std::to_string(x) + ", " +
                       std::to_string(y) + ", " + std::to_string(z) +
                       "], \"scale\": " + std::to_string(scale) +
                       ", \"components\": [{\"type\": \"SpriteRenderer\", \"sprite\": \"images/square\"}";
    // Extra components are passed without a leading comma; several of them are separated by commas
    // inside the text.
    if (!components.empty()) json += ", " + components;
    return json + "]}";
}

} // namespace rb::testing
