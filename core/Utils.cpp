/*
 * Works out 2D and 3D geometry, easing curves, weighted picks, money strings and localisation keys
 * from the arguments alone, keeping no state here; only the random picks also draw on the global
 * generator. Polygons are plain vertex lists whose last point joins the first through the wrapped
 * index, so no closing copy of the first vertex is needed. The point distances build on the
 * closest-point functions, the winding tests share one signed edge sum, and both money formats run
 * through one formatter.
 */
#include "core/Utils.h"

#include "core/QVLExtension.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace rb {

namespace {
// Zero test of the original engine: magnitudes below 8 times the smallest positive float count as 0.
bool ApproximatelyZero(float d) { return std::fabs(d) < 8.0f * std::numeric_limits<float>::denorm_min(); }

// Twice the signed area, positive for clockwise order with y up: (0,0), (0,1), (1,1) adds 0 + 2 -
// 1 = 1 for an area of 0.5. No points give 0.
double EdgeSum(const std::vector<Vec2>& points) {
    double sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 p1 = points[i], p2 = points[(i + 1) % points.size()];
        // Widening before the subtraction keeps float rounding from flipping the sign of a thin
        // polygon.
        sum += (static_cast<double>(p2.x) - p1.x) * (static_cast<double>(p1.y) + p2.y);
    }
    return sum;
}
} // namespace

Vec2 Utils::CubicBezier2DAt(Vec2 o, Vec2 c1, Vec2 c2, Vec2 d, float t) {
    // The four weights sum to 1, and t is not clamped: 0 gives o, 1 gives d, and values outside
    // that range run past the ends.
    float u = 1 - t;
    return o * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + d * (t * t * t);
}

Vec3 Utils::CubicBezier3DAt(const Vec3& o, const Vec3& c1, const Vec3& c2, const Vec3& d, float t) {
    float u = 1 - t;
    return o * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + d * (t * t * t);
}

Vec2 Utils::rotateVector2(Vec2 p, Vec2 anchor, float radians) {
    Vec2 d = p - anchor;
    float c = std::cos(radians), s = std::sin(radians);
    return anchor + Vec2{d.x * c - d.y * s, d.y * c + d.x * s};
}

// Solves a1 + r(b1 - a1) = a2 + s(b2 - a2). For (0,0)-(2,2) and (0,2)-(2,0), d is -8, s and r are
// both 0.5, and p is (1,1). Touching end points count as a hit. Parallel segments return false
// even when they overlap, and p is then (0,0), so callers must test the result, not p.
bool Utils::Segment2SegmentIntersection(Vec2 a1, Vec2 b1, Vec2 a2, Vec2 b2, Vec2& p) {
    p = {0, 0};
    float d = (a1.x - b1.x) * (a2.y - b2.y) - (a1.y - b1.y) * (a2.x - b2.x);
    if (ApproximatelyZero(d)) return false;
    float s = ((b1.y - a1.y) * (a2.x - a1.x) - (b1.x - a1.x) * (a2.y - a1.y)) / d;
    if (s < 0 || s > 1) return false;
    float r = ((a2.x - a1.x) * (b2.y - a2.y) - (a2.y - a1.y) * (b2.x - a2.x)) / d;
    if (r < 0 || r > 1) return false;
    p = a1 + (b1 - a1) * r;
    return true;
}

// Each point pair stands for an endless line, so p may lie outside both: (0,0)-(1,1) and
// (0,4)-(1,3) meet at (2,2).
bool Utils::Line2LineIntersection(Vec2 a1, Vec2 b1, Vec2 a2, Vec2 b2, Vec2& p) {
    p = {0, 0};
    float d = (a1.x - b1.x) * (a2.y - b2.y) - (a1.y - b1.y) * (a2.x - b2.x);
    if (ApproximatelyZero(d)) return false;
    float c1 = a1.x * b1.y - a1.y * b1.x, c2 = a2.x * b2.y - a2.y * b2.x;
    p = {(c1 * (a2.x - b2.x) - (a1.x - b1.x) * c2) / d, (c1 * (a2.y - b2.y) - (a1.y - b1.y) * c2) / d};
    return true;
}

