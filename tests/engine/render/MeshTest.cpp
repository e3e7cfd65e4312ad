#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

// A unit quad in the xy plane, triangles clockwise as seen from a camera looking along +z.
Mesh Quad() {
    Mesh m;
    m.SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    m.SetUvs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m.SetIndices({0, 1, 2, 0, 2, 3});
    return m;
}

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(MeshTest, NormalsPointOutOfClockwiseFacesTowardsTheCamera) {
    Mesh quad = Quad();
    quad.RecalculateNormals();
    ASSERT_EQ(quad.Normals().size(), 4u);
    for (const Vec3& n : quad.Normals())
        ExpectNear(n, {0, 0, -1});

    // A fold along x = 0: the shared edge gets the area-weighted mean of both faces.
    Mesh fold;
    fold.SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {-1, 0, -1}});
    fold.SetIndices({0, 1, 2, 0, 3, 1});
    fold.RecalculateNormals();
    ExpectNear(fold.Normals()[2], {0, 0, -1});
    ExpectNear(fold.Normals()[3], Vec3{-1, 0, 1}.Normalized() * -1.0f);
    EXPECT_NEAR(fold.Normals()[0].Length(), 1, 1e-5f);

    // Degenerate and out-of-range triangles give the default normal, never NaN.
    Mesh broken;
    broken.SetPositions({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    broken.SetIndices({0, 1, 2, 0, 1, 7});
    broken.RecalculateNormals();
    ExpectNear(broken.Normals()[1], {0, 0, -1});
}

TEST(MeshTest, TangentsFollowIncreasingUAndStreamsCountTheirOwnChanges) {
    Mesh quad = Quad();
    const uint64_t uvs = quad.Version(MeshStream::Uvs);
    quad.RecalculateTangents(); // computes the normals on the way
    EXPECT_EQ(quad.Normals().size(), 4u);
    for (const Vec4& t : quad.Tangents()) {
        ExpectNear({t.x, t.y, t.z}, {1, 0, 0});
        EXPECT_EQ(std::abs(t.w), 1.0f);
    }
    // Mirrored uvs flip the handedness.
    const float w = quad.Tangents()[0].w;
    quad.EditUvs() = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    quad.RecalculateTangents();
    ExpectNear({quad.Tangents()[0].x, quad.Tangents()[0].y, quad.Tangents()[0].z}, {-1, 0, 0});
    EXPECT_EQ(quad.Tangents()[0].w, -w);

    EXPECT_GT(quad.Version(MeshStream::Uvs), uvs);
    const uint64_t positions = quad.Version(MeshStream::Positions);
    quad.EditUvs();
    EXPECT_EQ(quad.Version(MeshStream::Positions), positions); // moving uvs re-uploads only uvs
}

} // namespace
