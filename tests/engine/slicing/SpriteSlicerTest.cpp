/*
 * Cuts polygon objects with lines, strips and polylines and checks the objects that come out.
 * Shape builds a source object from collider paths; a SpriteSlicer call then turns the collider
 * into polygons, cuts them, shows the result to the callback of the Slicable2D and makes the
 * pieces. The tests measure areas in world space, so that position, turn and scale count too.
 * Objects of one test share a scene and a stroke can reach all of them, so earlier shapes have to
 * be destroyed, switched off or kept out by layer.
 */
#include "engine/slicing/SpriteSlicer.h"

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/slicing/RegisterSlicingComponents.h"
#include "engine/slicing/Slicable2D.h"
#include "engine/slicing/Triangulation2D.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <string>
#include <vector>

using namespace rb;

namespace {

using Ring = std::vector<Vec2>;

// The corners run counter-clockwise when the first corner is the lower left one. Reversed turns
// that into the clockwise order used for the hole.
Ring Rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }
Ring Reversed(Ring r) { return {r.rbegin(), r.rend()}; }

class SpriteSlicerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysics2DComponents();
        RegisterRenderComponents();
        RegisterSlicingComponents();
        // The settings are shared by the whole process, so they are reset here and again in
        // TearDown; a change made by one test would otherwise reach the next.
        SpriteSlicer::GetSettings() = {};
    }
    void TearDown() override { SpriteSlicer::GetSettings() = {}; }

    // A slicable object whose collider holds the given paths.
    Slicable2D* Shape(const std::vector<Ring>& paths, Vec2 position = {}, float angle = 0,
                      Vec2 scale = {1, 1}) {
        Object* o = scene->CreateObject("Shape");
        o->GetTransform().SetPosition({position.x, position.y, 0});
        o->GetTransform().SetEulerAngles({0, 0, angle});
        o->GetTransform().SetLocalScale({scale.x, scale.y, 1});
        auto* collider = o->AddComponent<PolygonCollider2D>();
        collider->SetPathCount(static_cast<int>(paths.size()));
        for (size_t i = 0; i < paths.size(); ++i)
            collider->SetPath(static_cast<int>(i), paths[i]);
        // The cut test looks for this value on each piece, to show that body settings carry over
        // from the source.
        o->AddComponent<Rigidbody2D>()->SetGravityScale(0.25f);
        return o->AddComponent<Slicable2D>();
    }
    // Collider polygons are in the object's own space. They go through ToWorld before measuring,
    // so that a scaled object gives its area on screen.
    static double WorldArea(Object& o) {
        double sum = 0;
        for (const Polygon2D& p : SpriteSlicer::ColliderPolygons(o))
            sum += SpriteSlicer::ToWorld(p, o.GetTransform()).Area();
        return sum;
    }
    static double PiecesArea(const SliceResult& r) {
        double sum = 0;
        // Each handle is dereferenced without a check, so call this while the pieces still exist.
        for (const Handle<Object>& piece : r.pieces)
            sum += WorldArea(*piece.Get());
        return sum;
    }

    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Slicing");
};

struct CutCase {
    const char* name;
    // The first path is the outline in these cases; a second one is a hole in it.
    std::vector<Ring> shape;
    enum Kind { Straight, Strip, Polyline } kind;
    std::vector<Vec2> points; // the segment's two ends, or the polyline
    // Read for strips and polylines; a straight slice ignores it.
    float width;
    size_t pieces;      // 0: the object is not cut
    double removedArea; // area the cut takes away
};

// A 100 x 100 square, an L, a square with a hole and shapes that are hard to cut well.
const Ring kSquare = Rect(0, 0, 100, 100);
// The arms are 40 wide, so the area is 100 * 40 + 40 * 60 = 6400.
const Ring kEll = {{0, 0}, {100, 0}, {100, 40}, {40, 40}, {40, 100}, {0, 100}};
const Ring kHole = Reversed(Rect(40, 40, 60, 60));
// Two squares meeting at one corner, in one outline that touches itself.
const Ring kBowtie = {{0, 0}, {50, 0}, {50, 50}, {100, 50}, {100, 100}, {50, 100}, {50, 50}, {0, 50}};
// A square with a zero-area spike and a repeated point.
const Ring kSpiky = {{0, 0}, {100, 0}, {100, 50}, {180, 50}, {100, 50}, {100, 100}, {100, 100}, {0, 100}};

