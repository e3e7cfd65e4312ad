/*
 * Tests what objects do when a level is won or lost: appear, vanish, move to a target or return to
 * their place. A scene is loaded and its hidden starting state checked, then a Game event is
 * raised by hand and frames are stepped until the reaction is due. Several tests also check the
 * moment just before, or raise the wrong event first, to show that nothing happens early.
 */
#include "BlockScene.h"
#include "blocks/HiddenUntilLevelComplete.h"
#include "blocks/OnCompleteMoveTo.h"
#include "blocks/PlaceToTargetAfterTouch.h"
#include "blocks/ShowOnComplete.h"
#include "core/LevelInfo.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

using namespace rb;
using rb::testing::BlockScene;

namespace {

class ReactionsTest : public BlockScene {
protected:
    // Stands for the start of the win animation, which is the event these reactions are expected
    // to answer.
    void Win() { Game::LevelCompletedAnimationStarted.Raise(level); }
    void Lose() { Game::LevelFailed.Raise(level); }
    LevelInfo level;
};

TEST_F(ReactionsTest, ShowOnCompleteHidesAtStartAndShowsEachKindItsOwnWay) {
    Load(
        R"({"name": "Sprite", "scale": 2, "components": [{"type": "SpriteRenderer", "sprite": "images/star"}, {"type": "ShowOnComplete"}]},
            {"name": "Text", "position": [0, 50, 0], "components": [{"type": "TextRenderer", "text": "Well done"}, {"type": "ShowOnComplete"}]},
            {"name": "Both", "components": [{"type": "SpriteRenderer", "sprite": "images/star", "color": [1, 0, 0, 0.8]},
              {"type": "TextRenderer", "text": "Yes", "color": [0, 1, 0, 1]}, {"type": "ShowOnComplete", "FadeIn": true, "showTime": 0.5}]})");
    // Three ways of hiding: a sprite is scaled to 0, a text is moved far off along z, and with
    // FadeIn the alpha of both renderers goes to 0. The object stays active in each case.
    EXPECT_FLOAT_EQ(Find("Sprite").GetTransform().LocalScale().x, 0);
    EXPECT_FLOAT_EQ(Find("Text").GetTransform().Position().z, 10000) << "out of view";
    EXPECT_FLOAT_EQ(Get<SpriteRenderer>("Both").color.a, 0);
    EXPECT_FLOAT_EQ(Get<TextRenderer>("Both").GetColor().a, 0);
    Win();
    runner.Step(2); // a show time of 0 still takes 0.01 s
    EXPECT_FLOAT_EQ(Find("Sprite").GetTransform().LocalScale().x, 2);
    EXPECT_EQ(Find("Text").GetTransform().Position(), (Vec3{0, 50, 0}));
    // Longer than the 0.5 s fade. The sprite must return to its own alpha of 0.8, not to full
    // opacity.
    runner.StepSeconds(0.6f);
    EXPECT_EQ(Get<TextRenderer>("Both").GetColor(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(Get<SpriteRenderer>("Both").color, (Color{1, 0, 0, 0.8f}))
        << "the sprite comes back with its text";
}

TEST_F(ReactionsTest, ShowOnFailGrowsOnlyWhenTheLevelIsLost) {
    Load(
        R"({"name": "Sad", "scale": 1.5, "components": [{"type": "SpriteRenderer", "sprite": "images/face_sad"}, {"type": "ShowOnFail", "showTime": 0.2}]},
            {"name": "Fade", "components": [{"type": "SpriteRenderer", "sprite": "images/face_sad"}, {"type": "ShowOnFail", "showTime": 0.2, "FadeIn": true}]})");
    EXPECT_FLOAT_EQ(Find("Sad").GetTransform().LocalScale().x, 0);
    // The win comes first and gets more than the 0.2 s show time, so a size still at 0 means the
    // event was ignored and not merely slow.
    Win();
    runner.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Find("Sad").GetTransform().LocalScale().x, 0);
    Lose();
    runner.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Find("Sad").GetTransform().LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(Get<SpriteRenderer>("Fade").color.a, 1);
}

TEST_F(ReactionsTest, OnCompleteMoveToArrivesExactlyOnTime) {
    Load(R"({"name": "Goal", "position": [60, 30, 5]},
            {"name": "Mover", "position": [0, 0, -1], "components": [{"type": "OnCompleteMoveTo", "target": "Goal"}]},
            {"name": "Jumper", "components": [{"type": "OnCompleteMoveTo", "target": "Goal", "moveTime": 0}]})");
    Win();
    // The scene gives the mover no time, so this pins the default of half a second: 15 frames
    // reach x 30 of 60, and 30 frames reach the goal. The later 30 frames check that it stays
    // there.
    runner.Step(15);
    EXPECT_NEAR(Find("Mover").GetTransform().Position().x, 30, 1e-3f);
    runner.Step(15);
    EXPECT_EQ(Find("Mover").GetTransform().Position(), (Vec3{60, 30, -1})) << "keeps its own z";
    runner.Step(30);
    EXPECT_EQ(Find("Mover").GetTransform().Position(), (Vec3{60, 30, -1}));
    EXPECT_EQ(Find("Jumper").GetTransform().Position(), (Vec3{60, 30, 0})) << "no time: there at once";
}

TEST_F(ReactionsTest, APlacedObjectSnapsBackTwoFramesAfterAReleaseUntilTheWin) {
    Load(R"({"name": "Home", "position": [10, 10, 0]},
            {"name": "Piece", "position": [10, 10, 0], "components": [{"type": "PlaceToTargetAfterTouch", "target": "Home"}]},
            {"name": "Stay", "components": [{"type": "PlaceToTargetAfterTouch", "target": "Home", "DoNotIfLevelComplete": true}]})");
    Transform& piece = Find("Piece").GetTransform();
    Input::FingerDown(0, {0, 0});
    runner.Step();
    piece.SetPosition({100, 0, 0});
    Input::FingerUp(0, {0, 0});
    // One frame after the release the piece must still be where it was dropped; two more bring it
    // home.
    runner.Step();
    EXPECT_EQ(piece.Position().x, 100);
    runner.Step(2);
    EXPECT_EQ(piece.Position().x, 10);
    Find("Stay").GetTransform().SetPosition({0, 0, 0});
    Win();
    // Read straight after the event, with no frame in between.
    EXPECT_EQ(Find("Stay").GetTransform().Position().x, 0) << "DoNotIfLevelComplete keeps it where it is";
    piece.SetPosition({100, 0, 0});
    Input::FingerDown(0, {0, 0});
    runner.Step();
    Input::FingerUp(0, {0, 0});
    // Four frames are more than the three that were enough before the win, so a piece still at 100
    // is not just late.
    runner.Step(4);
    EXPECT_EQ(piece.Position().x, 100) << "never again after the win";
}

TEST_F(ReactionsTest, AHiddenTextShowsTransparentAtOnceAndFadesAfterTheDelay) {
    Load(
        R"({"name": "Text", "components": [{"type": "TextRenderer", "text": "Answer", "color": [1, 1, 1, 0.5]}, {"type": "HiddenUntilLevelComplete"}]})");
    auto& text = Get<TextRenderer>("Text");
    EXPECT_FALSE(text.IsEnabled());
    // The first argument is the fade time and the second the delay. At 1.9 s the text is enabled
    // but still transparent, and at 3.1 s the fade that began at 2 s is over, back at the text's
    // own alpha of 0.5.
    Get<HiddenUntilLevelComplete>("Text").Show(1, 2);
    EXPECT_TRUE(text.IsEnabled());
    runner.StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(text.GetColor().a, 0);
    runner.StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(text.GetColor().a, 0.5f);
}

TEST_F(ReactionsTest, AReactionOnAnInactiveObjectHearsNothing) {
    Load(R"({"name": "Late", "active": false, "components": [{"type": "ActivateOnComplete"}]},
            {"name": "Shown", "components": [{"type": "ActivateOnComplete"}, {"type": "HideOnStart"}]},
            {"name": "Line", "components": [{"type": "LineRenderer", "positions": [[0, 0], [10, 0]]}, {"type": "HideOnComplete"}]},
            {"name": "Gone", "components": [{"type": "HideOnComplete"}]})");
    // HideOnStart has already switched it off during loading, before the win is raised.
    EXPECT_FALSE(Find("Shown").IsActiveSelf());
    Win();
    runner.StepSeconds(1.1f);
    EXPECT_FALSE(Find("Late").IsActiveSelf());
    EXPECT_FALSE(Find("Shown").IsActiveSelf()) << "hidden at start, so not listening at the win";
    // HideOnComplete depends on what the object carries: a line fades out through its colour,
    // while an object with nothing to draw is simply deactivated.
    EXPECT_FLOAT_EQ(Find("Line").GetComponent<LineRenderer>()->endColor.a, 0);
    EXPECT_FALSE(Find("Gone").IsActiveSelf());
}

} // namespace
