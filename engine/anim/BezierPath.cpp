/*
 * Stores a chain of cubic Bézier segments and finds points and directions on it by share of its
 * length, so equal steps in share cover nearly equal distances. Set checks the control points and
 * calls Measure, which fills a table of running lengths; Locate searches that table to turn a
 * share into a segment and its parameter t. Neighbouring segments share an anchor, so segment s
 * starts at control 3 * s. Parse and the field codec both end in Set, which keeps one set of rules
 * for data and code.
 */
#include "engine/anim/BezierPath.h"

#include "engine/assets/Assets.h"

#include <algorithm>

namespace rb {

namespace {
// Bounds the work and the table size per segment. Parse's error message spells the number out, so
// the two have to change together.
constexpr int kMaxResolution = 1000;

Vec3 Cubic(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    const float u = 1 - t;
    // The four weights sum to 1. At t = 0 only p0 counts and at t = 1 only p3, so the curve passes
    // through its anchors; at 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

Vec3 CubicDerivative(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    const float u = 1 - t;
    return (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
}
} // namespace

bool BezierPath::Set(std::vector<Vec3> controlPoints, bool isClosed, int samples) {
    const size_t n = controlPoints.size();
    // A closed path's last segment returns to the first anchor, so it needs no extra point: 6
    // points make 2 closed segments, while 2 open ones take 7.
    const bool fits = isClosed ? n >= 3 && n % 3 == 0 : n >= 4 && n % 3 == 1;
    // A misfit empties the path instead of keeping the previous one.
    if (!fits || samples < 1 || samples > kMaxResolution) {
        *this = BezierPath();
        return false;
    }
    points = std::move(controlPoints);
    closed = isClosed;
    resolution = samples;
    segmentCount = static_cast<int>(closed ? n / 3 : (n - 1) / 3);
    // Has to come last, because it reads the points, segment count and resolution set above.
    Measure();
    return true;
}

void BezierPath::Measure() {
    // One entry per sample plus the start; a joint between segments is stored once. Two segments
    // at resolution 20 give 41 entries.
    lengths.resize(static_cast<size_t>(segmentCount * resolution + 1));
    if (segmentCount == 0) return;
    lengths[0] = 0;
    Vec3 previous = PointOnSegment(0, 0);
    for (int s = 0; s < segmentCount; ++s)
        for (int i = 1; i <= resolution; ++i) {
            const Vec3 p = PointOnSegment(s, static_cast<float>(i) / static_cast<float>(resolution));
            const size_t k = static_cast<size_t>(s * resolution + i);
            // Sums straight chords, so the total comes slightly under the true length of a curved
            // path and closer with a higher resolution. The entries never decrease, which the
            // binary search in Locate needs.
            lengths[k] = lengths[k - 1] + Vec3::Distance(previous, p);
            previous = p;
        }
}

Vec3 BezierPath::PointOnSegment(int segment, float t) const {
    // On the last segment of a closed path i + 3 equals the number of points, for example 6 with 6
    // points, so controls are read through Control and not straight from the vector.
    const int i = segment * 3;
    return Cubic(Control(i), Control(i + 1), Control(i + 2), Control(i + 3), t);
}

void BezierPath::Locate(float share, int& segment, float& t) const {
    // Needs at least one segment, as the clamp of k below expects two table entries; both callers
    // test IsEmpty first.
    share = std::clamp(share, 0.0f, 1.0f);
    const float goal = share * Length();
    // The first sample at or past the goal, then a straight step back to the previous one.
    auto it = std::lower_bound(lengths.begin(), lengths.end(), goal);
    // A share of 0 finds entry 0, which has no predecessor, so k starts at 1.
    size_t k = std::clamp<size_t>(static_cast<size_t>(it - lengths.begin()), 1, lengths.size() - 1);
    const float span = lengths[k] - lengths[k - 1];
    // Coinciding samples give a span of 0, which must not be divided by.
    const float within = span > 0 ? (goal - lengths[k - 1]) / span : 0;
    const float sample = static_cast<float>(k - 1) + std::clamp(within, 0.0f, 1.0f);
    // At resolution 20, a sample of 24.75 is segment 1 with t = 4.75 / 20 = 0.2375. At the end of
    // two segments, sample 40 would give segment 2; the limit keeps it at segment 1 with t = 1.
    segment = std::min(static_cast<int>(sample) / resolution, segmentCount - 1);
    t = (sample - static_cast<float>(segment * resolution)) / static_cast<float>(resolution);
}

Vec3 BezierPath::PointAtShare(float share) const {
    if (IsEmpty()) return {};
    int segment;
    float t;
    Locate(share, segment, t);
    return PointOnSegment(segment, t);
}

Vec3 BezierPath::TangentAtShare(float share) const {
    if (IsEmpty()) return {};
    int segment;
    float t;
    Locate(share, segment, t);
    const int i = segment * 3;
    Vec3 d = CubicDerivative(Control(i), Control(i + 1), Control(i + 2), Control(i + 3), t);
    // A handle on its anchor stops the derivative at the end: look just inside instead.
    if (d.SqrLength() < 1e-12f) {
        // The step goes towards the middle of the segment, so the parameter stays between 0 and 1.
        const float inside = t < 0.5f ? t + 1e-3f : t - 1e-3f;
        d = CubicDerivative(Control(i), Control(i + 1), Control(i + 2), Control(i + 3), inside);
    }
    return d.Normalized();
}

bool BezierPath::Parse(const DataNode& n, BezierPath& out, std::string& error) {
    if (!n.IsObject()) return error = "expected a spline {\"points\": [...]}, found " + n.Describe(), false;
    for (const std::string& key : n.MemberNames())
        if (key != "points" && key != "closed" && key != "resolution")
            return error = "unknown key \"" + key + "\"", false;
    DataNode list = n.Member("points"), closedNode = n.Member("closed"),
             resolutionNode = n.Member("resolution");
    if (!list.IsArray())
        return error = "points: expected an array of [x, y, z], found " + list.Describe(), false;
    std::vector<Vec3> controls;
    for (size_t i = 0; i < list.Size(); ++i) {
        DataNode p = list[i];
        // Two numbers are enough for a flat path; z is then 0.
        if (!p.IsArray() || p.Size() < 2 || p.Size() > 3 || !p[0].IsNumber() || !p[1].IsNumber() ||
            (p.Size() == 3 && !p[2].IsNumber()))
            return error = "points[" + std::to_string(i) + "]: expected [x, y] or [x, y, z], found " +
                           p.Describe(),
                   false;
        controls.push_back({static_cast<float>(p[0].AsDouble()), static_cast<float>(p[1].AsDouble()),
                            p.Size() == 3 ? static_cast<float>(p[2].AsDouble()) : 0.0f});
    }
    bool isClosed = false;
    if (!closedNode.IsMissing()) {
        if (!closedNode.IsBool())
            return error = "closed: expected true or false, found " + closedNode.Describe(), false;
        isClosed = closedNode.AsBool();
    }
    int samples = 20;
    if (!resolutionNode.IsMissing()) {
        if (!resolutionNode.IsInteger() || resolutionNode.AsInt() < 1 ||
            resolutionNode.AsInt() > kMaxResolution)
            return error = "resolution: expected a whole number from 1 to 1000, found " +
                           resolutionNode.Describe(),
                   false;
        samples = static_cast<int>(resolutionNode.AsInt());
    }
    // The messages count from list because controls has been moved away. A wrong count leaves out
    // empty, whereas the earlier errors leave it untouched.
    if (!out.Set(std::move(controls), isClosed, samples))
        return error = isClosed
                           ? "points: a closed spline has 3 points per segment (3, 6, 9, ...), found " +
                                 std::to_string(list.Size())
                           : "points: an open spline has 3 points per segment and one more (4, 7, 10, ...), "
                             "found " +
                                 std::to_string(list.Size()),
               false;
    return true;
}

bool FieldCodec<BezierPath>::Read(const DataNode& n, BezierPath& out, LoadContext& ctx) {
    if (n.IsNull()) {
        out = BezierPath();
        return true;
    }
    std::string error;
    // An object is a spline written in place; a string names a file under splines/.
    if (n.IsObject()) {
        if (!BezierPath::Parse(n, out, error)) return ctx.Fail(error), false;
        return true;
    }
    if (!n.IsString())
        return ctx.Fail("expected a spline path or a spline object, found " + n.Describe()), false;
    const std::string file = "splines/" + n.AsString() + ".json";
    std::string text;
    DataDocument doc;
    // The steps stop at the first failure, so error holds that step's message when the file name
    // is put in front.
    if (!Assets::ReadText(file, text, error) || !doc.Parse(text, error) ||
        !BezierPath::Parse(doc.Root(), out, error))
        return ctx.Fail(file + ": " + error), false;
    return true;
}

} // namespace rb