// At x = 99.98 a slice would leave a sliver of 0.02 * 100 = 2, and the square stays whole instead.
// The line y = 40 halves the lower square of the bowtie and frees the upper one, which makes three
// pieces. A strip of 10 removes 10 * 100 = 1000. One of 300 around x = 50 covers the whole square,
// and that counts as no cut.
const CutCase kCases[] = {
    {"square in halves", {kSquare}, CutCase::Straight, {{50, -10}, {50, 110}}, 0, 2, 0},
    {"square diagonally", {kSquare}, CutCase::Straight, {{-1, -1}, {101, 101}}, 0, 2, 0},
    {"square missed", {kSquare}, CutCase::Straight, {{150, -10}, {150, 110}}, 0, 0, 0},
    {"square, slice ending inside", {kSquare}, CutCase::Straight, {{50, -10}, {50, 60}}, 0, 0, 0},
    {"square, zero-length slice", {kSquare}, CutCase::Straight, {{50, 50}, {50, 50}}, 0, 0, 0},
    {"square, slice along an edge", {kSquare}, CutCase::Straight, {{0, -10}, {0, 110}}, 0, 0, 0},
    {"square, slice just inside an edge",
     {kSquare},
     CutCase::Straight,
     {{0.01f, -10}, {0.01f, 110}},
     0,
     0,
     0},
    {"square, sliver of area 2", {kSquare}, CutCase::Straight, {{99.98f, -10}, {99.98f, 110}}, 0, 0, 0},
    {"square, corner of area 0.5", {kSquare}, CutCase::Straight, {{99, 101}, {101, 99}}, 0, 0, 0},
    {"L through both arms", {kEll}, CutCase::Straight, {{-10, 20}, {110, 20}}, 0, 2, 0},
    {"L, one arm only", {kEll}, CutCase::Straight, {{20, 50}, {20, 110}}, 0, 0, 0},
    {"L cut off at the corner", {kEll}, CutCase::Straight, {{-10, 70}, {70, -10}}, 0, 2, 0},
    {"holed square through the hole", {kSquare, kHole}, CutCase::Straight, {{50, -10}, {50, 110}}, 0, 2, 0},
    {"holed square beside the hole", {kSquare, kHole}, CutCase::Straight, {{20, -10}, {20, 110}}, 0, 2, 0},
    {"holed square, slice ending in the hole",
     {kSquare, kHole},
     CutCase::Straight,
     {{50, -10}, {50, 50}},
     0,
     0,
     0},
    {"bowtie at its waist", {kBowtie}, CutCase::Straight, {{-10, 40}, {110, 40}}, 0, 3, 0},
    {"bowtie through the corner it touches at", {kBowtie}, CutCase::Straight, {{0, 100}, {100, 0}}, 0, 0, 0},
    {"spiky square", {kSpiky}, CutCase::Straight, {{50, -10}, {50, 110}}, 0, 2, 0},
    {"strip of 10", {kSquare}, CutCase::Strip, {{50, -10}, {50, 110}}, 10, 2, 1000},
    {"strip wider than the square", {kSquare}, CutCase::Strip, {{50, -10}, {50, 110}}, 300, 0, 0},
    {"strip of width 0 is a slice", {kSquare}, CutCase::Strip, {{50, -10}, {50, 110}}, 0, 2, 0},
    {"polyline in a V", {kSquare}, CutCase::Polyline, {{20, 110}, {50, 10}, {80, 110}}, 1, 2, 0},
    {"polyline of one point", {kSquare}, CutCase::Polyline, {{50, 50}}, 1, 0, 0},
    {"polyline of repeated points", {kSquare}, CutCase::Polyline, {{50, 50}, {50, 50}, {50, 50}}, 1, 0, 0},
};

