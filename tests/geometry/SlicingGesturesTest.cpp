/*
 * Drives the slicing and cutting gesture components with raised pointer events and checks both the
 * segments they report and the pieces left in the scene. A slicing test places its shape, then
 * calls Slicer(), whose subscription copies reported segments into slices. Swipe plays a full
 * touch and steps the runner before results are read. The piece count comes from
 * Slicable2D::Enabled(), so a cut that happens without a report still shows.
 */
#include "core/Game.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/slicing/SpriteSlicer.h"
#include "geometry/UserControl_Cut.h"
#include "geometry/UserControl_Slicer.h"
#include "tests/geometry/GeometryFixture.h"

using namespace rb;
using namespace rb::test;

namespace {

class SlicingGesturesTest : public GeometryTest {
protected:
    // The subscription is kept in the fixture so that reports keep arriving after this method
    // returns. The closing step gives the new components a frame before a test raises pointer
    // events.
    UserControl_Slicer* Slicer(bool oneSlicePerTouch) {
        Object* o = scene->CreateObject("Slicer");
        o->AddComponent<LineRenderer>();
        o->CreateChild("Trail")->AddComponent<TrailRenderer>()->time = 10;
        auto* slicer = o->AddComponent<UserControl_Slicer>();
        slicer->oneSlicePerTouch = oneSlicePerTouch;
        reports = slicer->OnSlice.Subscribe([this](Vec2 a, Vec2 b) { slices.push_back({a, b}); });
        runner.Step();
        return slicer;
    }
    void Swipe(Vec2 a, Vec2 b, int steps = 10) {
        Game::PointerDownWorldPos.Raise(Vec3(a));
        // Counting from 1 to steps makes the last move land on b itself, before the release. With
        // 10 steps from (-80, 200) to (80, 200) the moves are 16 apart and the first is at x =
        // -64.
        for (int i = 1; i <= steps; ++i)
            Game::PointerMoveWorldPos.Raise(Vec3(a + (b - a) * (static_cast<float>(i) / steps)));
        Game::PointerUpWorldPos.Raise(Vec3(b));
        runner.Step();
    }

    std::vector<SliceSegment> slices;
    Subscription reports;
};

TEST_F(SlicingGesturesTest, OneSliceModeCutsAtReleaseWithTheExactEndsAndPreviewsTheStroke) {
    Shape("Square", Box(-50, -50, 50, 50));
    UserControl_Slicer* slicer = Slicer(true);
    auto* line = slicer->GetObject().GetComponent<LineRenderer>();

    Game::PointerDownWorldPos.Raise({-80, 3, 0});
    Game::PointerMoveWorldPos.Raise({10, 3, 0});
    runner.Step();
    EXPECT_TRUE(slices.empty()) << "nothing is cut before release";
    ASSERT_EQ(line->PositionCount(), 2);
    // The preview keeps the pointer's x and y but is drawn at z = -20, although the events carry z
    // = 0.
    EXPECT_EQ(line->GetPosition(0), Vec3(-80, 3, -20));
    EXPECT_EQ(line->GetPosition(1), Vec3(10, 3, -20));
    // The release differs from the last move, (10, 3), so the reported end has to come from the
    // release event.
    Game::PointerUpWorldPos.Raise({80, 5, 0});
    runner.Step();
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_EQ(slices[0].a, Vec2(-80, 3));
    EXPECT_EQ(slices[0].b, Vec2(80, 5));
    EXPECT_EQ(line->PositionCount(), 0);
    // The square has been replaced by its two parts, both enabled.
    EXPECT_EQ(Slicable2D::Enabled().size(), 2u);

    Swipe({-80, 200}, {80, 200}); // a miss
    EXPECT_EQ(slices.size(), 1u);

    LevelInfo level;
    Game::LevelCompleted.Raise(level);
    EXPECT_FALSE(slicer->GetObject().IsActiveSelf());
    // At x = 20 this stroke would cross both parts and leave four pieces if the slicer still
    // reacted.
    Swipe({20, -80}, {20, 80});
    EXPECT_EQ(slices.size(), 1u);
    EXPECT_EQ(Slicable2D::Enabled().size(), 2u) << "a finished level cuts nothing";
}

TEST_F(SlicingGesturesTest, TrailModeSlicesAlongTheChordAndTheComplexCutNeverReports) {
    Shape("Square", Box(-50, -50, 50, 50));
    UserControl_Slicer* slicer = Slicer(false);
    // Small steps: the chord from the touch-down point crosses the square once the finger is past it.
    Swipe({-80, 0}, {80, 0}, 80);
    // The stroke goes on to x = 80 after the chord has passed the square's right side at x = 50,
    // yet the whole touch gives one report.
    EXPECT_EQ(slices.size(), 1u);
    EXPECT_EQ(Slicable2D::Enabled().size(), 2u);

    slicer->complexSlice = true;
    slices.clear();
    // The first cut ran along y = 0, so a vertical stroke at x = -30 passes through the upper and
    // the lower half in one touch.
    Swipe({-30, 80}, {-30, -80}, 80);
    EXPECT_TRUE(slices.empty());
    EXPECT_EQ(Slicable2D::Enabled().size(), 4u) << "both halves cut in two";
}

TEST_F(SlicingGesturesTest, AStripCutRemovesItsWidthAndReports) {
    Shape("Square", Box(-50, -50, 50, 50));
    UserControl_Slicer* slicer = Slicer(true);
    slicer->cutSlice = true;
    slicer->cutSize = 3;
    Swipe({0, -80}, {0, 80});
    ASSERT_EQ(slices.size(), 1u);
    double area = 0;
    // Sums the first collider polygon of each piece. The strip is 3 wide and 100 high, so 300 of
    // the square's 10000 must be gone.
    for (const Handle<Slicable2D>& h : Slicable2D::Enabled())
        area += SpriteSlicer::ColliderPolygons(h.Get()->GetObject())[0].Area();
    EXPECT_NEAR(area, 10000 - 300, 0.1);
}

TEST_F(SlicingGesturesTest, TheCutGestureReportsStepsLongerThanATenthAndForgetsAGoneInstance) {
    auto* cut = scene->CreateObject("Cut")->AddComponent<UserControl_Cut>();
    EXPECT_EQ(UserControl_Cut::Current(), cut);
    std::vector<SliceSegment> steps;
    Subscription s = cut->OnCut.Subscribe([&](Vec2 a, Vec2 b) { steps.push_back({a, b}); });
    // No camera: screen positions are world positions.
    Game::PointerDown.Raise({0, 0});
    Game::PointerMove.Raise({0.05f, 0});
    EXPECT_TRUE(steps.empty());
    // The step is measured from the last reported point, not from the last move: 0.12 from the
    // touch-down is over a tenth, while the 0.07 since the previous move is not.
    Game::PointerMove.Raise({0.12f, 0});
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].a, Vec2(0, 0));
    EXPECT_EQ(steps[0].b, Vec2(0.12f, 0));

    cut->SetEnabled(false);
    Game::PointerDown.Raise({5, 5});
    Game::PointerMove.Raise({9, 9});
    EXPECT_EQ(steps.size(), 1u);

    // The current instance is read after a step, once the destruction has been carried out.
    Object::Destroy(&cut->GetObject());
    runner.Step();
    EXPECT_EQ(UserControl_Cut::Current(), nullptr);
}

} // namespace
