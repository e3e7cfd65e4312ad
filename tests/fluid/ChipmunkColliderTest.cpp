// The fluid collision-space mirror: colliders become clockwise convex pieces kept in the object's
// unscaled frame, while the space itself is never made.
#include "fluid/ChipmunkCollider.h"

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/slicing/Polygon2D.h"
#include "tests/fluid/FluidWorldFixture.h"

using namespace rb;
using rb::testing::FluidWorldFixture;

namespace {

// Each test sets up its object in full before the first Step, because the mirror reads the
// colliders and its own flags then.
class ChipmunkColliderTest : public FluidWorldFixture {
protected:
    Object& MakeObject(Vec3 scale) {
        Object* o = scene->CreateObject("Mirrored");
        o->GetTransform().SetLocalScale(scale);
        return *o;
    }
};

TEST_F(ChipmunkColliderTest, AConcavePolygonBecomesClockwisePiecesThatCoverIt) {
    // The scale of 2 on x must not show in the result: the pieces stay between 1 and 21 and keep
    // the area 175, not 350.
    Object& o = MakeObject({2, 1, 1});
    auto* polygon = o.AddComponent<PolygonCollider2D>();
    // An L listed counter-clockwise, so the winding has to be turned. Its area is 20 * 5 for the
    // foot plus 5 * 15 for the upright, 175 in all.
    const std::vector<Vec2> ell = {{0, 0}, {20, 0}, {20, 5}, {5, 5}, {5, 20}, {0, 20}};
    polygon->SetPath(0, ell);
    polygon->SetOffset({1, 0});
    auto* mirror = o.AddComponent<ChipmunkCollider>();
    runner.Step();
    EXPECT_TRUE(o.IsActiveSelf());
    EXPECT_EQ(mirror->Body(), nullptr);
    // An L has an inward corner, so no single convex piece can cover it.
    ASSERT_GE(mirror->GizmoPolygons().size(), 2u);
    double area = 0;
    for (const ChipmunkCollider::Polygon& piece : mirror->GizmoPolygons()) {
        double signedArea = SignedArea(piece.points);
        EXPECT_LT(signedArea, 0) << "clockwise";
        // Clockwise areas are negative, so subtracting them adds up the covered area. A total of
        // exactly 175 together with the bounds leaves little room for gaps or overlaps.
        area -= signedArea;
        for (Vec2 p : piece.points) {
            EXPECT_GE(p.x, 1 - 1e-4f) << "offset included, scale taken back out";
            EXPECT_LE(p.x, 21 + 1e-4f);
        }
    }
    EXPECT_NEAR(area, 175, 1e-3);
}

TEST_F(ChipmunkColliderTest, CirclesTakeTheLargerScaleAndBoxesTheirCornersUnscaled) {
    Object& o = MakeObject({2, 3, 1});
    auto* circle = o.AddComponent<CircleCollider2D>();
    circle->SetRadius(5);
    circle->SetOffset({1, 2});
    auto* box = o.AddComponent<BoxCollider2D>();
    box->SetSize({4, 2});
    box->SetOffset({1, 0});
    auto* mirror = o.AddComponent<ChipmunkCollider>();
    runner.Step();
    ASSERT_EQ(mirror->GizmoCircles().size(), 1u);
    // A circle cannot stretch unevenly, so the larger of the two scales counts: 5 * 3 = 15. The
    // offset stays unscaled.
    EXPECT_EQ(mirror->GizmoCircles()[0].radius, 15);
    EXPECT_EQ(mirror->GizmoCircles()[0].offset, (Vec2{1, 2}));
    ASSERT_EQ(mirror->GizmoPolygons().size(), 1u);
    // Size 4 by 2 around (1, 0) spans -1 to 3 in x and -1 to 1 in y. The comparison is exact, so
    // the order matters too: clockwise from the bottom left.
    const std::vector<Vec2> corners = {{-1, -1}, {-1, 1}, {3, 1}, {3, -1}};
    EXPECT_EQ(mirror->GizmoPolygons()[0].points, corners);
}

TEST_F(ChipmunkColliderTest, APolygonWithoutAreaTakesItsObjectOutOfPlay) {
    Object& o = MakeObject({1, 1, 1});
    // Three points on one line enclose nothing. The whole object is switched off, not just left
    // without a shape.
    o.AddComponent<PolygonCollider2D>()->SetPath(0, {{0, 0}, {10, 0}, {20, 0}});
    auto* mirror = o.AddComponent<ChipmunkCollider>();
    runner.Step();
    EXPECT_FALSE(o.IsActiveSelf());
    EXPECT_TRUE(mirror->GizmoPolygons().empty());
}

TEST_F(ChipmunkColliderTest, ShapesLeftToTheCallerAreNotMirrored) {
    // Each flag is tried alone on a new object; either one is enough to keep the box out.
    for (bool spline : {false, true}) {
        Object& o = MakeObject({1, 1, 1});
        o.AddComponent<BoxCollider2D>();
        auto* mirror = o.AddComponent<ChipmunkCollider>();
        (spline ? mirror->useSplineForShape : mirror->DoNotAddColliderShapes) = true;
        runner.Step();
        EXPECT_TRUE(mirror->GizmoPolygons().empty());
        // Shapes added by hand appear at once, without another Step. Three points give two lines,
        // with none back to the first, and z is dropped.
        mirror->AddSegmentsShape({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 3, 2, false);
        ASSERT_EQ(mirror->GizmoLines().size(), 2u);
        EXPECT_EQ(mirror->GizmoLines()[1].b, (Vec2{10, 10}));
    }
}

} // namespace