TEST_F(SpriteSlicerTest, CutsOfEveryShapeKeepTheAreaAndNeverMakeAPiecePhysicsCannotTake) {
    for (const CutCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Slicable2D* slicable = Shape(c.shape);
        Object& object = slicable->GetObject();
        const double before = WorldArea(object);
        std::vector<SliceResult> results;
        if (c.kind == CutCase::Straight)
            results = SpriteSlicer::SliceAll({c.points[0], c.points[1]});
        else if (c.kind == CutCase::Strip)
            results = SpriteSlicer::CutAll(StripCut{{c.points[0], c.points[1]}, c.width});
        else
            results = SpriteSlicer::CutAll(PolylineCut{c.points, c.width});
        // An uncut object must keep its area and stay active. It is destroyed and the runner
        // stepped before the next case, whose stroke would otherwise cut it as well.
        if (c.pieces == 0) {
            EXPECT_TRUE(results.empty());
            EXPECT_TRUE(object.IsActiveSelf());
            EXPECT_NEAR(WorldArea(object), before, 1e-6);
            Object::Destroy(&object);
            runner.Step();
            continue;
        }
        // ASSERT stops the test here, because results[0] is read next.
        ASSERT_EQ(results.size(), 1u);
        const SliceResult& r = results[0];
        EXPECT_EQ(r.pieces.size(), c.pieces);
        EXPECT_FALSE(object.IsActiveSelf()) << "the cut object leaves at once";
        // A polyline band of width 1 takes its length from the square.
        const double tolerance = c.kind == CutCase::Polyline ? 250 : 0.05;
        // The V has two legs of about 94 inside the square, so a band of width 1 takes roughly 188
        // from it, which the tolerance of 250 covers. The other cuts must match to 0.05.
        EXPECT_NEAR(PiecesArea(r), before - c.removedArea, tolerance);
        for (const Handle<Object>& handle : r.pieces) {
            Object* piece = handle.Get();
            ASSERT_TRUE(piece);
            EXPECT_GE(WorldArea(*piece), SpriteSlicer::GetSettings().minPieceArea);
            // The collider must have found convex parts in the piece, since an outline without any
            // gives physics no shape to work with.
            EXPECT_FALSE(piece->GetComponent<PolygonCollider2D>()->ConvexPieces().empty());
            EXPECT_TRUE(piece->GetComponent<MeshRenderer>()->GetMesh());
            EXPECT_FLOAT_EQ(piece->GetComponent<Rigidbody2D>()->GravityScale(), 0.25f);
        }
        runner.Step(); // the pieces meet the physics world
        // Right after the cut the object was just inactive; the step is what removes it, and the
        // handle then gives null.
        EXPECT_FALSE(r.original.Get());
        for (const Handle<Object>& handle : r.pieces)
            Object::Destroy(handle.Get());
        runner.Step();
    }
}

TEST_F(SpriteSlicerTest, CallbacksSeeThePolygonsFirstAndMayDropOrRefuse) {
    Slicable2D* slicable = Shape({kSquare});
    Object& object = slicable->GetObject();
    // The owner is any component: registering twice keeps one callback.
    Component* owner = object.AddComponent<Rigidbody2D>();
    int calls = 0;
    // This callback would refuse the cut. The second registration with the same owner replaces it,
    // so one call is counted and the cut goes through.
    slicable->AddSliceCallback(*owner, [&](SliceResult&) { return ++calls, false; });
    slicable->AddSliceCallback(*owner, [&](SliceResult& r) {
        ++calls;
        EXPECT_EQ(r.polygons.size(), 2u);
        EXPECT_TRUE(r.pieces.empty()) << "no piece exists yet";
        // Keep the larger part only (the slice at x = 70 leaves 70 % and 30 %).
        std::erase_if(r.polygons, [&](const Polygon2D& p) { return p.Area() < 5000; });
        return true;
    });
    std::vector<SliceResult> results = SpriteSlicer::SliceAll({{70, -10}, {70, 110}});
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(results.size(), 1u);
    // The callback erased the polygon of area 3000, so just the one of 70 * 100 = 7000 becomes an
    // object.
    ASSERT_EQ(results[0].pieces.size(), 1u);
    Object* piece = results[0].pieces[0].Get();
    EXPECT_NEAR(WorldArea(*piece), 7000, 0.05);
    EXPECT_TRUE(piece->GetComponent<Slicable2D>());

    // The piece starts without callbacks; one that refuses keeps the shape whole.
    calls = 0;
    // A handle can still be asked after the object is gone, which the last check needs; the raw
    // pointer could not.
    const Handle<Object> cutAgain = piece;
    // The first square is inactive by now, so the single result comes from the piece, which spans
    // x = 0 to 70.
    EXPECT_EQ(SpriteSlicer::SliceAll({{30, -10}, {30, 110}}).size(), 1u);
    EXPECT_EQ(calls, 0);
    runner.Step();
    EXPECT_FALSE(cutAgain.Get());
}

