#pragma once

#include "engine/anim/CurveInterpolation.h"
#include "engine/anim/Keyframe.h"
#include "engine/scene/FieldCodec.h"

#include <string>
#include <vector>

namespace rb {

// A keyframed curve of one value over time (cubic Hermite between keys). Before the first key it
// holds the first value, after the last the last; an empty curve is 0 everywhere. Easing curves
// in scene fields and the channels of animation clips are Curves.
class Curve {
public:
    Curve() = default;
    // Keys in increasing time order, with their slopes as given.
    explicit Curve(std::vector<Keyframe> keys) : keys(std::move(keys)) {}
    // (time, value) points in increasing time order, joined as the interpolation says.
    static Curve FromPoints(const std::vector<Vec2>& points, CurveInterpolation interpolation);
    static Curve Linear(float time0, float value0, float time1, float value1);

    float Evaluate(float time) const;
    bool IsEmpty() const { return keys.empty(); }
    const std::vector<Keyframe>& Keys() const { return keys; }
    // Time of the last key (0 when empty).
    float EndTime() const { return keys.empty() ? 0 : keys.back().time; }

    // Reads a curve from a data file: an array of keys, each [time, value] or
    // [time, value, inTangent, outTangent], or {"interpolation": "smooth", "keys": [...]}. Keys
    // without slopes are joined linearly unless the interpolation says otherwise. error names
    // the place of the first fault.
    static bool Read(const DataNode& n, Curve& out, std::string& error);

private:
    std::vector<Keyframe> keys;
};

template <> struct EnumNames<CurveInterpolation> {
    static constexpr std::pair<const char*, CurveInterpolation> values[] = {
        {"linear", CurveInterpolation::Linear},
        {"smooth", CurveInterpolation::Smooth},
        {"constant", CurveInterpolation::Constant}};
};

// A curve field: null (or absent) is the empty curve, which callers read as "no curve".
template <> struct FieldCodec<Curve> { static bool Read(const DataNode& n, Curve& out, LoadContext& ctx); };

} // namespace rb
