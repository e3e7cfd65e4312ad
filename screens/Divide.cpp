/*
 * Divides per channel; the 0.0001 keeps a zero channel from dividing by zero, so 0.5 over 0 caps
 * at 1.
 */
#include "screens/Divide.h"

#include <algorithm>

namespace rb {

Color Divide::GetNewColor(const Color& c) const {
    auto over = [](float x, float y) { return std::min(1.f, x / (y + 0.0001f)); };
    return {over(c.r, _color.r), over(c.g, _color.g), over(c.b, _color.b), 1};
}

} // namespace rb