Vec2 Utils::closestPointOnLineSegment(Vec2 a, Vec2 b, Vec2 p) {
    Vec2 ab = b - a;
    float len2 = ab.SqrLength();
    if (len2 == 0) return a; // a zero-length segment is its one point
    // The fraction along ab, held between the ends: for a (0,0), b (4,0), p (6,3) it is 24 / 16 =
    // 1.5, clamped to 1, which gives b. The unclamped version below gives (6,0).
    float t = std::clamp(Vec2::Dot(ab, p - a) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

Vec2 Utils::closestPointOnInfinityLine(Vec2 a, Vec2 b, Vec2 p) {
    Vec2 ab = b - a;
    float len2 = ab.SqrLength();
    if (len2 == 0) return a;
    return a + ab * (Vec2::Dot(ab, p - a) / len2);
}

float Utils::distanceBetweePointAndInfinityLine(Vec2 a, Vec2 b, Vec2 p) {
    return Vec2::Distance(p, closestPointOnInfinityLine(a, b, p));
}

float Utils::distanceBetweePointAndSegment(Vec2 a, Vec2 b, Vec2 p) {
    return Vec2::Distance(p, closestPointOnLineSegment(a, b, p));
}

// Searches the outline, so a position inside the polygon also gets a border point. On a tie the
// earlier edge wins.
Vec2 Utils::closestPointInPolygon(const std::vector<Vec2>& verts, Vec2 pos) {
    Vec2 best{0, 0};
    float bestSqr = std::numeric_limits<float>::max();
    for (size_t i = 0; i < verts.size(); ++i) {
        Vec2 q = closestPointOnLineSegment(verts[i], verts[(i + 1) % verts.size()], pos);
        float d = (q - pos).SqrLength();
        if (d < bestSqr) {
            bestSqr = d;
            best = q;
        }
    }
    return best;
}

// An unsigned distance to the outline, positive inside as well as outside.
float Utils::minDistFromPolygon(const std::vector<Vec2>& verts, Vec2 pos) {
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < verts.size(); ++i)
        best = std::min(best, distanceBetweePointAndSegment(verts[i], verts[(i + 1) % verts.size()], pos));
    return best;
}

bool Utils::IsPointInPolygon(const std::vector<Vec2>& verts, Vec2 pos) {
    bool inside = false;
    for (size_t i = 0; i < verts.size(); ++i) {
        Vec2 c = verts[i], d = verts[(i + 1) % verts.size()];
        // Casts a ray towards +x and flips on each edge it crosses. The first test counts an end
        // at exactly pos.y on one side only, so a vertex shared by two edges is not counted twice.
        // It also rejects horizontal edges before the division by d.y - c.y.
        if ((pos.y < d.y) != (pos.y < c.y) && pos.x < c.x + (pos.y - c.y) * (d.x - c.x) / (d.y - c.y))
            inside = !inside;
    }
    return inside;
}

// Convex here means that no two corners turn in opposite directions, whatever the winding.
// Straight corners count for neither side, and fewer than three points give true.
bool Utils::IsConvexPolygon(const std::vector<Vec2>& p) {
    bool positive = false, negative = false;
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        float cross = Vec2::Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]);
        positive |= cross > 0;
        negative |= cross < 0;
        if (positive && negative) return false;
    }
    return true;
}

bool Utils::IsClockwise(Vec2 a, Vec2 b, Vec2 c) { return EdgeSum({a, b, c}) > 0; }
bool Utils::IsClockwise(Vec2 a, Vec2 b, Vec2 c, Vec2 d) { return EdgeSum({a, b, c, d}) > 0; }

std::vector<Vec2>& Utils::EnsureClockwise(std::vector<Vec2>& points) {
    // A zero sum also reverses the list, so points on one line change order on each call.
    if (!(EdgeSum(points) > 0)) std::reverse(points.begin(), points.end());
    return points;
}

