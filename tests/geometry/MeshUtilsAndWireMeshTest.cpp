// The spare mesh builders: clockwise triangles and quads, and the tube around a polyline.
#include "engine/render/Mesh.h"

#include "geometry/MeshUtils.h"
#include "geometry/WireMesh.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

// The second update passes the same corners counter-clockwise, so they must be turned round to
// give the same positions.
TEST(MeshUtilsTest, BothWindingsGiveTheSameClockwiseFace) {
    auto mesh = MeshUtils::CreateMeshForTriangle();
    EXPECT_EQ(mesh->Indices(), (std::vector<uint32_t>{0, 1, 2}));
    MeshUtils::UpdateMeshForTriangle(*mesh, {0, 0}, {0, 1}, {1, 0}, Color::White()); // clockwise
    const std::vector<Vec3> clockwise = mesh->Positions();
    MeshUtils::UpdateMeshForTriangle(*mesh, {1, 0}, {0, 1}, {0, 0}, {1, 0}, {0, 1}, {0, 0}, Color::White());
    EXPECT_EQ(mesh->Positions(), clockwise) << "stored reversed";
    // The texture coordinates turn with their corners; left in the order given, the first would be
    // (1, 0).
    EXPECT_EQ(mesh->Uvs()[0], Vec2(0, 0));

    auto quad = MeshUtils::CreateMeshForRectangle();
    MeshUtils::UpdateMeshForRectangle(*quad, {0, 0}, {1, 0}, {1, 1}, {0, 1}, 2, {1, 0, 0, 1});
    // The last corner given, (0, 1), is stored first, with the depth 2 as its z.
    EXPECT_EQ(quad->Positions()[0], Vec3(0, 1, 2)) << "counter-clockwise corners come reversed";
    EXPECT_EQ(quad->Colors()[3].r, 1);
}

TEST(WireMeshTest, ATubeOfThreePointsHasTwentyFourCornersAndFortyEightIndices) {
    // Three points with four corners each make 12, and the ring set is stored twice: 24. Two
    // segments of four sides, six indices a side, make 48.
    WireMesh wire(3, 2);
    const std::vector<Vec3> points{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
    auto mesh = wire.CreateNeonWireMesh(points, nullptr);
    EXPECT_EQ(mesh->Positions().size(), 24u);
    EXPECT_EQ(mesh->Indices().size(), 48u);
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(wire.Vertices()[i], wire.Vertices()[12 + i]) << "the second half repeats the first";
        // Corners come in fours, so i / 4 is the point they surround: corners 4 to 7 belong to
        // (10, 0, 0).
        const Vec3 off = wire.Vertices()[i] - points[i / 4];
        EXPECT_NEAR(off.Length(), 2, 1e-4f);
        EXPECT_NEAR(off.x, 0, 1e-4f) << "corners lie around the segment";
    }
    WireMesh still(2, 1);
    still.CreateNeonWireMesh({{5, 5, 5}, {5, 5, 5}}, nullptr); // no direction: no NaN
    // With no direction to build a ring around, the corners all fall one radius along z from the
    // point. A NaN would fail here, as it equals nothing.
    for (const Vec3& v : still.Vertices())
        EXPECT_EQ(v, Vec3(5, 5, 6));
}

} // namespace
