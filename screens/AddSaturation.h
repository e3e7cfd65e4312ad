#pragma once

#include "screens/IColorModifier.h"

namespace rb {

// Adds _value to the saturation, unclamped; alpha becomes 1.
class AddSaturation : public IColorModifier {
public:
    explicit AddSaturation(float value) : _value(value) {}
    Color GetNewColor(const Color& c) const override;

private:
    float _value;
};

} // namespace rb