// Winding is judged from x and y only; z travels with its point.
std::vector<Vec3>& Utils::EnsureClockwise(std::vector<Vec3>& points) {
    std::vector<Vec2> flat;
    flat.reserve(points.size());
    for (const Vec3& p : points)
        flat.push_back(p.XY());
    if (!(EdgeSum(flat) > 0)) std::reverse(points.begin(), points.end());
    return points;
}

float Utils::CalcPolygonArea(const std::vector<Vec2>& v) {
    float sum = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        Vec2 a = v[i], b = v[(i + 1) % v.size()];
        sum += a.x * b.y - a.y * b.x;
    }
    // Dropping the sign makes the area independent of winding: (0,0), (2,0), (2,3) sums to 6 and
    // gives 3.
    return std::fabs(sum * 0.5f);
}

float Utils::CalcPolygonArea(Vec2 a, Vec2 b, Vec2 c) { return CalcPolygonArea(std::vector<Vec2>{a, b, c}); }

float Utils::DistanceToSegment(const Vec3& v, const Vec3& a, const Vec3& b) {
    Vec3 ab = b - a;
    // Also catches a equal to b, where the dot product is 0, so the division by the length of ab
    // below cannot meet zero.
    if (Vec3::Dot(v - a, ab) <= 0) return (v - a).Length();
    if (Vec3::Dot(v - b, ab) >= 0) return (v - b).Length();
    // The cross product's length is the parallelogram's area; divided by its base it leaves the
    // height, the distance to the line.
    return Vec3::Cross(ab, v - a).Length() / ab.Length();
}

// The double cross product leaves the part of refVector at right angles to dir: dir (1,0,0) with
// refVector (1,1,0) gives (0,1,0). The two must not be parallel, or there is no such part.
Vec3 Utils::GetNormal(const Vec3& dir, const Vec3& refVector) {
    return Vec3::Cross(dir, Vec3::Cross(refVector, dir).Normalized()).Normalized();
}

std::vector<Vec2> Utils::ReducePoints(const std::vector<Vec2>& p, float minDist, float minAngle) {
    if (p.size() <= 3) return p;
    std::vector<Vec2> kept{p[0]};
    size_t n = p.size();
    for (size_t i = 1; i < n; ++i) {
        Vec2 last = kept.back(), next = p[(i + 1) % n];
        // Seen from the last kept point, not the turn at p[i]: from (0,0), with p[i] (10,0) and
        // next (10,10), the turn is 90 degrees but this is 45.
        float angle = std::fabs(Vec2::SignedAngle(p[i] - last, next - last));
        if (Vec2::Distance(last, p[i]) >= minDist && angle >= minAngle) kept.push_back(p[i]);
    }
    // The loop never compares the last kept point with the first, though they are neighbours in
    // the closed outline.
    if (kept.size() > 1 && Vec2::Distance(kept.back(), kept.front()) < minDist) kept.pop_back();
    return kept;
}

bool Utils::probability(float percent) { return static_cast<float>(Random::Range(0, 100)) < percent; }

int Utils::Choose(const std::vector<float>& probs) {
    float total = 0;
    for (float p : probs)
        total += p;
    // Weights need not sum to 1. With {1, 3, 6} and a draw of 0.35, r is 3.5; taking off 1 leaves
    // 2.5, which is below 3, so index 1 is chosen.
    float r = Random::Value() * total;
    for (size_t i = 0; i < probs.size(); ++i) {
        if (r < probs[i]) return static_cast<int>(i);
        r -= probs[i];
    }
    // Reached when rounding leaves r unspent or all weights are zero; an empty list gives -1.
    return static_cast<int>(probs.size()) - 1;
}

Vec2 Utils::VectorFromAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }
float Utils::Vector2Angle(Vec2 v) { return std::atan2(v.y, v.x); }

