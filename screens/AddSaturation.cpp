/*
 * Converts to HSV, shifts the saturation by _value and converts back.
 */
#include "screens/AddSaturation.h"

namespace rb {

Color AddSaturation::GetNewColor(const Color& c) const {
    float h, s, v;
    Color::ToHSV(c, h, s, v);
    return Color::FromHSV(h, s + _value, v).WithAlpha(1);
}

} // namespace rb
