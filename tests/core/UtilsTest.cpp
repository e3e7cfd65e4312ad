/*
 * Checks the core helpers with small inputs whose results can be worked out by hand. The geometry
 * and text cases call static functions directly, while each case that needs objects declares a
 * HeadlessRunner first, builds a scene through Engine::Instance() and then moves time on itself
 * with Step or StepSeconds. Expected values are exact where a helper must land on its target, and
 * carry a tolerance where frames or rounding come in.
 */
#include "core/Utils.h"

#include "core/CameraShake.h"
#include "core/CoreComponents.h"
#include "core/ObjectPool.h"
#include "core/QVLExtension.h"
#include "core/StringExtensions.h"
#include "core/TransformDeepChildExtension.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace rb;

TEST(QVLExtension, StrictInsideAndOverlapArea) {
    // The second triple is a half-size, so this box spans -1 to 1 on x and y.
    Bounds box{{0, 0, 0}, {1, 1, 0}};
    struct Case {
        Vec3 p;
        bool inside;
    };
    // z plays no part, so (0, 0, 5) is inside, while a point exactly on an edge counts as outside.
    const Case cases[] = {
        {{0, 0, 5}, true}, {{1, 0, 0}, false}, {{0, -1, 0}, false}, {{0.99f, 0.99f, 0}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(QVLExtension::ContainsPoint2D(box, c.p), c.inside);
    }
    // The other box spans 0 to 2 on both axes, which leaves a shared square of 1 by 1.
    EXPECT_FLOAT_EQ(QVLExtension::OverlappingArea(box, Bounds{{1, 1, 0}, {1, 1, 0}}), 1.0f);
    EXPECT_FLOAT_EQ(QVLExtension::OverlappingArea(box, Bounds{{2, 0, 0}, {1, 1, 0}}), 0.0f)
        << "touching edges";
    EXPECT_FLOAT_EQ(QVLExtension::OverlappingArea(box, Bounds{{5, 5, 0}, {1, 1, 0}}), 0.0f) << "disjoint";
    // x and y are clamped to the box, while z passes through unchanged.
    EXPECT_EQ(QVLExtension::ClosestPoint2D(box, {3, -3, 7}), Vec3(1, -1, 7));
}

TEST(Utils, SegmentIntersectionAndParallelLines) {
    Vec2 p;
    EXPECT_TRUE(Utils::Segment2SegmentIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}, p));
    EXPECT_NEAR(p.x, 1, 1e-6);
    EXPECT_NEAR(p.y, 1, 1e-6);
    // The first segment stops at 0.9 and the crossing is at (1, 1), so meeting as endless lines is
    // not enough.
    EXPECT_FALSE(Utils::Segment2SegmentIntersection({0, 0}, {0.9f, 0.9f}, {0, 2}, {2, 0}, p))
        << "short of the crossing";
    EXPECT_FALSE(Utils::Segment2SegmentIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1}, p)) << "parallel";
    // After the refusal p reads (0, 0) and not the (1, 1) of the first hit, so the result flag has
    // to be checked before p is used.
    EXPECT_EQ(p, Vec2(0, 0));
    EXPECT_TRUE(Utils::Line2LineIntersection({0, 0}, {1, 1}, {0, 2}, {2, 0}, p));
    EXPECT_NEAR(p.x, 1, 1e-6);
}

TEST(Utils, ClosestPointsAndPolygons) {
    // The projection falls at x = 15, past the end, and is pulled back to the end point.
    EXPECT_EQ(Utils::closestPointOnLineSegment({0, 0}, {10, 0}, {15, 3}), Vec2(10, 0));
    // Both ends coincide, so the squared length is 0 and cannot be divided by; the shared point is
    // the answer.
    EXPECT_EQ(Utils::closestPointOnLineSegment({2, 2}, {2, 2}, {5, 5}), Vec2(2, 2)) << "degenerate segment";
    std::vector<Vec2> square{{0, 0}, {0, 4}, {4, 4}, {4, 0}};
    EXPECT_TRUE(Utils::IsPointInPolygon(square, {2, 2}));
    EXPECT_FALSE(Utils::IsPointInPolygon(square, {5, 2}));
    // The nearest edge is the top one at y = 4, and a point inside still gets a positive distance.
    EXPECT_FLOAT_EQ(Utils::minDistFromPolygon(square, {2, 3}), 1.0f);
    // With no vertices the closest point falls back to the origin, and the distance becomes the
    // largest float so that it loses every comparison for the nearest polygon.
    EXPECT_EQ(Utils::closestPointInPolygon({}, {1, 1}), Vec2(0, 0));
    EXPECT_EQ(Utils::minDistFromPolygon({}, {1, 1}), std::numeric_limits<float>::max());
    EXPECT_FLOAT_EQ(Utils::CalcPolygonArea(square), 16.0f);
    EXPECT_TRUE(Utils::IsConvexPolygon(square));
    // The vertex (2, 1) dents the bottom edge inwards, so the turns do not all go the same way.
    EXPECT_FALSE(Utils::IsConvexPolygon({{0, 0}, {2, 1}, {4, 0}, {2, 4}}));
    EXPECT_TRUE(Utils::IsClockwise({0, 0}, {0, 4}, {4, 4}, {4, 0}));
    std::vector<Vec2> ccw{{0, 0}, {4, 0}, {4, 4}};
    // Works in place by reversing the order, so the last vertex (4, 4) comes to the front.
    Utils::EnsureClockwise(ccw);
    EXPECT_EQ(ccw.front(), Vec2(4, 4));
}

