/*
 * Small scenes built from JSON check that level blocks which move a rope end also pin it, so that
 * the rope cannot carry it off again. One test raises the win event and the other links the end to
 * its place directly, so neither needs a whole game or a real drag. In both, pinning is checked
 * before another frame runs, and the final position only after the movement has had time to
 * finish.
 */
#include "app/GameComponents.h"
#include "blocks/MoveObjectWithDrag.h"
#include "blocks/TargetPlace.h"
#include "core/Game.h"
#include "core/LevelInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "physics/rope2d/Rope2DControlPoint.h"
#include "physics/rope_goals/DraggableRopeEnd.h"

#include <gtest/gtest.h>
#include <string>

using namespace rb;

namespace {

// Level blocks that reach a rope end they carry: the rope lives in a layer above theirs.
class RopeHandleReactionsTest : public ::testing::Test {
protected:
    // The component types must be registered before a scene is loaded, because the JSON refers to
    // them by name.
    void SetUp() override { RegisterGameComponents(); }
    // Drops the engine with its scenes, so the next test can register and load its own "Level"
    // from a clean start.
    void TearDown() override { Engine::Reset(); }

    // Takes one or more JSON objects separated by commas and puts them after the camera. It must
    // not be empty, as the camera entry already ends in a comma. The step at the end runs the
    // first frame before a test looks at the components.
    void Load(const std::string& objects) {
        auto& scenes = Engine::Instance().Scenes();
        scenes.RegisterSceneSource("Level", R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 284}]},)" +
                                                objects + "]}");
        ASSERT_TRUE(scenes.LoadScene("Level", LoadSceneMode::Single));
        runner.Step();
    }
    // The path must lead to an object in the loaded scene, since the result is dereferenced at
    // once.
    Object& Find(const std::string& path) const {
        return *Engine::Instance().Scenes().GetSceneByName("Level")->Find(path);
    }

    HeadlessRunner runner;
};

TEST_F(RopeHandleReactionsTest, AnEndMovedOnTheWinIsPinned) {
    Load(R"({"name": "Goal", "position": [60, 30, 0]},
            {"name": "End", "components": [{"type": "Rope2DControlPoint"},
               {"type": "OnCompleteMoveTo", "target": "Goal", "moveTime": 0.5}]},
            {"name": "Plain", "components": [{"type": "OnCompleteMoveTo", "target": "Goal"}]})");
    auto* handle = Find("End").GetComponent<Rope2DControlPoint>();
    EXPECT_FALSE(handle->isFixed);
    LevelInfo level;
    // Raised by hand in place of a played win; level stays alive for the whole call.
    Game::LevelCompletedAnimationStarted.Raise(level);
    // Pinned as soon as the event is raised, before the half-second move has begun.
    EXPECT_TRUE(handle->isFixed);
    // Forty frames are about 0.67 seconds at sixty a second, enough for the moveTime of 0.5 to run
    // out.
    runner.Step(40);
    EXPECT_EQ(Find("End").GetTransform().Position(), (Vec3{60, 30, 0}));
    EXPECT_EQ(Find("Plain").GetTransform().Position(), (Vec3{60, 30, 0}))
        << "no rope end: moved all the same";
}

TEST_F(RopeHandleReactionsTest, AnEndPulledOntoItsPlaceIsPinnedAndNoLongerDragged) {
    Load(R"({"name": "Place", "position": [0, 100, 0], "scale": 3, "components": [
               {"type": "SpriteRenderer", "sprite": "images/square"},
               {"type": "TargetPlace", "pullCheckObject": true, "HideOnStart": false}]},
            {"name": "End", "position": [10, 90, 0], "components": [
               {"type": "SpriteRenderer", "sprite": "images/circle"}, {"type": "Rope2DControlPoint"},
               {"type": "DraggableRopeEnd"}, {"type": "MoveObjectWithDrag"}]})");
    Object& end = Find("End");
    // The end lies 10 units off on both axes and is linked without a drag. The result is asserted
    // because the checks below mean nothing if the place refuses it.
    ASSERT_TRUE(
        Find("Place").GetComponent<TargetPlace>()->LinkObjectToThisPlace(end.GetComponent<SpriteRenderer>()));
    EXPECT_TRUE(end.GetComponent<Rope2DControlPoint>()->isFixed);
    // Both drag components are switched off, as either one left on could let a finger pull the end
    // away from its place.
    EXPECT_FALSE(end.GetComponent<DraggableRopeEnd>()->IsEnabled());
    EXPECT_FALSE(end.GetComponent<MoveObjectWithDrag>()->IsEnabled());
    // The pull is a movement and not a jump, so the exact position is compared only after this
    // time.
    runner.StepSeconds(0.3f);
    EXPECT_EQ(end.GetTransform().Position(), (Vec3{0, 100, 0}));
}

} // namespace
