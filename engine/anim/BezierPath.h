#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/FieldCodec.h"

#include <vector>

namespace rb {

// A chain of cubic Bezier segments measured by arc length. Control points run anchor, handle,
// handle, anchor, handle, handle, anchor...: an open path of n segments has 3n + 1 points; a
// closed one has 3n and its last segment runs back to the first anchor. Each segment is sampled
// resolution times to find lengths, so shares are exact at the samples and close between them.
class BezierPath {
public:
    BezierPath() = default;
    // False (and the path left empty) when the count does not fit the rule above.
    bool Set(std::vector<Vec3> controlPoints, bool closed, int resolution);

    bool IsEmpty() const { return segmentCount == 0; }
    bool IsClosed() const { return closed; }
    int Resolution() const { return resolution; }
    int SegmentCount() const { return segmentCount; }
    const std::vector<Vec3>& ControlPoints() const { return points; }
    float Length() const { return lengths.empty() ? 0 : lengths.back(); }

    // The point at a share of the length (clamped to [0, 1]) and the unit direction of travel there.
    Vec3 PointAtShare(float share) const;
    Vec3 TangentAtShare(float share) const;
    // The point on segment `segment` at its own parameter t (0..1), for tools and tests.
    Vec3 PointOnSegment(int segment, float t) const;

    // The same path with every control point mapped by fn (an affine map keeps it exact).
    template <class Fn> void Transform(const BezierPath& source, Fn&& fn) {
        points.resize(source.points.size());
        for (size_t i = 0; i < points.size(); ++i)
            points[i] = fn(source.points[i]);
        closed = source.closed;
        resolution = source.resolution;
        segmentCount = source.segmentCount;
        Measure();
    }

    // The text of a spline file: {"points": [[x, y, z], ...], "closed": false, "resolution": 20}.
    static bool Parse(const DataNode& n, BezierPath& out, std::string& error);

private:
    // The segment and its parameter at a share of the length.
    void Locate(float share, int& segment, float& t) const;
    void Measure();
    const Vec3& Control(int index) const { return points[static_cast<size_t>(index) % points.size()]; }

    std::vector<Vec3> points;
    bool closed = false;
    int resolution = 20;
    int segmentCount = 0;
    // Arc length from the start at each sample: segmentCount * resolution + 1 entries.
    std::vector<float> lengths;
};

// A spline field: the path of a file below content/splines (without ".json"), or the same object
// inline; null for an empty path.
template <> struct FieldCodec<BezierPath> {
    static bool Read(const DataNode& n, BezierPath& out, LoadContext& ctx);
};

} // namespace rb
