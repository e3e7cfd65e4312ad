#pragma once

#include "engine/math/Color.h"

namespace rb {

// A plain colour transform.
class IColorModifier {
public:
    virtual ~IColorModifier() = default;
    virtual Color GetNewColor(const Color& c) const = 0;
};

} // namespace rb
