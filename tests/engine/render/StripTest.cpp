/*
 * Gives short point lists to BuildStrip and checks the ribbon that comes back: two vertices for
 * each distinct point, two triangles for each segment, and width, colour and u that follow the
 * length.
 */
#include "engine/render/detail/Strip.h"

#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

using namespace rb;

TEST(StripTest, SkipsRepeatedPointsAndWindsEveryTriangleTheSameWay) {
    const std::vector<Vec3> points = {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 20, 0}};
    detail::StripGeometry g;
    detail::BuildStrip(points, {2, 2, Color::White(), Color::White(), detail::StripUv::Tile}, g);
    ASSERT_EQ(g.positions.size(), 8u); // four distinct points, two vertices each
    // Four distinct points make three segments, each with two triangles of three indices: 3 x 2 x
    // 3 = 18.
    ASSERT_EQ(g.indices.size(), 18u);
    for (size_t t = 0; t < g.indices.size(); t += 3) {
        const Vec2 a = g.positions[g.indices[t]].XY(), b = g.positions[g.indices[t + 1]].XY();
        const Vec2 c = g.positions[g.indices[t + 2]].XY();
        EXPECT_LT(Vec2::Cross(b - a, c - a), 0) << "triangle " << t / 3; // clockwise in a y-up view
    }
    // Tile mode: u is the distance along the line.
    EXPECT_FLOAT_EQ(g.uvs[2].x, 10);
    EXPECT_FLOAT_EQ(g.uvs[4].x, 20);
}

TEST(StripTest, TooFewPointsGiveNoGeometryAndWidthBlendsAlongTheLength) {
    detail::StripGeometry g;
    // Two equal points count as one, which has no direction to build a segment from.
    detail::BuildStrip({{1, 1, 0}, {1, 1, 0}}, {}, g);
    EXPECT_TRUE(g.positions.empty());
    detail::BuildStrip({{0, 0, 0}, {10, 0, 0}}, {4, 0, Color::White(), Color::Clear()}, g);
    ASSERT_EQ(g.positions.size(), 4u);
    // Each pair of vertices lies across the line, so their distance is the width there: 4 at the
    // start, narrowing to 0 at the end.
    EXPECT_FLOAT_EQ(g.positions[0].y - g.positions[1].y, 4);
    EXPECT_FLOAT_EQ(g.positions[2].y - g.positions[3].y, 0);
    EXPECT_EQ(g.colors[3], Color::Clear());
}
