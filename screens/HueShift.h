#pragma once

#include "screens/IColorModifier.h"

namespace rb {

// Turns the hue by _shift (a share of the circle), wrapping past 1; alpha becomes 1.
class HueShift : public IColorModifier {
public:
    explicit HueShift(float shift) : _shift(shift) {}
    Color GetNewColor(const Color& c) const override;

private:
    float _shift;
};

} // namespace rb
