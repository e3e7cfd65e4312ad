#pragma once

#include "engine/math/Vec3.h"
#include "engine/xml/XmlDocument.h"
#include "fluid/BB.h"
#include "geometry/SvgCommands.h"
#include "geometry/SvgPath.h"

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

// Reads a small subset of SVG (authoring only): the size, and each path's "d" data as cubic
// segments (M, m, L, l, C, c, Z) with its fill, stroke and stroke width from "style". Text that
// is not XML, has no svg element, or puts a point more than a million units out is refused with
// Error() set and gives no paths.
class SvgParser {
public:
    explicit SvgParser(std::string_view svgText);

    bool IsOk() const { return _error.empty(); }
    const std::string& Error() const { return _error; }
    float Width() const { return _width; }
    float Height() const { return _height; }
    const BB& ContentBB() const { return contentBB; }

    std::vector<SvgPath> ParseAllPaths();
    std::vector<std::vector<BezierCurveData>> ParseCurveData(const XmlNode& node);
    SvgPathStyle ParseStyleData(const XmlNode& node) const;
    static Color ParseColor(std::string_view val);
    // Digits, a sign, "." and "," are kept (units drop out); no digits reads as 0.
    static float ParseFloatValue(std::string_view val);
    static float GetFloatAttribute(const XmlNode* node, std::string_view attrName, float defValue);
    static SvgCommands GetCurrentCommand(std::string_view t);
    static Vec3 GetLocalPosFromToken(std::string_view t);
    void ApplyToBounds(const Vec3& p);

    bool _flipY = true;

private:
    float _width = 0;
    float _height = 0;
    BB contentBB{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                 -std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    XmlDocument _xmlDoc;
    std::string _error;
};

} // namespace rb
