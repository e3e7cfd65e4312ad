/*
 * Turns SVG text into sub-paths of cubic segments in picture units. The constructor parses the XML
 * and settles the size first, because ParseCurveData mirrors y against that height. ParseAllPaths
 * then visits the path nodes, reading curves and style from each while the content bounds grow
 * across all of them, so the bounds are complete only after it returns. Failure travels through
 * _error: once it is set, IsOk() is false and ParseAllPaths gives an empty list.
 */
#include "geometry/SvgParser.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace rb {

namespace {

// The casts matter because isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// The parts are views into s, so they are valid only while its text lives. Neighbouring separators
// give empty parts, which ParseCurveData skips.
std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        size_t end = s.find(separator, start);
        parts.push_back(
            s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

bool IsRelative(SvgCommands c) {
    return c == SvgCommands::MOVETO_REL || c == SvgCommands::LINETO_REL || c == SvgCommands::CURVETO_REL;
}

// The caller must pass at least two characters, since both are read unchecked. Comparing end
// rejects a half-valid pair such as "1g", which would otherwise read as 1; "80" gives 128.
int HexPair(std::string_view s) {
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + 2, value, 16);
    return ec == std::errc{} && end == s.data() + 2 ? value : 255;
}

// Farther out than any picture is drawn; also keeps the points inside what the polygon tools take.
constexpr float kMaxCoordinate = 1e6f;

// Infinite and NaN coordinates fail these comparisons too.
bool IsWithinReach(const Vec3& p) {
    return std::abs(p.x) <= kMaxCoordinate && std::abs(p.y) <= kMaxCoordinate;
}

void FlipY(Vec3& p, float height) {
    // An unset coordinate must keep its exact marker value to be recognised later. With a height
    // of 100, y = 30 becomes 70.
    if (p.y != BezierCurveData::kUnset) p.y = height - p.y;
}

} // namespace

SvgParser::SvgParser(std::string_view svgText) {
    if (!_xmlDoc.Parse(svgText, _error)) {
        _error = "picture is not readable XML: " + _error;
        return;
    }
    const XmlNode* svg = _xmlDoc.Root().FindFirst("svg");
    if (!svg) {
        _error = "picture has no svg element";
        return;
    }
    _width = GetFloatAttribute(svg, "width", 0);
    _height = GetFloatAttribute(svg, "height", 0);
    // A viewBox overrides the width and height attributes because path coordinates are in its
    // units: "0 0 24 24" gives 24 x 24 whatever size the attributes state.
    if (const std::string* viewBox = svg->Attribute("viewBox")) {
        std::vector<std::string_view> fields = Split(*viewBox, ' ');
        if (fields.size() >= 4) {
            _width = ParseFloatValue(fields[2]);
            _height = ParseFloatValue(fields[3]);
        }
    }
    Log::Info("{} x {}", _width, _height);
}

std::vector<SvgPath> SvgParser::ParseAllPaths() {
    std::vector<SvgPath> paths;
    if (!IsOk()) return paths;
    std::vector<const XmlNode*> nodes;
    _xmlDoc.Root().FindAll("path", nodes);
    for (const XmlNode* node : nodes) {
        if (node->attributes.empty()) continue;
        SvgPath& path = paths.emplace_back();
        path.curves = ParseCurveData(*node);
        path.style = ParseStyleData(*node);
    }
    // One unreadable path discards those before it as well, so callers get the whole picture or
    // nothing.
    if (!IsOk()) paths.clear();
    return paths;
}

// Expects tokens parted by spaces, with each command letter on its own and each point as "x,y", as
// in "M 10,10 L 20,10 Z". Points are gathered in the file's own coordinates, then flipped, checked
// and added to the bounds in a second pass.
std::vector<std::vector<BezierCurveData>> SvgParser::ParseCurveData(const XmlNode& node) {
    std::vector<std::vector<BezierCurveData>> subPaths(1);
    const std::string* data = node.Attribute("d");
    SvgCommands command = SvgCommands::NONE;
    int pointIndex = 0;
    Vec3 current{0, 0, 0};
    BezierCurveData pending;
    for (std::string_view raw : Split(data ? std::string_view(*data) : std::string_view(), ' ')) {
        std::string_view token = Trim(raw);
        if (token.empty()) continue;
        if (token.size() == 1 && std::isalpha(static_cast<unsigned char>(token[0]))) {
            command = GetCurrentCommand(token);
            pointIndex = 0;
            if (command == SvgCommands::PATH_END) subPaths.emplace_back();
            continue;
        }
        Vec3 p = GetLocalPosFromToken(token);
        SvgCommands effective = command;
        // Further pairs after a move are lines in SVG: "m 10,10 5,0" moves to (10, 10) and then
        // draws to (15, 10).
        if (pointIndex > 0 && command == SvgCommands::MOVETO_ABS) effective = SvgCommands::LINETO_ABS;
        if (pointIndex > 0 && command == SvgCommands::MOVETO_REL) effective = SvgCommands::LINETO_REL;
        const int index = pointIndex++;
        // The current point moves only when a segment is finished, so all three pairs of a
        // relative curve count from its start. From (10, 10), "c 0,5 5,5 5,0" gives (10, 15), (15,
        // 15) and (15, 10).
        if (IsRelative(effective)) p = p + current;
        switch (effective) {
        case SvgCommands::MOVETO_ABS:
        case SvgCommands::MOVETO_REL:
            current = p;
            break;
        case SvgCommands::LINETO_ABS:
        case SvgCommands::LINETO_REL:
            // The length is squared, so steps under about 0.032 units add no segment, though the
            // current point still advances.
            if ((p - current).SqrLength() > 0.001f) {
                BezierCurveData line;
                // With the control points on the ends the cubic is a straight line, but evenly
                // spaced t values crowd towards the ends: t = 0.25 lies about 16% along.
                line.a = line.c1 = current;
                line.c2 = line.d = p;
                subPaths.back().push_back(line);
            }
            current = p;
            break;
        case SvgCommands::CURVETO_ABS:
        case SvgCommands::CURVETO_REL:
            switch (index % 3) {
            case 0:
                pending.a = current;
                pending.c1 = p;
                break;
            case 1:
                pending.c2 = p;
                break;
            default:
                // Only the third pair stores the curve, so an incomplete group of pairs adds
                // nothing.
                pending.d = p;
                subPaths.back().push_back(pending);
                current = p;
                pending = {};
                break;
            }
            break;
        default:
            break;
        }
    }
    // A closing Z opens a fresh sub-path, which stays empty when the data ends there; a node
    // without "d" ends up with no sub-paths at all.
    if (subPaths.back().empty()) subPaths.pop_back();
    // Flipping waits until all points are read, since relative offsets in the file are measured
    // with y pointing down.
    for (auto& subPath : subPaths)
        for (BezierCurveData& curve : subPath) {
            for (Vec3* p : {&curve.a, &curve.c1, &curve.c2, &curve.d}) {
                if (_flipY) FlipY(*p, _height);
                if (!IsWithinReach(*p)) {
                    _error = "picture has a point more than a million units out";
                    return {};
                }
            }
            // Only segment ends count towards the bounds, so a curve that bulges past its ends can
            // reach outside them.
            ApplyToBounds(curve.a);
            ApplyToBounds(curve.d);
        }
    return subPaths;
}

