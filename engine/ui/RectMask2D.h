#pragma once

#include "engine/scene/Component.h"

namespace rb {

// Clips the graphics on and below its object to its rectangle: outside it they are neither drawn nor hit (a
// scroll view's viewport).
class RectMask2D : public Component {};

} // namespace rb
