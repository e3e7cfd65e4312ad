// Brushes with limited ink and rubbing counted as progress.
#include "DrawingFixture.h"
#include "blocks/CompleteOnNTaps.h"
#include "core/Game.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "geometry/BrushWithLife.h"
#include "geometry/CustomTextureObj.h"
#include "geometry/Rubable.h"

using namespace rb;

namespace {

// Covers a brush that paints only while it holds a charge, and a picture that is completed by
// rubbing it. The brush tests move objects and step the runner, since the charge depends on
// touching the pot and on time passing. The rubbing test raises the pointer events of Game
// directly and reads the remaining distance at once, without running a frame.
class BrushAndRubbingTest : public rb::testing::DrawingFixture {
protected:
    // The pot spans -20 to 20 on both axes and the brush has a radius of 5, so a start at (100,
    // 100) is well clear of it and one at (5, 5) lies inside.
    void LoadBrush(Vec3 at) {
        Load(
            R"({"name": "Pot", "position": [0, 0, 0], "components": [{"type": "BoxCollider2D", "size": [40, 40], "isTrigger": true}]},
                {"name": "Brush", "position": [)" +
            std::to_string(at.x) + ", " + std::to_string(at.y) + R"(, 0],
                 "components": [{"type": "SpriteRenderer", "sprite": "images/circle"}, {"type": "CustomTextureObj"},
                                {"type": "CircleCollider2D", "radius": 5, "isTrigger": true},
                                {"type": "BrushWithLife", "rechargeArea": "Pot"}]})");
        brush = &Get<BrushWithLife>("Brush");
    }
    bool Painting() const { return brush->GetComponent<CustomTextureObj>()->IsEnabled(); }
    bool Colliding() const { return brush->GetComponent<Collider2D>()->IsEnabled(); }
    float Alpha() const { return brush->GetComponent<SpriteRenderer>()->color.a; }

    BrushWithLife* brush = nullptr;
};

TEST_F(BrushAndRubbingTest, ABrushStartsEmptyAndPaintsForSevenSecondsAfterLeavingThePot) {
    LoadBrush({100, 100, 0});
    EXPECT_FALSE(Painting());
    EXPECT_FALSE(Colliding());
    EXPECT_EQ(Alpha(), 0);
    brush->GetTransform().SetPosition({0, 0, 0});
    // A single frame in the pot is enough to fill the brush; its seven seconds run from when it
    // leaves.
    runner.Step();
    brush->GetTransform().SetPosition({100, 100, 0});
    runner.StepSeconds(3.9f);
    EXPECT_TRUE(Painting());
    EXPECT_TRUE(Colliding());
    EXPECT_EQ(Alpha(), 1) << "fully visible for the first 4 s";
    // 3.9 + 1.5 = 5.4 s, which is 1.4 s into the 3 s fade, so alpha is near 1 - 1.4 / 3 = 0.53.
    runner.StepSeconds(1.5f);
    EXPECT_GT(Alpha(), 0.3f);
    EXPECT_LT(Alpha(), 0.7f) << "fading over the last 3 s";
    // 5.4 + 1.7 = 7.1 s, just past the end of the charge.
    runner.StepSeconds(1.7f);
    EXPECT_FALSE(Painting());
    EXPECT_FALSE(Colliding());
    EXPECT_EQ(Alpha(), 0);
    // Recharge fills the brush where it stands, away from the pot.
    brush->Recharge();
    runner.Step();
    EXPECT_TRUE(Painting());
}

TEST_F(BrushAndRubbingTest, ABrushRestingInThePotNeverRunsOut) {
    LoadBrush({5, 5, 0});
    // Longer than a whole charge of 7 s, so contact with the pot must keep renewing it.
    runner.StepSeconds(10);
    EXPECT_TRUE(Painting());
    EXPECT_EQ(Alpha(), 1);
}

TEST_F(BrushAndRubbingTest, RubbingTenUnitsInsideThePictureCompletesOnceAndTheEdgeDoesNotCount) {
    Load(R"({"name": "Dirt", "scale": [2, 2, 1],
             "components": [{"type": "SpriteRenderer", "sprite": "images/square"},
                            {"type": "Rubable", "OnComplete": [{"target": "Done", "component": "CompleteOnNTaps", "method": "CountTap"}]}]},
            {"name": "Done", "components": [{"type": "CompleteOnNTaps", "N": 5}]})");
    auto& rub = Get<Rubable>("Dirt");
    auto& done = Get<CompleteOnNTaps>("Done");
    // The square is 64 units wide: its edge is at x = 32.
    Game::PointerMoveWorldPos.Raise({10, 0, 0}); // never seen going down: counts nothing
    EXPECT_EQ(rub.rubToComplete, 10);
    Game::PointerDownWorldPos.Raise({-100, 0, 0});
    Game::PointerMoveWorldPos.Raise({-20, 0, 0}); // came in from outside: counts from here
    EXPECT_EQ(rub.rubToComplete, 10);
    Game::PointerMoveWorldPos.Raise({32, 0, 0}); // on the edge: not inside
    EXPECT_EQ(rub.rubToComplete, 10);
    // From -20 to -16 is 4, and 10 - 4 = 6. The move to the edge neither counted nor replaced -20
    // as the last point inside.
    Game::PointerMoveWorldPos.Raise({-16, 0, 0});
    EXPECT_EQ(rub.rubToComplete, 6);
    // Another 6 units use up exactly what is left.
    Game::PointerMoveWorldPos.Raise({-10, 0, 0});
    EXPECT_EQ(rub.rubToComplete, 0) << "reaching 0 counts";
    EXPECT_EQ(done.Count(), 1);
    Game::PointerMoveWorldPos.Raise({0, 0, 0});
    EXPECT_EQ(rub.rubToComplete, 0) << "rubbing after the end is ignored";
    EXPECT_EQ(done.Count(), 1);
}

} // namespace
