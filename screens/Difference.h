#pragma once

#include "screens/IColorModifier.h"

namespace rb {

// The absolute difference from _color per channel, alpha kept; _opacity is kept but not applied.
class Difference : public IColorModifier {
public:
    Difference(const Color& color, float opacity) : _color(color), _opacity(opacity) {}
    float Opacity() const { return _opacity; }
    Color GetNewColor(const Color& c) const override;

private:
    Color _color;
    float _opacity;
};

} // namespace rb
