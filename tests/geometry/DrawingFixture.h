/*
 * Builds a running scene from JSON text and drives it by touches, so that a test writes only the
 * objects it is about. SetUp registers component kinds before a scene text can name them; Load
 * then adds the camera and the input object, loads the result and runs one step. Lookups by path
 * and touches rely on that loaded scene and its main camera, so Load must come first. TearDown
 * resets the engine between tests.
 */
#pragma once

#include "blocks/BlockComponents.h"
#include "core/CoreComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "geometry/DrawingComponents.h"

#include <gtest/gtest.h>
#include <string>

namespace rb::testing {

// A scene of inline objects under a main camera centred on the origin, 568 units high;
// touches are given in world units.
class DrawingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponents();
        RegisterPhysics2DComponents();
        RegisterCoreComponents();
        RegisterBlockComponents();
        RegisterDrawingComponents();
    }
    void TearDown() override { Engine::Reset(); }

    void Load(const std::string& objects) {
        std::string scene = R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 284}]},
            {"name": "Input", "components": [{"type": "UserInput"}]})";
        // The Input entry ends without a comma, so one is added only when objects follow; an empty
        // string still gives valid JSON.
        if (!objects.empty()) scene += ",\n" + objects;
        scene += "]}";
        auto& scenes = Engine::Instance().Scenes();
        scenes.RegisterSceneSource("Level", scene);
        // A failed assertion returns from Load alone, before the step, and prints the whole scene
        // text.
        ASSERT_TRUE(scenes.LoadScene("Level", LoadSceneMode::Single)) << scene;
        runner.Step();
    }

    Object* Find(const std::string& path) const {
        return Engine::Instance().Scenes().GetSceneByName("Level")->Find(path);
    }
    template <class T> T& Get(const std::string& path) const {
        Object* object = Find(path);
        EXPECT_TRUE(object) << path;
        return *object->GetComponent<T>();
    }

    Vec2 ScreenOf(const Vec3& world) const { return Camera::Main()->WorldToScreenPoint(world).XY(); }
    void Down(const Vec3& world, int finger = 0) { runner.TouchDown(finger, ScreenOf(world)); }
    void Move(const Vec3& world, int finger = 0) { runner.TouchMove(finger, ScreenOf(world)); }
    void Up(const Vec3& world, int finger = 0) { runner.TouchUp(finger, ScreenOf(world)); }

    HeadlessRunner runner;
};

} // namespace rb::testing
