// The picture reader: path data into cubic segments, styles, sizes, and refusals.
#include "geometry/SvgParser.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

// The default height of 50 matters to tests that leave flipping on, because their expected y
// values are 50 minus the y in the path.
std::string Svg(const std::string& paths, const std::string& size = R"(width="100" height="50")") {
    return "<svg " + size + ">" + paths + "</svg>";
}

void ExpectPoint(const Vec3& p, float x, float y) {
    EXPECT_FLOAT_EQ(p.x, x);
    EXPECT_FLOAT_EQ(p.y, y);
}

// The pairs after the first one in M are read as line targets, so this path holds two lines. Z
// adds no third segment back to the start.
TEST(SvgParserTest, MovesWithImplicitLinesAndAClosingZMakeOneSubPath) {
    SvgParser parser(Svg(R"(<path d="M 0,0 10,0 10,10 Z" style="fill:#ff0000"/>)"));
    ASSERT_TRUE(parser.IsOk()) << parser.Error();
    std::vector<SvgPath> paths = parser.ParseAllPaths();
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0].curves.size(), 1u) << "the empty sub-path after Z is dropped";
    const auto& curves = paths[0].curves[0];
    ASSERT_EQ(curves.size(), 2u);
    // Flipped: y becomes the height (50) minus y.
    ExpectPoint(curves[0].a, 0, 50);
    // A straight line is stored as a cubic whose control points coincide with its ends: c1 equals
    // a and c2 equals d.
    ExpectPoint(curves[0].c1, 0, 50);
    ExpectPoint(curves[0].c2, 10, 50);
    ExpectPoint(curves[0].d, 10, 50);
    ExpectPoint(curves[1].d, 10, 40);
    // The box is taken after the flip: path y from 0 to 10 becomes 50 down to 40, so b is 40 and t
    // is 50.
    EXPECT_EQ(parser.ContentBB().l, 0);
    EXPECT_EQ(parser.ContentBB().r, 10);
    EXPECT_EQ(parser.ContentBB().b, 40);
    EXPECT_EQ(parser.ContentBB().t, 50);
}

TEST(SvgParserTest, RelativeCurvesCountFromTheSegmentStartAndZeroLinesAddNothing) {
    // All three pairs of c are offsets from (10, 10), not from each other: 0,5 gives (10, 15), 5,5
    // gives (15, 15) and 5,0 gives (15, 10). Both lines that follow end at (15, 10), where the pen
    // already is.
    SvgParser parser(Svg(R"(<path d="m 10,10 c 0,5 5,5 5,0 l 0,0 L 15,10" style="fill:none"/>)"));
    // Set before parsing, since the flip is applied to the points as they are produced; the
    // expected values are then the path's own coordinates.
    parser._flipY = false;
    std::vector<SvgPath> paths = parser.ParseAllPaths();
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0].curves.size(), 1u);
    ASSERT_EQ(paths[0].curves[0].size(), 1u) << "the zero-length lines add nothing";
    const BezierCurveData& c = paths[0].curves[0][0];
    ExpectPoint(c.a, 10, 10);
    ExpectPoint(c.c1, 10, 15);
    ExpectPoint(c.c2, 15, 15);
    ExpectPoint(c.d, 15, 10);
}

TEST(SvgParserTest, NegativeAndSingleDigitCoordinatesAreNumbers) {
    SvgParser parser(Svg(R"(<path d="M -5,-2.5 L 5 Z" style=""/>)"));
    parser._flipY = false;
    std::vector<SvgPath> paths = parser.ParseAllPaths();
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0].curves.size(), 1u);
    ExpectPoint(paths[0].curves[0][0].a, -5, -2.5f);
    ExpectPoint(paths[0].curves[0][0].d, 5, 0); // a single number is (x, 0)
}

TEST(SvgParserTest, StylesColoursAndSizes) {
    struct Case {
        const char* value;
        Color expected;
    };
    // The second case has an extra leading # that is skipped, and its last byte, hex 80, is 128 of
    // 255. A three-digit or named colour falls back to white, while none gives zero alpha.
    for (const Case& c :
         {Case{"#ff0000", {1, 0, 0, 1}}, Case{"##00ff80", {0, 1, 128 / 255.f, 1}}, Case{"none", {0, 0, 0, 0}},
          Case{"#fff", Color::White()}, Case{"red", Color::White()}}) {
        SCOPED_TRACE(c.value);
        Color got = SvgParser::ParseColor(c.value);
        EXPECT_FLOAT_EQ(got.r, c.expected.r);
        EXPECT_FLOAT_EQ(got.g, c.expected.g);
        EXPECT_FLOAT_EQ(got.b, c.expected.b);
        EXPECT_FLOAT_EQ(got.a, c.expected.a);
    }
    // The width attribute disagrees with the viewBox on purpose: the size must come from the
    // viewBox, 320 by 568, and not from width="10".
    SvgParser parser(Svg(R"(<path d="M 0,0" style="stroke:#0000ff;stroke-width:2.5px"/><path d="M 1,1"/>)",
                         R"(width="10" viewBox="0 0 320 568")"));
    EXPECT_EQ(parser.Width(), 320);
    EXPECT_EQ(parser.Height(), 568);
    std::vector<SvgPath> paths = parser.ParseAllPaths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].style.color.a, 0) << "no fill: transparent";
    EXPECT_EQ(paths[0].style.strokeColor.b, 1);
    EXPECT_EQ(paths[0].style.strokeWidth, 2.5f);
    EXPECT_EQ(paths[1].style.strokeWidth, 0) << "no style at all: nothing painted";
    // Text without a leading number reads as 0, and a missing element gives the caller's default,
    // here 7.
    EXPECT_EQ(SvgParser::ParseFloatValue("px"), 0);
    EXPECT_EQ(SvgParser::GetFloatAttribute(nullptr, "width", 7), 7);
}

TEST(SvgParserTest, MalformedPicturesAreRefusedWithAClearError) {
    // This is below the largest float, about 3.4e38, so the number itself can be read and the
    // refusal has to come from how far out the point lies.
    const std::string far = "99999999999999999999999999999999999999"; // 1e38, still a float
    const std::string texts[] = {
        "<svg><path d=\"M 0,0\"></svg>", "<picture/>", "not xml at all",
        // Points out where the fill's polygon tools cannot follow.
        "<svg><path style=\"fill:#00ff00\" d=\"M " + far + ",0 L 0,0 L 0,1 Z\"/></svg>",
        "<svg height=\"" + far + "\"><path d=\"M 0,0 L 1,1\"/></svg>", // flipped far out
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        SvgParser parser(text);
        // The paths are asked for before IsOk is checked, so an error found while reading path
        // data counts as well as one found in the constructor.
        EXPECT_TRUE(parser.ParseAllPaths().empty());
        EXPECT_FALSE(parser.IsOk());
        EXPECT_NE(parser.Error().find("picture"), std::string::npos) << parser.Error();
    }
}

} // namespace
