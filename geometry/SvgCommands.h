#pragma once

namespace rb {

// Path commands of the picture reader; it produces only NONE to CURVETO_REL and PATH_END.
enum class SvgCommands {
    NONE = 0,
    MOVETO_ABS = 1,
    MOVETO_REL = 2,
    LINETO_ABS = 3,
    LINETO_REL = 4,
    CURVETO_ABS = 5,
    CURVETO_REL = 6,
    ARC_REL = 7,
    ARC_ABS = 8,
    PATH_END = 9,
    CONNECT_WITH_FIRST_POINT = 10,
};

} // namespace rb
