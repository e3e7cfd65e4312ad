// The drawing and painting demo levels played through the whole game by a scripted touch replay: won, lost,
// and won again after an undo, and the ink-and-dirt level; booked as the hub books it.
#include "LevelPlayFixture.h"
#include "geometry/BrushWithLife.h"
#include "geometry/CustomTextureObj.h"
#include "geometry/DrawCollider.h"
#include "geometry/DrawColliderManager.h"
#include "geometry/PaperMesh.h"
#include "geometry/Rubable.h"
#include "geometry/SpriteCheckPoints.h"
#include "geometry/SvgPic.h"

#include <cmath>

using namespace rb;

namespace {

// Adds strokes, rubbing and waiting for the end to the level fixture. The points below are world
// positions in the levels' content and have to move with it.
class DrawingLevelsTest : public rb::testing::LevelPlayFixture {
protected:
    // One finger along a straight stroke, a move every frame, then lifted.
    void DrawWorld(const Vec3& from, const Vec3& to) {
        runner.TouchDown(0, ScreenOf(from));
        runner.Step();
        for (int i = 1; i <= 30; ++i) {
            runner.TouchMove(0, ScreenOf(Vec3::Lerp(from, to, i / 30.f)));
            runner.Step();
        }
        runner.TouchUp(0, ScreenOf(to));
        runner.Step();
    }
    // One finger pressed at `centre + (radius, 0)` and run round the circle `turns` times.
    void RubWorld(const Vec3& centre, float radius, int turns) {
        runner.TouchDown(0, ScreenOf(centre + Vec3{radius, 0, 0}));
        runner.Step();
        for (int i = 1; i <= turns * 24; ++i) {
            // 24 moves make a turn, 15 degrees each. At radius 30 that is a step of about 7.8
            // units, and the last move lands on the starting point again.
            float a = static_cast<float>(i) * 6.2831853f / 24;
            runner.TouchMove(0, ScreenOf(centre + Vec3{radius * std::cos(a), radius * std::sin(a), 0}));
            runner.Step();
        }
        runner.TouchUp(0, ScreenOf(centre + Vec3{radius, 0, 0}));
        runner.Step();
    }
    int FinishedLines() {
        int count = 0;
        for (const auto& h : Find("Drawing").GetComponent<DrawColliderManager>()->allColliders)
            count += h.Get() && h.Get()->IsCompleted;
        return count;
    }
    bool Ended() {
        // Stops at either ending, so a level that ends the wrong way is reported by the check that
        // follows and not as a level that never ended.
        return runner.StepUntil([] {
            GameState s = Game::Instance()->CurrentState;
            return s == GameState::LevelCompleted || s == GameState::LevelFailed;
        });
    }
    void ExpectLost() {
        // Hides the fixture's check of the same name and waits first. If the level never ends, the
        // assertion returns from here and the fixture's check is not run.
        ASSERT_TRUE(Ended());
        LevelPlayFixture::ExpectLost();
    }
    void ExpectWon() {
        ASSERT_TRUE(Ended());
        LevelPlayFixture::ExpectWon();
    }

