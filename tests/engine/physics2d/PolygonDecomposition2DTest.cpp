/*
 * Feeds polygon outlines to DecomposePolygonPaths and checks that the pieces are convex, small
 * enough and cover the expected area. CheckPieces tests the shape of the pieces and adds up their
 * areas, so a lost or doubly covered region shows as a wrong total. One test uses proper outlines,
 * the other broken ones that should shrink to their sound part or to nothing.
 */
#include "engine/physics2d/PolygonDecomposition2D.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace rb;

namespace {

using Path = std::vector<Vec2>;

// Half the sum of cross products of neighbouring points, the last one paired with the first. The
// sign gives the direction: positive for counter-clockwise, negative for clockwise.
double Area(const Path& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i)
        a += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
    return a / 2;
}

// Every piece convex, counter-clockwise, 3..8 points; returns the total area.
double CheckPieces(const std::vector<Path>& pieces) {
    double total = 0;
    for (const Path& piece : pieces) {
        EXPECT_GE(piece.size(), 3u);
        EXPECT_LE(piece.size(), 8u);
        for (size_t i = 0; i < piece.size(); ++i) {
            Vec2 a = piece[i], b = piece[(i + 1) % piece.size()], c = piece[(i + 2) % piece.size()];
            // Strictly greater than zero, so a point on a straight line fails as well as a right
            // turn.
            EXPECT_GT(Vec2::Cross(b - a, c - b), 0) << "reflex or flat vertex";
        }
        total += Area(piece);
    }
    return total;
}

// Points alternate between the two radii, starting outside: five tips make ten points, 36 degrees
// apart.
Path Star(int points, float outer, float inner) {
    Path p;
    for (int i = 0; i < 2 * points; ++i) {
        float angle = static_cast<float>(i) * 3.14159265f / static_cast<float>(points);
        float r = i % 2 ? inner : outer;
        p.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return p;
}

TEST(PolygonDecomposition2DTest, ConcavePathsBecomeConvexPiecesOfTheSameArea) {
    struct Case {
        std::string name;
        std::vector<Path> paths;
        double area;
    };
    const Path square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // A 100 x 20 bar plus a 20 x 80 upright gives 2000 + 1600 = 3600.
    const Path lShape{{0, 0}, {100, 0}, {100, 20}, {20, 20}, {20, 100}, {0, 100}};
    Path clockwiseL(lShape.rbegin(), lShape.rend());
    Path circle;
    // Forty steps of 0.15708 make one full turn, so the last point stops one step short of the
    // first.
    for (int i = 0; i < 40; ++i)
        circle.push_back({50 * std::cos(i * 0.15708f), 50 * std::sin(i * 0.15708f)});
    // The hole runs clockwise, against its square, and takes away 40 x 40. The overlapping squares
    // share 50 x 50, which counts once: 20000 - 2500 = 17500.
    const Case cases[] = {
        {"square", {square}, 10000},
        {"L", {lShape}, 3600},
        {"clockwise L", {clockwiseL}, 3600},
        {"star", {Star(5, 100, 40)}, std::abs(Area(Star(5, 100, 40)))},
        {"40-gon", {circle}, std::abs(Area(circle))},
        {"square with a hole", {square, {{30, 30}, {30, 70}, {70, 70}, {70, 30}}}, 10000 - 1600},
        {"two overlapping squares", {square, {{50, 50}, {150, 50}, {150, 150}, {50, 150}}}, 17500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Path> pieces = DecomposePolygonPaths(c.paths);
        EXPECT_NEAR(CheckPieces(pieces), c.area, c.area * 1e-4);
    }
    EXPECT_EQ(DecomposePolygonPaths({square}).size(), 1u);
    EXPECT_LE(DecomposePolygonPaths({lShape}).size(), 2u); // Hertel-Mehlhorn merged the triangles
}

TEST(PolygonDecomposition2DTest, DegeneratePathsGiveCleanPiecesOrNone) {
    struct Case {
        std::string name;
        std::vector<Path> paths;
        double area;
    };
    const float nan = std::nanf("");
    // Bad points are dropped and the rest is kept, which is why the cases with a NaN or one far
    // point still give the 10 x 10 square. The bow tie crosses itself at (5, 5) and covers two
    // triangles of 25, though its signed area as one path is 0.
    const Case cases[] = {
        {"empty", {{}}, 0},
        {"one point", {{{5, 5}}}, 0},
        {"two points", {{{0, 0}, {10, 0}}}, 0},
        {"collinear", {{{0, 0}, {10, 0}, {20, 0}, {30, 0}}}, 0},
        {"duplicates and a closing point",
         {{{0, 0}, {0, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}, {0, 0}}},
         100},
        {"zero-area spike", {{{0, 0}, {10, 0}, {30, 0}, {10, 0}, {10, 10}, {0, 10}}}, 100},
        {"sliver", {{{0, 0}, {100, 0}, {100, 0.0001f}}}, 0},
        {"bow tie", {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}}, 50},
        {"not a number", {{{0, 0}, {nan, 1}, {10, 0}, {10, 10}, {0, 10}}}, 100},
        {"a point far outside any scene", {{{0, 0}, {1.7e38f, -1.7e38f}, {10, 0}, {10, 10}, {0, 10}}}, 100},
        {"every point far out", {{{-4e16f, -4e16f}, {4e16f, -4e16f}, {4e16f, 4e16f}}}, 0},
        {"1-point paths beside a real one", {{{1, 1}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{3, 3}}}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Path> pieces = DecomposePolygonPaths(c.paths);
        // The tolerance is absolute here, since a relative one would be zero for the empty
        // results.
        EXPECT_NEAR(CheckPieces(pieces), c.area, 0.01);
    }
}

} // namespace
