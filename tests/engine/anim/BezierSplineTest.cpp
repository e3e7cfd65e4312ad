/*
 * Checks BezierPath, a curve that is asked for points by their share of its length, and
 * BezierSpline, the component that answers the same questions in world space. Control points run
 * anchor, handle, handle, anchor, and neighbouring segments share an anchor: an open path of n
 * segments has 3n + 1 points, a closed one 3n because it returns to its first.
 */
#include "engine/anim/BezierSpline.h"

#include "engine/anim/RegisterAnimComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

// Compares each axis on its own, so a failure shows which coordinate is off.
void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Two straight segments of 100 and 300 units: handles on the line a third of the way along.
std::vector<Vec3> TwoStraightSegments() {
    // Handles at the thirds make a straight segment run at even speed. Seven points are two
    // segments sharing the anchor (100, 0, 0).
    return {{0, 0, 0},     {33.3333f, 0, 0}, {66.6667f, 0, 0}, {100, 0, 0},
            {100, 100, 0}, {100, 200, 0},    {100, 300, 0}};
}

// The text must at least be valid JSON, which is expected here, so that the returned result speaks
// only for the spline's own rules.
bool ParseSpline(const char* json, BezierPath& out, std::string& error) {
    DataDocument doc;
    EXPECT_TRUE(doc.Parse(json, error)) << error;
    return BezierPath::Parse(doc.Root(), out, error);
}

} // namespace

TEST(BezierPath, SharesAreMeasuredAlongTheLengthAcrossSegments) {
    BezierPath path;
    ASSERT_TRUE(path.Set(TwoStraightSegments(), false, 20));
    EXPECT_EQ(path.SegmentCount(), 2);
    EXPECT_NEAR(path.Length(), 400, 1e-2f);
    // Shares count length, not segments: a quarter of 400 is 100, the end of the short segment,
    // and a half is 200, which lies 100 up the long one.
    const float shares[] = {0, 0.125f, 0.25f, 0.5f, 1};
    const Vec3 points[] = {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}, {100, 100, 0}, {100, 300, 0}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(shares[i]);
        ExpectNear(path.PointAtShare(shares[i]), points[i], 0.05f);
    }
    ExpectNear(path.TangentAtShare(0.1f), {1, 0, 0});
    ExpectNear(path.TangentAtShare(0.9f), {0, 1, 0});
    // Shares below 0 and above 1 are held at the two ends.
    ExpectNear(path.PointAtShare(-1), {0, 0, 0});
    ExpectNear(path.PointAtShare(2), {100, 300, 0});
}

TEST(BezierPath, ClosedPathsRunBackToTheirFirstAnchorAndHandlesOnAnchorsKeepATangent) {
    // A rounded square of four segments, handles pulled onto the anchors (straight sides).
    std::vector<Vec3> square = {{0, 0, 0},   {0, 0, 0},     {100, 0, 0},   {100, 0, 0},
                                {100, 0, 0}, {100, 100, 0}, {100, 100, 0}, {100, 100, 0},
                                {0, 100, 0}, {0, 100, 0},   {0, 100, 0},   {0, 0, 0}};
    BezierPath path;
    // Twelve points make four segments, the last one running from (0, 100) back to the first
    // anchor.
    ASSERT_TRUE(path.Set(square, true, 50));
    EXPECT_EQ(path.SegmentCount(), 4);
    EXPECT_NEAR(path.Length(), 400, 0.5f);
    ExpectNear(path.PointAtShare(1), {0, 0, 0});
    // With a handle on its anchor the derivative there is zero and gives no direction, yet the
    // tangent must still point along the side.
    ExpectNear(path.TangentAtShare(0), {1, 0, 0});
    ExpectNear(path.TangentAtShare(1), {0, -1, 0});
}

TEST(BezierPath, FilesThatBreakTheRulesAreRefused) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"points": [[0, 0], [1, 0], [2, 0]]})", "an open spline has 3 points per segment and one more"},
        {R"({"points": [[0, 0], [1, 0], [2, 0], [3, 0]], "closed": true})", "a closed spline has 3 points"},
        {R"({"points": [[0, 0], [1, 0], [2], [3, 0]]})", "points[2]: expected [x, y] or [x, y, z]"},
        {R"({"points": [[0, 0], [1, 0], [2, 0], [3, 0]], "resolution": 0})",
         "resolution: expected a whole number"},
        {R"({"points": [], "loop": true})", "unknown key \"loop\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        BezierPath path;
        std::string error;
        EXPECT_FALSE(ParseSpline(c.json, path, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // A refused path stays empty, so nothing half read is left behind.
        EXPECT_TRUE(path.IsEmpty());
    }
}

TEST(BezierSpline, AnswersInWorldSpaceAndFollowsItsObject) {
    HeadlessRunner runner;
    RegisterAnimComponents();
    Engine::Instance().Scenes().RegisterSceneSource("Curves", R"({"objects": [
      {"name": "Track", "position": [10, 20, 0], "scale": [2, 2, 1], "components": [
         {"type": "BezierSpline", "path": {"points": [[0, 0], [10, 0], [20, 0], [30, 0]], "resolution": 10}}]},
      {"name": "Nothing", "components": [{"type": "BezierSpline"}]}]})");
    ASSERT_TRUE(Engine::Instance().Scenes().LoadScene("Curves", LoadSceneMode::Additive));
    Scene* scene = Engine::Instance().Scenes().GetSceneByName("Curves");
    BezierSpline* spline = scene->Find("Track")->GetComponent<BezierSpline>();
    // The local length of 30 is doubled by the object's scale.
    EXPECT_NEAR(spline->Length(), 60, 1e-3f);
    // The middle is 15 in local units; scaled by 2 and moved by (10, 20) that is (40, 20).
    ExpectNear(spline->GetPointAt(0.5f), {40, 20, 0});
    scene->Find("Track")->GetTransform().SetPosition({0, 0, 0});
    // Only the object has moved since the last question, so the answer must use its current
    // transform.
    ExpectNear(spline->GetPointAt(1), {60, 0, 0});
    ExpectNear(spline->GetTangentAt(0.3f), {1, 0, 0});
    ASSERT_EQ(spline->AnchorCount(), 2);
    // The index counts anchors and skips handles, so anchor 1 is the fourth control point.
    ExpectNear(spline->GetAnchor(1), {60, 0, 0});

    BezierSpline* empty = scene->Find("Nothing")->GetComponent<BezierSpline>();
    Vec3 p{7, 7, 7};
    // Without a path the call reports false and leaves the caller's point as it was.
    EXPECT_FALSE(empty->TryGetPointAt(0.5f, p));
    EXPECT_EQ(p, Vec3(7, 7, 7));
    EXPECT_EQ(empty->Length(), 0);
    // A component loaded without a path can still be given one later, and its length is then
    // measured anew.
    EXPECT_TRUE(empty->SetControlPoints({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}}, false));
    EXPECT_NEAR(empty->Length(), 3, 1e-3f);
}