float Utils::EaseInOut(float t) {
    // The exponential curve only comes near its ends, about 0.0005 at t = 0, so both ends are
    // returned as they are.
    if (std::fabs(t) < 1e-6f || std::fabs(t - 1) < 1e-6f) return t;
    float x = 2 * t - 1;
    return t < 0.5f ? 0.5f * std::pow(2.0f, 10 * x) : 0.5f * (2 - std::pow(2.0f, -10 * x));
}
float Utils::EaseOut(float t, float rate) { return std::pow(t, 1 / rate); }
float Utils::EaseIn(float t, float rate) { return std::pow(t, rate); }

// Visits a parent before its children. The child count is read again at each step, so a callback
// that removes or reorders siblings shifts which ones are visited.
void Utils::IterateHeirarchy(Object& object, const std::function<void(Object&)>& callback) {
    callback(object);
    for (int i = 0; i < object.ChildCount(); ++i)
        IterateHeirarchy(*object.GetChild(i), callback);
}

bool Utils::BoundsContainsPoint2D(const Bounds& bb, const Vec3& pos) {
    return QVLExtension::ContainsPoint2D(bb, pos);
}

namespace {
// "#.#" / "#.##": up to that many decimals, trailing zeros dropped.
std::string Trimmed(double value, int decimals) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(decimals) << value;
    std::string s = out.str();
    // Without this check "100", printed with no decimals, would lose its own zeros.
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}
std::string Money(double value, bool isShort) {
    if (value < 0) return "";
    if (value > 5.393079404586947e307) return "infinity";
    // The fraction is cut, not rounded: 999.99 gives "999".
    if (value < 1000) return std::to_string(static_cast<long long>(value));
    struct Step {
        double scale;
        const char* suffix;
    };
    const Step steps[] = {{1e3, "K"}, {1e6, "M"}, {1e9, "B"}, {1e12, "MB"}, {1e15, "GB"}};
    // The long form stops at "MB": 2.5e15 reads "2500MB" there and "2.5GB" in the short form.
    size_t last = isShort ? 4 : 3;
    size_t i = 0;
    while (i < last && value >= steps[i + 1].scale)
        ++i;
    double scaled = value / steps[i].scale;
    // 1234 gives "1.23K" in both forms; 12345 gives "12.3K" in the long one and "12K" in the short
    // one.
    int decimals = scaled < 10 ? 2 : 1;
    // The short form drops decimals from 10 thousand to 1 million and 100 million to 1 billion.
    if (isShort && ((value >= 1e4 && value < 1e6) || (value >= 1e8 && value < 1e9))) decimals = 0;
    return Trimmed(scaled, decimals) + steps[i].suffix;
}
} // namespace

std::string Utils::getMoneyString(double value) { return Money(value, false); }
std::string Utils::getMoneyStringShort(double value) { return Money(value, true); }

// True for an empty string too, which the key builder below relies on to reject blank text.
bool Utils::IsDigitsOnly(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || c == '%'; });
}

int Utils::GetEnglishLettersCount(const std::string& s) {
    return static_cast<int>(std::count_if(
        s.begin(), s.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }));
}

// "Hello, World!" becomes "helloworld!".
std::string Utils::getValueToLocalisationKey(const std::string& value) {
    std::string s = value;
    while (!s.empty() && (s.front() == '\n' || s.front() == '\r'))
        s.erase(s.begin());
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
        s.pop_back();
    std::erase(s, ' ');
    if (IsDigitsOnly(s) || s == "\\n") return "";
    std::string kept;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // Backslashes survive this pass so that a written-out "\n" can be removed whole; dropping
        // them here would leave a stray n in the key.
        if (std::isalnum(c) || c == '_' || c == '!' || c == '?' || c == '.' || c == '\\' || c >= 0x80)
            kept += s[i];
    }
    // Searching from the start again also catches a pair formed by the previous erase.
    for (size_t at; (at = kept.find("\\n")) != std::string::npos;)
        kept.erase(at, 2);
    std::string key;
    for (char c : kept) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x80 || c == '\\') continue; // only letters, digits and the four marks stay
        key += static_cast<char>(std::tolower(u));
    }
    // Text with fewer than two English letters, such as "x2", gets no key.
    if (GetEnglishLettersCount(key) < 2) return "";
    return key;
}

} // namespace rb