TEST(Utils, RotateBezierAndReduce) {
    // The offset from the pivot (1, 1) is (1, 0); a quarter turn makes it (0, 1), which gives (1,
    // 2).
    Vec2 r = Utils::rotateVector2({2, 1}, {1, 1}, static_cast<float>(M_PI / 2));
    EXPECT_NEAR(r.x, 1, 1e-6);
    EXPECT_NEAR(r.y, 2, 1e-6) << "counter-clockwise";
    EXPECT_EQ(Utils::CubicBezier2DAt({0, 0}, {1, 0}, {2, 0}, {3, 0}, 0.5f), Vec2(1.5f, 0));
    // A point close to its predecessor and a collinear one are dropped.
    std::vector<Vec2> path{{0, 0}, {0.1f, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}};
    std::vector<Vec2> reduced = Utils::ReducePoints(path, 1.0f, 5.0f);
    // (0.1, 0) is almost on the start and (5, 0) lies on the line to (10, 0). The two right-angled
    // corners stay, and so do both ends of the path.
    EXPECT_EQ(reduced, (std::vector<Vec2>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
}

TEST(Utils, FindClosestShuffleAndText) {
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("U");
    Object* a = scene->CreateObject("A");
    Object* b = scene->CreateObject("B");
    a->GetTransform().SetPosition({3, 0, 0});
    b->GetTransform().SetPosition({-3, 0, 9});
    std::vector<Object*> items{a, b};
    EXPECT_EQ(Utils::FindClosestFromList(items, {0, 0, 0}, 4), a) << "earlier on ties";
    // Object a is exactly 3 away, and a distance equal to the limit does not count.
    EXPECT_EQ(Utils::FindClosestFromList(items, {0, 0, 0}, 3), nullptr) << "strictly within";
    EXPECT_EQ(Utils::FindClosestFromList(items, {3, 0, 0}, 0), nullptr) << "max distance 0";
    // Object b is 1 away in the plane, but its z of 9 would put it beyond the limit of 4 if depth
    // counted.
    EXPECT_EQ(Utils::FindClosestFromList2D(items, {-2, 0, 0}, 4), b) << "z ignored";

    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    // The fixed seed makes the run repeatable. Sorting afterwards checks that no element was lost
    // or doubled, without depending on the order the shuffle produced.
    Random::InitState(3);
    Utils::Shuffle(list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    EXPECT_EQ(StringExtensions::FirstCharToUpper("a"), "A");
    // These letters take two bytes in UTF-8, so raising the first byte alone would corrupt the
    // text.
    EXPECT_EQ(StringExtensions::FirstCharToUpper("ёлка"), "Ёлка");
    EXPECT_EQ(StringExtensions::FirstCharToUpper("éte"), "Éte");
    EXPECT_EQ(StringExtensions::FirstCharToUpper("ωμέγα"), "Ωμέγα");
    EXPECT_EQ(StringExtensions::FirstCharToUpper("1x"), "1x");
    EXPECT_EQ(StringExtensions::FirstCharToUpper(""), "");

    EXPECT_EQ(Utils::getMoneyString(-1), "");
    EXPECT_EQ(Utils::getMoneyString(999), "999");
    EXPECT_EQ(Utils::getMoneyString(1500), "1.5K");
    // Capitals are lowered and the comma, space and line break dropped, while the exclamation mark
    // stays; "123%" leaves nothing.
    EXPECT_EQ(Utils::getValueToLocalisationKey("Hello, World!\n"), "helloworld!");
    EXPECT_EQ(Utils::getValueToLocalisationKey("123%"), "");
}

TEST(TransformDeepChildExtension, SearchOrder) {
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("T");
    Object* root = scene->CreateObject("Root");
    Object* a = root->CreateChild("A");
    Object* deep = a->CreateChild("Target");
    Object* direct = root->CreateChild("Target");
    // The Target under A was created earlier and a plain depth-first walk would meet it first, so
    // the direct children have to be checked before going deeper.
    EXPECT_EQ(TransformDeepChildExtension::FindDeepChild(*root, "Target"), direct) << "a direct child first";
    EXPECT_EQ(TransformDeepChildExtension::FindDeepChild(*a, "Target"), deep);
    auto* pa = a->AddComponent<ObjectPool>();
    auto* pd = deep->AddComponent<ObjectPool>();
    auto* pr = root->AddComponent<ObjectPool>();
    EXPECT_EQ(TransformDeepChildExtension::FindAllDeepChildOfType<ObjectPool>(*root),
              (std::vector<ObjectPool*>{pa, pd}))
        << "parent excluded, depth first";
    (void)pr;
}

TEST(Utils, DeactivateByTypeTakesTheFirstActiveCarrierOfTheLoadedScenes) {
    HeadlessRunner runner;
    Scene* first = Engine::Instance().Scenes().CreateScene("First");
    Scene* second = Engine::Instance().Scenes().CreateScene("Second");
    Object* hidden = first->CreateObject("Hidden");
    hidden->AddComponent<ObjectPool>();
    hidden->SetActive(false);
    Object* nested = first->CreateObject("Root")->CreateChild("Nested");
    nested->AddComponent<ObjectPool>();
    Object* later = second->CreateObject("Later");
    later->AddComponent<ObjectPool>();

    // Hidden is passed over because it is already inactive. Nested is found below Root before the
    // search reaches the second scene, and one call switches off one object only.
    Utils::DeactivateByType<ObjectPool>();
    EXPECT_FALSE(nested->IsActiveSelf());
    EXPECT_TRUE(later->IsActiveSelf());
    // Nested is now inactive itself, so the same call moves on to Later.
    Utils::DeactivateByType<ObjectPool>();
    EXPECT_FALSE(later->IsActiveSelf());
    Utils::DeactivateByType<ObjectPool>(); // none left: nothing happens
    Utils::DeactivateByType<CameraShake>();
}

TEST(Utils, DrawBoundsGizmoLogsTheOutline) {
    LogCapture log;
    // Centre (1, 2) with half-size (3, 4) gives x from -2 to 4 and y from -2 to 6; z is left out
    // of the text.
    Utils::DrawBoundsGizmo(Bounds{{1, 2, 5}, {3, 4, 9}}, Color(1, 0, 0, 1));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "gizmo: rectangle (-2, -2) - (4, -2) - (4, 6) - (-2, 6) in rgba(1, 0, 0, 1)");
}

TEST(ObjectPool, FillsFromTemplateAndNeverGrows) {
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("P");
    Object* poolObject = scene->CreateObject("Pool");
    // The object stays inactive until the pool's fields are set, so whatever the pool does on
    // activation sees the final template and size.
    poolObject->SetActive(false);
    Object* templ = poolObject->CreateChild("Item");
    auto* pool = poolObject->AddComponent<ObjectPool>();
    pool->objectToPool = templ;
    pool->PrecreatePool = true;
    pool->size = 10;
    poolObject->SetActive(true);
    runner.Step();
    // The template is already a child, so a total of 10 rather than 11 shows that size is not
    // counted on top of it.
    EXPECT_EQ(poolObject->ChildCount(), 10);
    EXPECT_EQ(pool->UnusedObjectsInPool(), 10);
    // Each object received is activated, which takes it out of the unused ones. After ten the pool
    // answers null and creates no further child.
    for (int i = 0; i < 10; ++i)
        pool->GetPooledObject()->SetActive(true);
    EXPECT_EQ(pool->GetPooledObject(), nullptr);
    EXPECT_EQ(poolObject->ChildCount(), 10);
    EXPECT_EQ(ObjectPool::Instance(), pool);
}

TEST(ObjectPool, ChildrenSetTheSizeUnlessPrecreating) {
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("P");
    Object* poolObject = scene->CreateObject("Pool");
    poolObject->SetActive(false);
    for (int i = 0; i < 3; ++i)
        poolObject->CreateChild("Item");
    auto* pool = poolObject->AddComponent<ObjectPool>();
    // PrecreatePool keeps its default here, so the three existing children decide and size is
    // rewritten from 10 to 3.
    pool->size = 10;
    poolObject->SetActive(true);
    runner.Step();
    EXPECT_EQ(pool->size, 3);
    EXPECT_EQ(pool->UnusedObjectsInPool(), 3);
}

TEST(CameraShake, FullUntilHalfwayThenFadesAndReturns) {
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("C");
    Object* camera = scene->CreateObject("Camera");
    camera->GetTransform().SetLocalPosition({5, 5, -10});
    auto* shake = camera->AddComponent<CameraShake>();
    runner.Step();
    shake->Shake(0.5f, 2, 10);
    float maxLate = 0;
    // Thirty frames of 1/60 s cover the 0.5 s shake exactly, so the last pass sees the camera at
    // rest.
    for (int frame = 1; frame <= 30; ++frame) {
        runner.Step();
        Vec3 offset = camera->GetTransform().LocalPosition() - Vec3{5, 5, -10};
        float t = frame / 60.0f;
        // The damper stays 1 up to 0.25 s and then falls in a straight line to 0 at 0.5 s. At
        // frame 24, t = 0.4 gives 2 * 0.8 - 1 = 0.6, so the damper is 0.4 and the limit 12.
        float damper = 1 - std::min(std::max(2 * (t / 0.5f) - 1, 0.0f), 1.0f);
        // The noise lies in (-1, 1], so 2n - 1 reaches up to three times the magnitude.
        EXPECT_LE(std::fabs(offset.x), 30 * damper + 1e-3f) << "frame " << frame;
        EXPECT_EQ(offset.z, 0);
        if (t > 0.45f && frame < 30) maxLate = std::max(maxLate, std::fabs(offset.x));
    }
    // At 0.45 s the damper is 0.2, so no later offset may exceed 30 * 0.2 = 6.
    EXPECT_LE(maxLate, 6.0f);
    EXPECT_FALSE(shake->IsShaking());
    // Compared exactly, because the end of a shake must restore the starting position without
    // leaving any drift.
    EXPECT_EQ(camera->GetTransform().LocalPosition(), Vec3(5, 5, -10));
    EXPECT_EQ(CameraShake::clampf(5, 3, 1), 3);
    // The limit of 30 used above rests on this range: 2n - 1 then runs from just above -3 to 1,
    // times the magnitude of 10.
    for (int x : {0, 1, 1000, -77}) {
        float n = CameraShake::noise(x, 0);
        EXPECT_GT(n, -1.0f);
        EXPECT_LE(n, 1.0f);
    }
}

namespace {
// Empty on purpose: it only lends the panel a component on which StartRoutine can be called.
struct RoutineOwner : Component {};
} // namespace

TEST(UtilsObjects, FadeScaleTexturesAndMeshes) {
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("O");
    Object* panel = scene->CreateObject("Panel");
    auto* image = panel->AddComponent<Image>();
    panel->AddComponent<RoutineOwner>()->StartRoutine(Utils::FadeTo(image, 0.0f, 0.5f));
    runner.StepSeconds(0.25f);
    // Halfway through the fade alpha is near 0.5. One frame moves it by about 0.033, so the
    // tolerance absorbs a frame of difference.
    EXPECT_NEAR(image->color.a, 0.5f, 0.05f);
    // The total of 0.55 s runs past the end of the fade, where alpha must be exactly 0.
    runner.StepSeconds(0.3f);
    EXPECT_EQ(image->color.a, 0.0f);

    panel->SetActive(false);
    // The panel starts inactive and has to be active as soon as the call returns, before any frame
    // has run.
    Utils::ShowAndScaleWithAnimation(*panel, {0, 0, 0}, {2, 2, 2}, 0.5f);
    EXPECT_TRUE(panel->IsActiveSelf());
    runner.StepSeconds(0.55f);
    EXPECT_EQ(panel->GetTransform().LocalScale(), Vec3(2, 2, 2));

    // Two pixels, black and white, stretched to four: the ends keep their colours and the middle
    // ones must rise from left to right.
    auto source = Texture::Create(2, 1);
    source->SetPixel(0, 0, Color::Black());
    source->SetPixel(1, 0, Color::White());
    auto scaled = Utils::ScaleTexture(*source, 4, 1);
    EXPECT_EQ(scaled->Width(), 4);
    EXPECT_LT(scaled->GetPixel(0, 0).r, 0.1f);
    EXPECT_GT(scaled->GetPixel(3, 0).r, 0.9f);
    EXPECT_GT(scaled->GetPixel(2, 0).r, scaled->GetPixel(1, 0).r) << "bilinear ramp";

    Mesh mesh;
    // An empty mesh has no count to divide by and answers (0, 0).
    EXPECT_EQ(Utils::GetMeshAveragePosition(mesh), Vec2(0, 0));
    mesh.SetPositions({{0, 0, 0}, {4, 2, 9}});
    // The average is taken over x and y only: (0 + 4) / 2 and (0 + 2) / 2.
    EXPECT_EQ(Utils::GetMeshAveragePosition(mesh), Vec2(2, 1));
    EXPECT_EQ(Utils::CloneMesh(mesh)->Positions().size(), 2u);
    EXPECT_EQ(Utils::LoadTexture("images/no_such_picture.png"), nullptr);
}