TEST_F(SpriteSlicerTest, DroppingEveryPolygonOrRefusingLeavesTheObjectAsItWas) {
    // The first pass accepts the cut but empties the polygon list, the second refuses it. Both
    // must end with no result and a whole square.
    for (bool refuse : {false, true}) {
        SCOPED_TRACE(refuse);
        Slicable2D* slicable = Shape({kSquare});
        // The lambda holds refuse by reference. That works because the object is destroyed and the
        // runner stepped before this pass of the loop ends.
        slicable->AddSliceCallback(*slicable, [&](SliceResult& r) {
            if (!refuse) r.polygons.clear();
            return !refuse;
        });
        EXPECT_TRUE(SpriteSlicer::SliceAll({{50, -10}, {50, 110}}).empty());
        EXPECT_TRUE(slicable->GetObject().IsActiveSelf());
        EXPECT_NEAR(WorldArea(slicable->GetObject()), 10000, 1e-6);
        Object::Destroy(&slicable->GetObject());
        runner.Step();
    }
}

TEST_F(SpriteSlicerTest, TheCutObjectStaysWhenTheSettingIsOffAndOnlyTheDefaultLayerIsCut) {
    // With removal off, the source must still be active after the cut.
    SpriteSlicer::GetSettings().removeCutObject = false;
    Slicable2D* kept = Shape({kSquare});
    Slicable2D* elsewhere = Shape({kSquare});
    // Both squares lie in the same place, so the stroke crosses both and the layer alone decides
    // which is cut.
    elsewhere->GetObject().SetLayer(Layers::UI);
    std::vector<SliceResult> results = SpriteSlicer::SliceAll({{50, -10}, {50, 110}});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].original.Get(), &kept->GetObject());
    EXPECT_TRUE(kept->GetObject().IsActiveSelf());
    // A mask with just the UI layer turns the choice round: the second square is cut, and the
    // first, still in the scene, is left out.
    EXPECT_EQ(SpriteSlicer::SliceAll({{20, -10}, {20, 110}}, Layers::Mask(Layers::UI)).size(), 1u);
}

TEST_F(SpriteSlicerTest, TurnedAndScaledObjectsAreCutWhereTheStrokeCrossesThemOnScreen) {
    // A 100 x 100 square scaled by (2, 0.5), turned 90 degrees, centred at (300, 0) on screen.
    Slicable2D* slicable = Shape({Rect(-50, -50, 50, 50)}, {300, 0}, 90, {2, 0.5f});
    Object& object = slicable->GetObject();
    // Scaling gives sides of 200 and 50, so the area is still 10000.
    EXPECT_NEAR(WorldArea(object), 10000, 0.01);
    // On screen it spans x 275..325 and y -100..100: a horizontal stroke at y = 50 cuts a quarter.
    std::vector<SliceResult> results = SpriteSlicer::SliceAll({{200, 50}, {400, 50}});
    ASSERT_EQ(results.size(), 1u);
    std::vector<double> areas;
    for (const Handle<Object>& piece : results[0].pieces)
        areas.push_back(WorldArea(*piece.Get()));
    // The order of the pieces is not relied on, so the areas are sorted first. Above y = 50 lies
    // 50 * 50 = 2500, which leaves 7500 below.
    std::sort(areas.begin(), areas.end());
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_NEAR(areas[0], 2500, 0.05);
    EXPECT_NEAR(areas[1], 7500, 0.05);
    // The result measures its own polygons in world space, and these must agree with the areas of
    // the objects.
    EXPECT_NEAR(results[0].WorldArea(0) + results[0].WorldArea(1), 10000, 0.05);
    Object* piece = results[0].pieces[0].Get();
    // A piece takes the place of its source: the same parent and the same origin at x = 300, with
    // the cut showing in its outline and not in its position.
    EXPECT_EQ(piece->Parent(), object.Parent());
    EXPECT_NEAR(piece->GetTransform().Position().x, 300, 1e-4);
}

