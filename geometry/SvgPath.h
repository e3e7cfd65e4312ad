#pragma once

#include "engine/math/Color.h"
#include "geometry/BezierCurveData.h"

#include <vector>

namespace rb {

// One path of a picture: its sub-paths of cubic segments and how it is filled and stroked.
struct SvgPath {
    struct SvgPathStyle {
        Color color{0, 0, 0, 0}; // fill
        Color strokeColor{0, 0, 0, 0};
        float strokeWidth = 0;
    };

    std::vector<std::vector<BezierCurveData>> curves;
    SvgPathStyle style;
};

using SvgPathStyle = SvgPath::SvgPathStyle;

} // namespace rb