    const Vec3 pot{-90, -190, 0}, fence{70, 60, 0}, cat{-90, 60, 0}, dirt{80, -100, 0};
    const Vec3 rampTop{-60, 70, 0}, rampFoot{90, -120, 0};
    const Vec3 gate{-45, 112, 0};
};

TEST_F(DrawingLevelsTest, DrawRampIsWonByARampFromTheGateToTheCup) {
    Play("Level_DrawRamp");
    DrawWorld(rampTop, rampFoot);
    EXPECT_EQ(FinishedLines(), 1);
    TapWorld(gate);
    ExpectWon();
}

TEST_F(DrawingLevelsTest, DrawRampIsLostWhenTheGateOpensOnNothing) {
    Play("Level_DrawRamp");
    TapWorld(gate);
    ExpectLost();
}

TEST_F(DrawingLevelsTest, DrawRampUndoTakesTheWrongLineAwayAndTheRightOneWins) {
    Play("Level_DrawRamp");
    DrawWorld({-60, 60, 0}, {-140, -60, 0}); // sends the ball the wrong way
    EXPECT_EQ(FinishedLines(), 1);
    // This tap is the undo. The line is counted only after a further second.
    TapWorld({-115, -190, 0});
    runner.StepSeconds(1);
    EXPECT_EQ(FinishedLines(), 0);
    EXPECT_EQ(Find("Drawing").ChildCount(), 1) << "the erased line is gone";
    DrawWorld(rampTop, rampFoot);
    TapWorld(gate);
    ExpectWon();
}

TEST_F(DrawingLevelsTest, InkAndDirtIsWonByPaintingTheFenceAndRubbingTheSunClean) {
    Play("Level_InkAndDirt");
    auto& brush = *Find("Brush").GetComponent<BrushWithLife>();
    DrawWorld(pot, fence);
    EXPECT_TRUE(Find("Brush").GetComponent<CustomTextureObj>()->IsEnabled()) << "inked in the pot, painting";
    // Long enough for the ink to run out with the finger lifted; the brush then stops painting by
    // itself.
    runner.StepSeconds(7.5f);
    EXPECT_EQ(brush.Life(), 0);
    EXPECT_FALSE(Find("Brush").GetComponent<CustomTextureObj>()->IsEnabled());
    DrawWorld(fence, cat); // a dry brush leaves the cat clean
    // Painting the cat loses this level, so ten frames are given for a loss to show before the
    // state is read.
    runner.Step(10);
    EXPECT_EQ(Game::Instance()->CurrentState, GameState::LevelIsWaiting);
    RubWorld(dirt, 30, 1);
    // The remaining rub counts down towards zero. One turn leaves some of it, and the two turns
    // below bring the total to three.
    EXPECT_GT(Find("Dirt").GetComponent<Rubable>()->rubToComplete, 0) << "one turn is not enough";
    RubWorld(dirt, 30, 2);
    ExpectWon();
}

TEST_F(DrawingLevelsTest, InkAndDirtIsLostByPaintingTheCat) {
    Play("Level_InkAndDirt");
    DrawWorld(pot, cat);
    ExpectLost();
}

TEST_F(DrawingLevelsTest, LitWindowIsWonByTappingTheLitWindowOfTheImportedPicture) {
    Play("Level_LitWindow");
    Object& house = Find("House");
    EXPECT_TRUE(house.GetComponent<SvgPic>());
    EXPECT_EQ(house.ChildCount(), 6) << "one part per path of the picture";
    TapWorld({0, 7.5f, 0});
    ExpectWon();
}

TEST_F(DrawingLevelsTest, LitWindowIsLostByTappingADarkWindow) {
    Play("Level_LitWindow");
    TapWorld({-55, -57.5f, 0});
    ExpectLost();
}

TEST_F(DrawingLevelsTest, CrumpleLetterIsWonByTappingTheSheetWhichCrumplesUp) {
    Play("Level_CrumpleLetter");
    auto& paper = *Find("Letter").GetComponent<PaperMesh>();
    // A copy, because the mesh moves its vertices during the animation and the later comparison
    // needs the starting shape.
    const std::vector<Vec3> crumpled = paper.Vertices();
    float depth = 0;
    for (const Vec3& v : crumpled)
        depth = std::max(depth, std::abs(v.y));
    EXPECT_GT(depth, 0) << "crumpled at start";
    TapWorld({0, -20, 0});
    runner.StepSeconds(0.5f);
    int moved = 0;
    // Each comparison adds 0 or 1, so this counts the vertices that moved by more than 0.01. It
    // must end up between none and all of them, since only some groups lift at a time.
    for (size_t i = 0; i < crumpled.size(); ++i)
        moved += Vec3::Distance(crumpled[i], paper.Vertices()[i]) > 0.01f;
    EXPECT_GT(moved, 0) << "lifted groups rise";
    EXPECT_LT(moved, static_cast<int>(crumpled.size())) << "the others hold the crumpled sheet";
    ExpectWon();
}

TEST_F(DrawingLevelsTest, WipeStarIsWonOnlyOnceTheSpongeHasBeenEverywhere) {
    Play("Level_WipeStar");
    auto& star = *Find("Star").GetComponent<SpriteCheckPoints>();
    // The sponge, held from its own place, run over the star row by row.
    Vec3 at{0, -180, 0};
    runner.TouchDown(0, ScreenOf(at));
    runner.Step();
    // Moves in eight steps from the last position and then stores the new one, so that consecutive
    // calls form one unbroken touch.
    auto moveTo = [&](Vec3 to) {
        for (int i = 1; i <= 8; ++i) {
            runner.TouchMove(0, ScreenOf(Vec3::Lerp(at, to, i / 8.f)));
            runner.Step();
        }
        at = to;
    };
    moveTo({-64, -64, 0});
    bool halfWay = false;
    // Nine rows, 16 apart, from -64 to 64. Each is wiped left to right, and the way back to the
    // left edge runs diagonally up to the next row.
    for (float y = -64; y <= 64; y += 16) {
        moveTo({-64, y, 0});
        moveTo({64, y, 0});
        // First true on the fifth row, at y = 0. The flag keeps the check to that one row, when
        // the wipe is about half done and must not have won yet.
        if (y >= 0 && !halfWay) {
            halfWay = true;
            EXPECT_GT(star.ProgressInPercents(), 20);
            EXPECT_EQ(Game::Instance()->CurrentState, GameState::LevelIsWaiting) << "not yet everywhere";
        }
    }
    runner.TouchUp(0, ScreenOf(at));
    runner.Step();
    EXPECT_EQ(star.ProgressInPercents(), 100);
    ExpectWon();
}

} // namespace