TEST_F(SpriteSlicerTest, PieceMeshesTakeTheirUvsFromTheSourceSpriteRectangle) {
    Slicable2D* slicable = Shape({Rect(-50, -50, 50, 50)});
    Slicable2D::Look look;
    // localMin and localSize give the part of local space that the sprite covers; uvRect gives the
    // texture corners it maps to, lowest first and highest last.
    look.localMin = {-50, -50};
    look.localSize = {100, 100};
    look.uvRect = {0.5f, 0, 1, 0.5f}; // the lower-right quarter of an atlas
    look.color = Color(1, 0, 0, 1);
    slicable->SetLook(look);
    std::vector<SliceResult> results = SpriteSlicer::SliceAll({{0, -60}, {0, 60}});
    ASSERT_EQ(results.size(), 1u);
    for (const Handle<Object>& handle : results[0].pieces) {
        const Mesh& mesh = *handle.Get()->GetComponent<MeshRenderer>()->GetMesh();
        ASSERT_EQ(mesh.Positions().size(), mesh.Uvs().size());
        ASSERT_FALSE(mesh.Indices().empty());
        for (size_t i = 0; i < mesh.Positions().size(); ++i) {
            const Vec3 p = mesh.Positions()[i];
            // 100 local units span half the texture, hence the division by 200. A vertex on the
            // cut at x = 0 gets u = 0.5 + 50 / 200 = 0.75.
            EXPECT_NEAR(mesh.Uvs()[i].x, 0.5f + (p.x + 50) / 200, 1e-4);
            EXPECT_NEAR(mesh.Uvs()[i].y, (p.y + 50) / 200, 1e-4);
            // The look is pure red, so a green part of zero shows that its colour reached the
            // vertices.
            EXPECT_EQ(mesh.Colors()[i].g, 0);
        }
        // A piece cut again keeps mapping into the same rectangle.
        EXPECT_EQ(handle.Get()->GetComponent<Slicable2D>()->GetLook().uvRect.x, 0.5f);
    }
}

TEST_F(SpriteSlicerTest, ColliderPolygonsComeOutlineFirstWithHolesAndTriangulateToTheirArea) {
    // The small square is the first path, yet it is expected second in the result, and the hole
    // must be attached to the outline around it and not become a polygon.
    Slicable2D* slicable = Shape({Rect(200, 0, 210, 10), kSquare, kHole});
    std::vector<Polygon2D> polygons = SpriteSlicer::ColliderPolygons(slicable->GetObject());
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].holes.size(), 1u);
    EXPECT_NEAR(polygons[0].Area(), 10000 - 400, 1e-6);
    EXPECT_NEAR(polygons[1].Area(), 100, 1e-6);

    std::vector<Vec2> points;
    std::vector<uint32_t> triangles;
    ASSERT_TRUE(TriangulatePolygon(polygons[0], points, triangles));
    double sum = 0;
    // Each group of three indices is one triangle. A positive signed area means counter-clockwise
    // order, and the sum must be 10000 - 400, so the hole is left open and nothing overlaps
    // unnoticed.
    for (size_t t = 0; t < triangles.size(); t += 3) {
        const double a =
            SignedArea({points[triangles[t]], points[triangles[t + 1]], points[triangles[t + 2]]});
        EXPECT_GT(a, 0) << "counter-clockwise";
        sum += a;
    }
    EXPECT_NEAR(sum, 9600, 0.01);

    std::vector<std::vector<Vec2>> convex;
    EXPECT_TRUE(DecomposeConvex(polygons[0], convex));
    // No convex part may have more than eight corners, so larger ones have to be split further.
    for (const auto& piece : convex)
        EXPECT_LE(piece.size(), 8u);
    // Three points on one line enclose no area, so both functions must report failure instead of
    // returning empty success.
    Polygon2D flat{{{0, 0}, {10, 0}, {20, 0}}, {}};
    EXPECT_FALSE(DecomposeConvex(flat, convex));
    EXPECT_FALSE(TriangulatePolygon(flat, points, triangles));
    EXPECT_EQ(flat.Area(), 0);
}

} // namespace
