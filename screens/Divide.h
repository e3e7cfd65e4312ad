#pragma once

#include "screens/IColorModifier.h"

namespace rb {

// Each channel over _color's (plus 0.0001), capped at 1; alpha 1; _opacity is kept but not applied.
class Divide : public IColorModifier {
public:
    Divide(const Color& color, float opacity) : _color(color), _opacity(opacity) {}
    float Opacity() const { return _opacity; }
    Color GetNewColor(const Color& c) const override;

private:
    Color _color;
    float _opacity;
};

} // namespace rb
