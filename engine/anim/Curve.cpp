/*
 * Builds keyframed curves from points or data and evaluates them as cubic Hermite segments. Both
 * ways of building mark slopes that were not given with NaN, and MakeTangents replaces the marks
 * with slopes derived from neighbouring keys, so given slopes survive. An infinite slope stands
 * for a step, which Evaluate tests for before doing arithmetic with it. Key times have to increase
 * strictly because slopes and segment parameters divide by their differences; Read enforces this,
 * while FromPoints leaves it to the caller.
 */
#include "engine/anim/Curve.h"

#include <cmath>
#include <limits>

namespace rb {

namespace {

float Slope(const Keyframe& a, const Keyframe& b) { return (b.value - a.value) / (b.time - a.time); }

// Fills the slopes of every key marked with NaN from the interpolation.
void MakeTangents(std::vector<Keyframe>& keys, CurveInterpolation interpolation) {
    const size_t n = keys.size();
    for (size_t i = 0; i < n; ++i) {
        Keyframe& k = keys[i];
        float in = 0, out = 0;
        switch (interpolation) {
        // An end key borrows the slope of its one segment for the side without a neighbour, and a
        // lone key gets 0. Keys (0, 0), (1, 2), (3, 2) give the middle key an arrival slope of 2
        // and a departure slope of 0.
        case CurveInterpolation::Linear:
            in = i > 0 ? Slope(keys[i - 1], k) : (i + 1 < n ? Slope(k, keys[i + 1]) : 0);
            out = i + 1 < n ? Slope(k, keys[i + 1]) : in;
            break;
        case CurveInterpolation::Smooth:
            // The slope joins the two neighbours and ignores this key's own value: neighbours (0,
            // 0) and (4, 2) give 0.5. End keys keep 0.
            if (i > 0 && i + 1 < n) in = out = Slope(keys[i - 1], keys[i + 1]);
            break;
        case CurveInterpolation::Constant:
            in = out = std::numeric_limits<float>::infinity();
            break;
        }
        if (std::isnan(k.inTangent)) k.inTangent = in;
        if (std::isnan(k.outTangent)) k.outTangent = out;
    }
}

bool ReadNumber(const DataNode& n, float& out, std::string& error) {
    if (!n.IsNumber()) return error = "expected a number, found " + n.Describe(), false;
    out = static_cast<float>(n.AsDouble());
    return true;
}

} // namespace

Curve Curve::FromPoints(const std::vector<Vec2>& points, CurveInterpolation interpolation) {
    std::vector<Keyframe> keys;
    keys.reserve(points.size());
    const float unset = std::numeric_limits<float>::quiet_NaN();
    for (const Vec2& p : points)
        keys.push_back({p.x, p.y, unset, unset});
    MakeTangents(keys, interpolation);
    return Curve(std::move(keys));
}

Curve Curve::Linear(float time0, float value0, float time1, float value1) {
    return FromPoints({{time0, value0}, {time1, value1}}, CurveInterpolation::Linear);
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // For a time that is a number, these two exits leave only times strictly between the first and
    // last key, so the scan below stops within the list and a one-key curve doesn't reach it.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Keys are few (a handful per channel): a linear scan beats a search.
    size_t i = 1;
    while (keys[i].time < time)
        ++i;
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    // An infinite slope on either side of the segment makes it a step; the sum below would turn
    // infinite or NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float dt = b.time - a.time;
    // The Hermite basis runs over s from 0 to 1 while slopes are per unit of time, hence the
    // factor dt. With smooth keys (0, 0) and (2, 10) both slopes are 0; at time 0.5, s is 0.25 and
    // the result is (3 * 0.0625 - 2 * 0.015625) * 10 = 1.5625.
    const float s = (time - a.time) / dt, s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * dt * b.inTangent;
}

bool Curve::Read(const DataNode& n, Curve& out, std::string& error) {
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    DataNode keyList = n;
    if (n.IsObject()) {
        for (const std::string& key : n.MemberNames())
            if (key != "interpolation" && key != "keys") return error = "unknown key \"" + key + "\"", false;
        DataNode mode = n.Member("interpolation");
        if (!mode.IsMissing()) {
            bool known = false;
            for (const auto& [name, value] : EnumNames<CurveInterpolation>::values)
                if (mode.IsString() && mode.AsString() == name) known = true, interpolation = value;
            if (!known)
                return error = "interpolation: expected linear, smooth or constant, found " + mode.Describe(),
                       false;
        }
        keyList = n.Member("keys");
    }
    // An empty array is refused too: a field that wants the empty curve gives null, which the
    // field codec handles before coming here.
    if (!keyList.IsArray() || keyList.Size() == 0)
        return error = "expected an array of keys [time, value], found " + keyList.Describe(), false;
    std::vector<Keyframe> keys;
    const float unset = std::numeric_limits<float>::quiet_NaN();
    for (size_t i = 0; i < keyList.Size(); ++i) {
        DataNode k = keyList[i];
        const std::string where = "keys[" + std::to_string(i) + "]: ";
        if (!k.IsArray() || (k.Size() != 2 && k.Size() != 4))
            return error = where + "expected [time, value] or [time, value, inTangent, outTangent], found " +
                           k.Describe(),
                   false;
        Keyframe key{0, 0, unset, unset};
        std::string fault;
        // The chain stops at the first bad number, so fault describes the earliest one, and the
        // slopes are read only from keys of four elements.
        if (!ReadNumber(k[0], key.time, fault) || !ReadNumber(k[1], key.value, fault) ||
            (k.Size() == 4 &&
             (!ReadNumber(k[2], key.inTangent, fault) || !ReadNumber(k[3], key.outTangent, fault))))
            return error = where + fault, false;
        // Equal times are refused as well, since the slope between such keys would divide by zero.
        if (!keys.empty() && key.time <= keys.back().time)
            return error = where + "key times must increase", false;
        keys.push_back(key);
    }
    MakeTangents(keys, interpolation);
    // out is assigned only once every key has been read, so a failed read leaves it as it was.
    out = Curve(std::move(keys));
    return true;
}

bool FieldCodec<Curve>::Read(const DataNode& n, Curve& out, LoadContext& ctx) {
    if (n.IsNull()) {
        out = Curve();
        return true;
    }
    std::string error;
    if (!Curve::Read(n, out, error)) return ctx.Fail(error), false;
    return true;
}

} // namespace rb
