/*
 * Checks three ways of getting from triangles to outlines or back, on small meshes whose answers
 * can be counted by hand. Border tests feed a mesh to the collider builder and read the resulting
 * paths: an edge that two triangles cross in opposite directions is inner and vanishes, while the
 * others join into loops. The triangulator goes from an outline to clockwise triangles, and the
 * centre line finder reduces a strip to the line along its middle.
 */
#include "engine/render/Mesh.h"
#include "geometry/MeshCenterLine.h"
#include "geometry/MeshToPolygon2DCollider.h"
#include "geometry/TriangulatorQVL.h"
#include "tests/geometry/GeometryFixture.h"

using namespace rb;
using namespace rb::test;

namespace {

class MeshBordersTest : public GeometryTest {
protected:
    // Each call makes a new object, so paths from an earlier mesh cannot mix with the new ones.
    std::vector<std::vector<Vec2>> Border(const std::vector<Vec3>& verts,
                                          const std::vector<uint32_t>& triangles) {
        Mesh mesh;
        mesh.SetPositions(verts);
        mesh.SetIndices(triangles);
        Object* o = scene->CreateObject("Line");
        MeshToPolygon2DCollider::AddOrUpdatePolygonCollider(*o, mesh, {});
        auto* collider = o->GetComponent<PolygonCollider2D>();
        std::vector<std::vector<Vec2>> paths;
        for (int i = 0; i < collider->PathCount(); ++i)
            paths.push_back(collider->GetPath(i));
        return paths;
    }
};

TEST_F(MeshBordersTest, BorderLoopsBecomeColliderPaths) {
    const std::vector<Vec3> quad{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    EXPECT_EQ(Border(quad, {0, 1, 2}), (std::vector<std::vector<Vec2>>{{{0, 0}, {0, 1}, {1, 1}}}));
    // The triangles run 2 to 0 and 0 to 2 along the diagonal, so it cancels; of six edges four
    // remain.
    auto paths = Border(quad, {0, 1, 2, 0, 2, 3});
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].size(), 4u) << "the diagonal is shared and gone";

    // A duplicate of vertex 2 at the same place still shares the diagonal.
    const std::vector<Vec3> split{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {1, 1, 1e-6f}};
    // Vertex 4 lies 1e-6 from vertex 2 in z, so edges must be matched by position with some
    // tolerance, not by index.
    EXPECT_EQ(Border(split, {0, 1, 2, 0, 4, 3}).at(0).size(), 4u);

    // Inconsistent winding: the shared edge runs the same way twice and stays.
    paths = Border(quad, {0, 1, 2, 0, 3, 2});
    // Both triangles run 2 to 0, so nothing cancels and all six edges stay. Only the total is
    // checked, since the edges may be split into loops in more than one way.
    size_t points = 0;
    for (const auto& p : paths)
        points += p.size();
    EXPECT_EQ(points, 6u);
}

TEST_F(MeshBordersTest, ALongStripIsOneLoopThroughEveryCornerInTurn) {
    // The layout a baked line has: top and bottom corner per point, two triangles per segment.
    std::vector<Vec3> verts;
    std::vector<uint32_t> triangles;
    for (uint32_t i = 0; i < 200; ++i) {
        verts.insert(verts.end(), {{static_cast<float>(i), 1, 0}, {static_cast<float>(i), 0, 0}});
        if (i == 0) continue;
        // Point i owns vertices 2i on top and 2i + 1 below. For i = 1 the segment uses 0, 1, 2 and
        // 3; the first point has no segment behind it.
        const uint32_t top0 = 2 * (i - 1), bottom0 = top0 + 1, top1 = top0 + 2, bottom1 = top0 + 3;
        triangles.insert(triangles.end(), {bottom0, top0, top1, bottom0, top1, bottom1});
    }
    const auto paths = Border(verts, triangles);
    ASSERT_EQ(paths.size(), 1u);
    // 199 top edges, 199 bottom edges and the two ends make 400 edges, and so 400 corners.
    ASSERT_EQ(paths[0].size(), 400u);
    for (size_t i = 0; i < paths[0].size(); ++i) {
        // The modulo also checks the edge that closes the loop. Correct neighbours differ by 1
        // along one axis; a repeated corner would give 0 and a diagonal 2.
        const Vec2 a = paths[0][i], b = paths[0][(i + 1) % paths[0].size()];
        EXPECT_EQ(std::abs(a.x - b.x) + std::abs(a.y - b.y), 1) << "neighbouring corners, at " << i;
    }
}

