/*
 * Builds prefab JSON from SVG text by joining strings. SvgParser delivers cubic segments with y
 * already pointing up; Build samples them into outlines, centred on the content bounds and scaled.
 * Fills pass those outlines through convex decomposition to become a triangle mesh, while strokes
 * use them directly as line positions. The bounds are read only after ParseAllPaths, which fills
 * them in.
 */
#include "geometry/SvgPicturePrefab.h"

#include "engine/math/Vec2.h"
#include "engine/physics2d/PolygonDecomposition2D.h"
#include "geometry/SvgParser.h"

#include <cstdio>
#include <vector>

namespace rb {

namespace {

// The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. At t = 0 and t = 1 the
// result is the segment's own start and end.
Vec2 PointOnCubic(const BezierCurveData& c, float t) {
    const float u = 1 - t;
    const Vec3 p = c.a * (u * u * u) + c.c1 * (3 * u * u * t) + c.c2 * (3 * u * t * t) + c.d * (t * t * t);
    return p.XY();
}

std::string Number(float value) {
    char text[32];
    // Six significant digits are kept; large values switch to exponent form, such as 1.23457e+06,
    // which JSON accepts.
    std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
    return text;
}

std::string ColorText(const Color& c) {
    return "[" + Number(c.r) + ", " + Number(c.g) + ", " + Number(c.b) + ", " + Number(c.a) + "]";
}

std::string PointList(const std::vector<Vec2>& points) {
    std::string text = "[";
    for (size_t i = 0; i < points.size(); ++i)
        text += (i ? ", [" : "[") + Number(points[i].x) + ", " + Number(points[i].y) + "]";
    return text + "]";
}

// Fills the union of the sub-paths: convex pieces, each a fan of triangles.
std::string FillComponent(const std::vector<std::vector<Vec2>>& outlines, const Color& color, int order) {
    std::vector<Vec2> vertices;
    std::string triangles;
    for (const auto& piece : DecomposePolygonPaths(outlines)) {
        const size_t first = vertices.size();
        vertices.insert(vertices.end(), piece.begin(), piece.end());
        // A fan from the first corner covers a piece because it is convex. Indices are shifted by
        // the vertices already stored: a four-cornered piece starting at 4 gives 4, 5, 6 and 4, 6,
        // 7.
        for (size_t k = 1; k + 1 < piece.size(); ++k)
            triangles += (triangles.empty() ? "" : ", ") + std::to_string(first) + ", " +
                         std::to_string(first + k) + ", " + std::to_string(first + k + 1);
    }
    std::string colors;
    // The mesh takes its colour per vertex, so the one fill colour is repeated to match the vertex
    // count.
    for (size_t i = 0; i < vertices.size(); ++i)
        colors += (i ? ", " : "") + ColorText(color);
    return R"({"type": "MeshRenderer", "vertices": )" + PointList(vertices) + R"(, "colors": [)" + colors +
           R"(], "triangles": [)" + triangles + R"(], "sortingOrder": )" + std::to_string(order) + "}";
}

} // namespace

std::string SvgPicturePrefab::Build(std::string_view svgText, const Options& options, std::string& error) {
    SvgParser parser(svgText);
    std::vector<SvgPath> paths = parser.ParseAllPaths();
    if (!parser.IsOk()) {
        error = parser.Error();
        return {};
    }
    const BB& bb = parser.ContentBB();
    // Without any segment the bounds are still inverted and have no meaningful centre, so the
    // origin is used.
    const Vec2 centre = bb.l <= bb.r ? bb.GetCenter() : Vec2{};
    // At least one step is needed, as the count divides s below.
    const int samples = std::max(1, options.samplesPerCurve);
    std::string children;
    for (size_t i = 0; i < paths.size(); ++i) {
        std::vector<std::vector<Vec2>> outlines;
        for (const auto& subPath : paths[i].curves) {
            std::vector<Vec2>& outline = outlines.emplace_back();
            for (const BezierCurveData& curve : subPath)
                for (int s = outline.empty() ? 0 : 1; s <= samples; ++s)
                    outline.push_back((PointOnCubic(curve, static_cast<float>(s) / samples) - centre) *
                                      options.scale);
        }
        const SvgPathStyle& style = paths[i].style;
        std::string part = R"({"name": "Part)" + std::to_string(i) + R"(")";
        // The fill's sorting order rises with document order: the third path gets 4.
        if (style.color.a > 0)
            part +=
                R"(, "components": [)" + FillComponent(outlines, style.color, static_cast<int>(2 * i)) + "]";
        if (style.strokeColor.a > 0 && style.strokeWidth > 0) {
            std::string lines;
            for (size_t k = 0; k < outlines.size(); ++k)
                lines +=
                    std::string(k ? ", " : "") + R"({"name": "Stroke)" + std::to_string(k) +
                    R"(", "components": [{"type": "LineRenderer", "useWorldSpace": false, "positions": )" +
                    PointList(outlines[k]) + R"(, "startWidth": )" +
                    Number(style.strokeWidth * options.scale) + R"(, "endWidth": )" +
                    Number(style.strokeWidth * options.scale) + R"(, "startColor": )" +
                    ColorText(style.strokeColor) + R"(, "endColor": )" + ColorText(style.strokeColor) +
                    R"(, "sortingOrder": 1}]})";
            part += R"(, "children": [)" + lines + "]";
        }
        // A path with neither fill nor stroke still becomes a child, which keeps the number in
        // each part's name equal to the path's index.
        children += (i ? ",\n    " : "    ") + part + "}";
    }
    return R"({"object": {"name": ")" + options.name + R"(", "components": [{"type": "SvgPic"}], "children": [
)" + children +
           "\n]}}\n";
}

} // namespace rb
