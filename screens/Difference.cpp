/*
 * Subtracts per channel, sign dropped: 0.2 against 0.7 gives 0.5, as does the reverse.
 */
#include "screens/Difference.h"

#include <cmath>

namespace rb {

Color Difference::GetNewColor(const Color& c) const {
    return {std::fabs(c.r - _color.r), std::fabs(c.g - _color.g), std::fabs(c.b - _color.b), c.a};
}

} // namespace rb
