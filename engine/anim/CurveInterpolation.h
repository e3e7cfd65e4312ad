#pragma once

namespace rb {

// How keys given without slopes are joined: straight lines, smooth (each key's slope follows its
// neighbours, flat at the ends, so two keys make an ease-in-out), or steps.
enum class CurveInterpolation { Linear, Smooth, Constant };

} // namespace rb
