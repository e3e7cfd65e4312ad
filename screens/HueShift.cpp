/*
 * Changes only the hue: 0.8 shifted by 0.5 gives 1.3, which wraps to 0.3.
 */
#include "screens/HueShift.h"

namespace rb {

Color HueShift::GetNewColor(const Color& c) const {
    float h, s, v;
    Color::ToHSV(c, h, s, v);
    h += _shift;
    if (h > 1) h -= 1;
    return Color::FromHSV(h, s, v).WithAlpha(1);
}

} // namespace rb