TEST_F(MeshBordersTest, ARingGivesAnOuterPathAndAHoleAndAnExistingColliderIsReused) {
    // A square ring: outer 0..3, inner 4..7, eight triangles wound the same way.
    const std::vector<Vec3> verts{{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0},
                                  {1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}};
    std::vector<uint32_t> triangles;
    for (uint32_t k = 0; k < 4; ++k) {
        // The modulo closes the ring: for k = 3 the quad joins outer corners 3 and 0 to inner
        // corners 7 and 4. The spokes and diagonals are shared and cancel, which leaves two
        // separate loops of four edges.
        const uint32_t o0 = k, o1 = (k + 1) % 4, i0 = 4 + k, i1 = 4 + (k + 1) % 4;
        triangles.insert(triangles.end(), {o0, o1, i1, o0, i1, i0});
    }
    Mesh mesh;
    mesh.SetPositions(verts);
    mesh.SetIndices(triangles);
    Object* o = scene->CreateObject("Ring");
    auto* existing = o->AddComponent<PolygonCollider2D>();
    MeshToPolygon2DCollider::AddOrUpdatePolygonCollider(*o, mesh, {5, 5, 0});
    // The collider added beforehand takes the paths; no second one may appear beside it.
    EXPECT_EQ(o->GetComponents<PolygonCollider2D>().size(), 1u);
    ASSERT_EQ(existing->PathCount(), 2);
    EXPECT_EQ(existing->GetPath(0).size(), 4u);
    EXPECT_EQ(existing->GetPath(1).size(), 4u);
}

TEST(TriangulatorQVLTest, EarClippingInEitherWindingAndStoppingOnACrossing) {
    const std::vector<Vec2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        std::vector<Vec2> points = square;
        if (reversed) std::reverse(points.begin(), points.end());
        const std::vector<int> triangles = TriangulatorQVL(points).Triangulate();
        // Four corners give two triangles, six indices, whichever way the outline runs.
        ASSERT_EQ(triangles.size(), 6u);
        for (size_t t = 0; t < 6; t += 3) {
            const Vec2 a = points[triangles[t]], b = points[triangles[t + 1]], c = points[triangles[t + 2]];
            // A negative cross product means clockwise with y up. The square is listed
            // counter-clockwise, so the result does not simply follow the input's winding.
            EXPECT_LT((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0) << "clockwise";
        }
    }
    EXPECT_TRUE(TriangulatorQVL({{0, 0}, {1, 1}}).Triangulate().empty());
    // A figure eight cannot be clipped: the attempts run out and what was found comes back.
    const std::vector<int> crossed =
        TriangulatorQVL({{0, 0}, {2, 2}, {2, 0}, {0, 2}, {-1, 3}, {-1, -1}}).Triangulate();
    // Six points clipped in full would give four triangles, 12 indices. Fewer must come back, but
    // still as whole triangles.
    EXPECT_LT(crossed.size(), 12u);
    EXPECT_EQ(crossed.size() % 3, 0u);
    // The point lies on the edge between the first two corners: the border counts as inside.
    EXPECT_TRUE(TriangulatorQVL::InsideTriangle({0, 0}, {1, 0}, {0, 1}, {0.5f, 0}));
}

TEST(MeshCenterLineTest, ALongStripHasOneCentreLineAlongItsMiddle) {
    // A strip 10 long and 1 wide made of 80 triangles: the points near its ends lie close to the
    // end edges, below the mean distance, and the rest run down the middle.
    Mesh mesh;
    std::vector<Vec3> verts;
    std::vector<uint32_t> triangles;
    for (uint32_t i = 0; i <= 40; ++i) {
        verts.push_back({0.25f * static_cast<float>(i), 0, 0});
        verts.push_back({0.25f * static_cast<float>(i), 1, 0});
        if (i == 0) continue;
        // Column i holds vertices 2i at y 0 and 2i + 1 at y 1; 40 columns of 0.25 make the length
        // of 10.
        const uint32_t a = 2 * (i - 1), b = a + 1, c = a + 2, d = a + 3;
        triangles.insert(triangles.end(), {a, b, d, a, d, c});
    }
    mesh.SetPositions(verts);
    mesh.SetIndices(triangles);
    const std::vector<MeshCenterLine::Line> lines = MeshCenterLine().FindCenterLines(mesh);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_GE(lines[0].size(), 2u);
    for (const CenterLinePoint& p : lines[0])
        EXPECT_NEAR(p.pos.y, 0.5f, 1e-4);
    // The line may be shorter than 10, as points near the ends are left out, but it must span more
    // than half the strip.
    EXPECT_GT(std::abs(lines[0].back().pos.x - lines[0].front().pos.x), 5) << "along the strip";
    // 28 is 5 * 5 + 3 in either order, so both directions of an edge share a hash. 70000 squared
    // is 4900000000, too large for 32 bits.
    EXPECT_EQ(MeshEdge::GetHash(3, 5), 28);
    EXPECT_EQ(MeshEdge::GetHash(5, 3), 28);
    EXPECT_EQ(MeshEdge::GetHash(0, 70000), 4900000000LL) << "no overflow past 46340";
}

} // namespace