SvgPathStyle SvgParser::ParseStyleData(const XmlNode& node) const {
    SvgPathStyle style;
    const std::string* text = node.Attribute("style");
    if (!text) return style; // no style: nothing filled or stroked
    // Keys must match exactly, as in "fill:#ff0000;stroke-width:2"; a repeated key takes its last
    // value.
    for (std::string_view pair : Split(*text, ';')) {
        size_t colon = pair.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view key = pair.substr(0, colon), value = pair.substr(colon + 1);
        if (key == "fill") style.color = ParseColor(value);
        if (key == "stroke") style.strokeColor = ParseColor(value);
        if (key == "stroke-width") style.strokeWidth = ParseFloatValue(value);
    }
    return style;
}

Color SvgParser::ParseColor(std::string_view val) {
    if (val == "none") return {0, 0, 0, 0}; // not painted, rather than white
    while (!val.empty() && val.front() == '#')
        val.remove_prefix(1);
    // Six characters are needed for the three pairs below. "#ff8000" gives 1, about 0.502 and 0,
    // with full alpha.
    if (val.size() < 6) return Color::White();
    return {HexPair(val.substr(0, 2)) / 255.f, HexPair(val.substr(2, 2)) / 255.f,
            HexPair(val.substr(4, 2)) / 255.f, 1};
}

float SvgParser::ParseFloatValue(std::string_view val) {
    std::string kept;
    // Units drop out, so "12.5px" reads as 12.5. The comma is kept to stop the number there:
    // "10,20" reads as 10 instead of running together as 1020.
    for (char c : val)
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == ',' || c == '-') kept += c;
    float value = 0;
    // from_chars reads with a point whatever the locale; what is not a number reads as 0.
    std::from_chars(kept.data(), kept.data() + kept.size(), value);
    return value;
}

float SvgParser::GetFloatAttribute(const XmlNode* node, std::string_view attrName, float defValue) {
    const std::string* value = node ? node->Attribute(attrName) : nullptr;
    // The default stands in only for a missing attribute; one without digits reads as 0.
    return value ? ParseFloatValue(*value) : defValue;
}

SvgCommands SvgParser::GetCurrentCommand(std::string_view t) {
    switch (t.empty() ? '\0' : t[0]) {
    case 'M':
        return SvgCommands::MOVETO_ABS;
    case 'm':
        return SvgCommands::MOVETO_REL;
    case 'C':
        return SvgCommands::CURVETO_ABS;
    case 'c':
        return SvgCommands::CURVETO_REL;
    case 'L':
        return SvgCommands::LINETO_ABS;
    case 'l':
        return SvgCommands::LINETO_REL;
    case 'Z':
    case 'z':
        return SvgCommands::PATH_END;
    // Letters outside the subset, such as A or H, end up here, and the numbers after them are
    // dropped until the next known command.
    default:
        return SvgCommands::NONE;
    }
}

Vec3 SvgParser::GetLocalPosFromToken(std::string_view t) {
    size_t comma = t.find(',');
    if (comma == std::string_view::npos) return {ParseFloatValue(t), 0, 0};
    return {ParseFloatValue(t.substr(0, comma)), ParseFloatValue(t.substr(comma + 1)), 0};
}

// The bounds start inverted, so the first point sets all four sides, and l > r means that no point
// has been added.
void SvgParser::ApplyToBounds(const Vec3& p) {
    contentBB.l = std::min(contentBB.l, p.x);
    contentBB.r = std::max(contentBB.r, p.x);
    contentBB.b = std::min(contentBB.b, p.y);
    contentBB.t = std::max(contentBB.t, p.y);
}

} // namespace rb
