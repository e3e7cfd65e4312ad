// The editor-only tools: hand edits of collider paths around a sprite, and pre-slicing along a curve.
#include "GeometryFixture.h"
#include "engine/anim/BezierSpline.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/slicing/SpriteSlicer.h"
#include "geometry/SliceEditModeCurve.h"
#include "geometry/SpriteCollidersEditor.h"

#include <cmath>

using namespace rb;
using rb::test::Box;

namespace {

// Exercises two editor tools by calling them directly: one edits the paths of a PolygonCollider2D
// in place, the other cuts shapes along a Bezier curve. Each has its own fixture on top of
// GeometryTest, whose scene and runner they use. The path tests build a sprite with known paths,
// call one tool after another and read the collider straight away, so each check depends on the
// calls before it. The slicing tests place shapes, run a cut and step the runner once before they
// count what remains in the global list of enabled slicables.
class SpriteCollidersEditorTest : public rb::test::GeometryTest {
protected:
    // The 32-unit square sprite about the origin, with a collider of the given paths.
    SpriteCollidersEditor& Edited(const std::vector<std::vector<Vec2>>& paths) {
        Object* o = scene->CreateObject("Sprite");
        std::string error;
        o->AddComponent<SpriteRenderer>()->sprite = Sprite::Load("images/square", error);
        EXPECT_TRUE(error.empty()) << error;
        collider = o->AddComponent<PolygonCollider2D>();
        // The path count is set first so that each index exists by the time SetPath writes to it.
        collider->SetPathCount(static_cast<int>(paths.size()));
        for (size_t i = 0; i < paths.size(); ++i)
            collider->SetPath(static_cast<int>(i), paths[i]);
        // The editor goes on last, when the sprite and the collider it works on are already in
        // place.
        return *o->AddComponent<SpriteCollidersEditor>();
    }
    // Points at the collider made by the latest Edited call. The rebuild test looks the colliders
    // up on the object again instead, because RebuildColliders puts a fresh one there.
    PolygonCollider2D* collider = nullptr;
};

TEST_F(SpriteCollidersEditorTest, PathsAreCountedDroppedFromTheFrontAndPutOutOfTheWay) {
    const std::vector<Vec2> a = Box(0, 0, 1, 1), b = {{0, 0}, {2, 0}, {0, 2}}, c = Box(0, 0, 3, 3);
    SpriteCollidersEditor& editor = Edited({a, b, c});
    // N is still at its default here, which drops one path, so b and c move down to indices 0 and
    // 1.
    editor.RemoveFirstNPaths();
    ASSERT_EQ(collider->PathCount(), 2);
    EXPECT_EQ(collider->GetPath(0), b);
    EXPECT_EQ(collider->GetPath(1), c);

    editor.Remove3VertexColliders();
    // Corner 1 of the triangle was (2, 0), so the path is shifted by 1000 on both axes rather than
    // deleted. That keeps the count and the index of the square unchanged.
    EXPECT_EQ(collider->GetPath(0)[1], Vec2(1002, 1000)) << "the triangle goes out of the way";
    EXPECT_EQ(collider->GetPath(1), c) << "the square stays";

    // N serves both tools: SetPathsCount grows the two paths to 5, then RemoveFirstNPaths takes 5
    // away and leaves none.
    editor.N = 5;
    editor.SetPathsCount();
    EXPECT_EQ(collider->PathCount(), 5);
    editor.RemoveFirstNPaths();
    EXPECT_EQ(collider->PathCount(), 0) << "more than there are removes them all";
}

TEST_F(SpriteCollidersEditorTest, TheBoundaryRingGoesRoundTheSpriteFirstAndKeepsTheOldOutline) {
    const std::vector<Vec2> outline = Box(-10, -10, 10, 10);
    SpriteCollidersEditor& editor = Edited({outline});
    editor.AddFirstBoundaryCollider();
    ASSERT_EQ(collider->PathCount(), 2);
    // The sprite spans -16 to 16, and 16 + 50 = 66. The vectors are compared element by element,
    // so the starting corner and the clockwise order matter too.
    const std::vector<Vec2> ring = {{-66, -66}, {-66, 66}, {66, 66}, {66, -66}};
    EXPECT_EQ(collider->GetPath(0), ring) << "the sprite's bounds and 50 more on every side";
    EXPECT_EQ(collider->GetPath(1), outline);
    // Path 0 is overwritten so that the next call has something to restore. CreateBoundaryCollider
    // rewrites path 0 in place, where AddFirstBoundaryCollider inserted a new one, so the count
    // stays at 2.
    collider->SetPath(0, outline);
    editor.CreateBoundaryCollider();
    EXPECT_EQ(collider->GetPath(0), ring);
    EXPECT_EQ(collider->PathCount(), 2);
}

TEST_F(SpriteCollidersEditorTest, AnInnerHoleFollowsTheCornerBisectorsAndAHairpinStaysPut) {
    SpriteCollidersEditor& editor = Edited({Box(0, 0, 20, 20)});
    editor.AddInnerHoleWithOffset();
    ASSERT_EQ(collider->PathCount(), 2);
    // The offset of 10 is measured along the diagonal, which makes 10 / sqrt(2), about 7.07, on
    // each axis: corner (0, 0) goes to (7.07, 7.07) and (20, 20) to (12.93, 12.93).
    const float d = 10 / std::sqrt(2.f);
    const std::vector<Vec2> expected = {{d, d}, {20 - d, d}, {20 - d, 20 - d}, {d, 20 - d}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(collider->GetPath(1)[i].x, expected[i].x, 1e-4f);
        EXPECT_NEAR(collider->GetPath(1)[i].y, expected[i].y, 1e-4f);
    }
    // A spike back on itself has no bisector: its tip is not moved, never made NaN.
    const std::vector<Vec2> spike = SpriteCollidersEditor::OffsetPath({{0, 0}, {10, 0}, {20, 0}}, 10);
    // The closed path arrives at (20, 0) heading right and leaves it heading left, so the two
    // directions cancel out. An exact comparison also rules out NaN, which equals nothing.
    EXPECT_EQ(spike[2], Vec2(20, 0));
}

TEST_F(SpriteCollidersEditorTest, RebuildingTracesAFreshColliderAndScalesAreSetWhole) {
    SpriteCollidersEditor& editor = Edited({Box(0, 0, 1, 1), Box(0, 0, 2, 2)});
    editor.RebuildColliders();
    // The colliders are counted after a frame, by which time the old one has gone.
    runner.Step();
    const auto colliders = editor.GetObject().GetComponents<PolygonCollider2D>();
    ASSERT_EQ(colliders.size(), 1u);
    // Two paths went in and one comes out: the result is traced from the sprite and owes nothing
    // to the earlier paths.
    EXPECT_EQ(colliders[0]->PathCount(), 1);
    EXPECT_EQ(colliders[0]->GetPath(0), editor.GetComponent<SpriteRenderer>()->sprite->Outline());
    editor.Scale15();
    EXPECT_EQ(editor.GetTransform().LocalScale(), Vec3(1.5f, 1.5f, 1.5f));
    editor.Scale1();
    EXPECT_EQ(editor.GetTransform().LocalScale(), Vec3(1, 1, 1));
}

// Slices shapes with curves made of straight segments and counts the survivors.
// Slicable2D::Enabled() is shared by all scenes' objects and its handles can be null, so each loop
// here checks Get() first.
class SliceEditModeCurveTest : public rb::test::GeometryTest {
protected:
    // A curve through the given anchors, its handles on the straight lines between them.
    SliceEditModeCurve& Curve(const std::vector<Vec3>& anchors, bool removeOriginals) {
        // The list holds the first anchor, then two handles and an end anchor for each segment, so
        // 2 anchors give 4 points and 3 give 7. Handles at one and two thirds make a cubic segment
        // run dead straight. At least one anchor is required.
        std::vector<Vec3> control{anchors[0]};
        for (size_t i = 1; i < anchors.size(); ++i) {
            const Vec3 a = anchors[i - 1], b = anchors[i];
            control.insert(control.end(), {Vec3::Lerp(a, b, 1 / 3.f), Vec3::Lerp(a, b, 2 / 3.f), b});
        }
        Object* o = scene->CreateObject("Curve");
        EXPECT_TRUE(o->AddComponent<BezierSpline>()->SetControlPoints(control, false));
        auto* tool = o->AddComponent<SliceEditModeCurve>();
        tool->RemoveOriginals = removeOriginals;
        return *tool;
    }
    static void DestroySlicables() {
        // The objects are gathered first so that Enabled() is not being walked while they are
        // destroyed.
        std::vector<Object*> objects;
        for (const auto& h : Slicable2D::Enabled())
            if (h.Get()) objects.push_back(&h.Get()->GetObject());
        for (Object* o : objects)
            Object::Destroy(o);
    }
    int Slicables() {
        int count = 0;
        for (const auto& h : Slicable2D::Enabled())
            count += h.Get() != nullptr;
        return count;
    }
};

TEST_F(SliceEditModeCurveTest, AStraightCurveSlicesEveryShapeOnceAndKeepsTheOriginalsUnlessAsked) {
    struct Case {
        bool removeOriginals;
        int left; // slicables a frame after the cut
    };
    // Two shapes make four halves. With the two originals kept that is 6, without them 4; a half
    // cut a second time would push the count higher.
    for (const Case& c : {Case{false, 6}, Case{true, 4}}) {
        SCOPED_TRACE(c.removeOriginals);
        Shape("Left", Box(-120, -50, -20, 50));
        Shape("Right", Box(20, -50, 120, 50));
        SliceEditModeCurve& tool = Curve({{-200, 0, 0}, {200, 0, 0}}, c.removeOriginals);
        tool.SliceLine();
        runner.Step();
        EXPECT_EQ(Slicables(), c.left) << "two halves of each shape, none cut twice";
        // The settings are global, so a value left behind by the tool would carry over into the
        // next case.
        EXPECT_TRUE(SpriteSlicer::GetSettings().removeCutObject) << "the slicer's own setting is back";
        DestroySlicables();
        Object::Destroy(&tool.GetObject());
        // This frame clears away the pieces and the curve, which would otherwise add to the next
        // case's count.
        runner.Step();
    }
}

TEST_F(SliceEditModeCurveTest, ACurveOfThreeAnchorsCutsAlongTheBendAndTwoAnchorsSliceStraight) {
    Shape("Square", Box(-50, -50, 50, 50));
    Curve({{-100, 100, 0}, {0, -20, 0}, {100, 100, 0}}, true).SlicePolyline();
    runner.Step();
    ASSERT_EQ(Slicables(), 2) << "a V through the top edge cuts a wedge off";
    double total = 0;
    for (const auto& h : Slicable2D::Enabled())
        total += SpriteSlicer::ColliderPolygons(h.Get()->GetObject())[0].Area();
    // Inside the square each arm runs from (0, -20) to a side at y = 40, about 78 units, so the
    // two make about 156. The 182 taken off 10000 is the area of a thin band along them, give or
    // take 40.
    EXPECT_NEAR(total, 100 * 100 - 182, 40) << "all but the band along the two arms inside";

    DestroySlicables();
    Shape("Square", Box(-50, -50, 50, 50));
    Curve({{0, -100, 0}, {0, 100, 0}}, true).SlicePolyline();
    runner.Step();
    EXPECT_EQ(Slicables(), 2);
}

} // namespace
