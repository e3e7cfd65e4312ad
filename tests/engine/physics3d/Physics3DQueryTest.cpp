/*
 * Checks the queries that ask the 3D world or a single collider about geometry: raycasts, sphere
 * overlaps and closest points. Most ray tests turn a world point into a screen point, send that
 * through an orthographic camera to get a ray, and compare the hit with values worked out by hand.
 * The overlap and closest-point tests question the world or a collider directly. Only the test
 * that destroys a collider steps a frame, so the queries have to see transforms, sizes and flags
 * as they were just set.
 */
#include "engine/physics3d/CapsuleCollider.h"
#include "engine/physics3d/Ray3D.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/scene/Layers.h"
#include "tests/engine/physics3d/Physics3DFixture.h"

#include <array>
#include <cmath>

using namespace rb;

namespace {

constexpr Vec2 kScreen{640, 1136};
constexpr float kHalfHeight = 5;

// The default tolerance absorbs float rounding from rotations and the screen mapping. EXPECT
// rather than ASSERT lets one failure show all three components.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A camera at z = −10 looking along +z, as the game's orthographic camera does.
class CameraRayTest : public Physics3DFixture {
protected:
    // Built after the base fixture's members, so scene is already set here.
    Object* camera = scene->CreateObject("Camera");
    void SetUp() override { camera->GetTransform().SetPosition({0, 0, -10}); }

    bool Cast(Vec2 screenPoint, unsigned mask, RaycastHit3D& hit) {
        // The near distance is left at its default, with which the ray starts at the camera's own
        // z of −10.
        Ray3D ray = Ray3D::FromOrthographicCamera(screenPoint, kScreen, kHalfHeight, camera->GetTransform());
        return physics.Raycast(ray.origin, ray.direction, 10000, mask, hit);
    }
    // The screen point that sees the world point (x, y) straight ahead.
    static Vec2 ScreenAt(float x, float y) {
        // The view reaches 5 × 640 / 1136, about 2.817 units, to each side, so ScreenAt(2.5, 0) is
        // (604, 568). Nothing is clamped: ScreenAt(3, 0) gives an x of about 661 on the 640 wide
        // screen, and its ray still passes through x = 3.
        float halfWidth = kHalfHeight * kScreen.x / kScreen.y;
        return {(x / halfWidth + 1) / 2 * kScreen.x, (y / kHalfHeight + 1) / 2 * kScreen.y};
    }
};

TEST_F(CameraRayTest, OrthographicRayStartsOnTheNearPlaneAlongForward) {
    camera->GetTransform().SetEulerAngles({0, 90, 0}); // looking along +x
    Ray3D ray =
        Ray3D::FromOrthographicCamera({0, kScreen.y}, kScreen, kHalfHeight, camera->GetTransform(), 0.3f);
    ExpectNear(ray.direction, {1, 0, 0});
    float halfWidth = kHalfHeight * kScreen.x / kScreen.y;
    // The top left corner: up is +y, and the camera's right is −z once turned.
    ExpectNear(ray.origin, Vec3{0.3f, kHalfHeight, -10 + halfWidth});

    // A screen of zero size leaves nothing to divide by; the ray then starts at the camera's
    // position and the screen point has no effect.
    Ray3D degenerate = Ray3D::FromOrthographicCamera({5, 5}, {0, 0}, kHalfHeight, camera->GetTransform());
    ExpectNear(degenerate.origin, {0, 0, -10});
}

TEST_F(CameraRayTest, PicksTheNearestOfOverlappingBoxesOnTheMaskedLayers) {
    BoxCollider* front = AddBox("Front", {0, 0, 0}, {2, 2, 2}, Layers::Touchable3D);
    BoxCollider* back = AddBox("Back", {0, 0, 0.5f}, {6, 2, 2}, Layers::Default);

    struct Case {
        const char* label;
        Vec2 screen;
        unsigned mask;
        Collider3D* expected;
        // The z of the expected hit point; rows that expect a miss leave it unread.
        float z;
    };
    const Case cases[] = {
        {"both layers, centre", ScreenAt(0, 0), Layers::AllLayers, front, -1},
        {"only the front's layer", ScreenAt(0, 0), Layers::Mask(Layers::Touchable3D), front, -1},
        {"only the back's layer: the front is passed through", ScreenAt(0, 0), Layers::Mask(Layers::Default),
         back, -0.5f},
        {"beside the front box", ScreenAt(2.5f, 0), Layers::AllLayers, back, -0.5f},
        {"beside the front box, front's layer only", ScreenAt(2.5f, 0), Layers::Mask(Layers::Touchable3D),
         nullptr, 0},
        {"empty mask", ScreenAt(0, 0), 0, nullptr, 0},
        {"above both", ScreenAt(0, 1.5f), Layers::AllLayers, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RaycastHit3D hit;
        bool found = Cast(c.screen, c.mask, hit);
        // ASSERT ends the test on a mismatch, so the checks below never dereference a null
        // expected collider.
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider.Get(), c.expected);
        EXPECT_EQ(hit.object.Get(), &c.expected->GetObject());
        EXPECT_NEAR(hit.point.z, c.z, 1e-3);
        // The ray starts at z = −10, so a hit at z = −1 lies 9 units along it.
        EXPECT_NEAR(hit.distance, 10 + c.z, 1e-3);
        ExpectNear(hit.normal, {0, 0, -1});
    }
}

// The part joins the body of its parent object, so a hit names the part's collider and object but
// the parent's body. The second cast aims at the body's own box, whose layer the mask leaves out.
TEST_F(CameraRayTest, HitReportsTheCollidersOwnObjectNotItsBody) {
    Rigidbody* body = AddBody("Body", {0, 5, 0});
    body->isKinematic = true;
    BoxCollider* part = AddBox("Part", {3, 0, 0}, {1, 1, 1}, Layers::Touchable3D, &body->GetObject());

    RaycastHit3D hit;
    ASSERT_TRUE(Cast(ScreenAt(3, 0), Layers::Mask(Layers::Touchable3D), hit));
    EXPECT_EQ(hit.collider.Get(), part);
    EXPECT_EQ(hit.object.Get(), &part->GetObject());
    EXPECT_EQ(hit.rigidbody.Get(), body);
    EXPECT_FALSE(Cast(ScreenAt(0, 5), Layers::Mask(Layers::Touchable3D), hit))
        << "the body's own box is Default";
}

// No frame is stepped here, so each raycast must itself pick up the transform changes made since
// the one before.
TEST_F(CameraRayTest, CollidersFollowTheirTransformsWithoutAStep) {
    BoxCollider* box = AddBox("Box", {0, 0, 0}, {1, 1, 1});
    RaycastHit3D hit;
    ASSERT_TRUE(Cast(ScreenAt(0, 0), Layers::AllLayers, hit));

    Transform& t = box->GetTransform();
    t.SetPosition({2, 1, 0});
    EXPECT_FALSE(Cast(ScreenAt(0, 0), Layers::AllLayers, hit));
    ASSERT_TRUE(Cast(ScreenAt(2, 1), Layers::AllLayers, hit));
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-3);

    // Scale grows the shape; turning the box puts its edge towards the camera.
    t.SetLocalScale({4, 4, 4});
    // Scaled by 4, the box at x = 2 spans x 0 to 4 with its near face at z = −2, so a ray at 3.9
    // still hits.
    ASSERT_TRUE(Cast(ScreenAt(3.9f, 1), Layers::AllLayers, hit));
    EXPECT_NEAR(hit.point.z, -2, 1e-3);
    t.SetLocalScale(Vec3::One());
    t.SetEulerAngles({0, 45, 0});
    ASSERT_TRUE(Cast(ScreenAt(2, 1), Layers::AllLayers, hit));
    // Half the diagonal of a unit square is √0.5, about 0.707, which is how far the edge stands in
    // front of the centre.
    EXPECT_NEAR(hit.point.z, -std::sqrt(0.5f), 1e-3);
}

TEST_F(CameraRayTest, CollidersSwitchOffWithTheirComponentAndObject) {
    BoxCollider* box = AddBox("Box", {0, 0, 0}, {1, 1, 1});
    RaycastHit3D hit;
    auto hits = [&] { return Cast(ScreenAt(0, 0), Layers::AllLayers, hit); };
    ASSERT_TRUE(hits());

    box->SetEnabled(false);
    EXPECT_FALSE(hits());
    box->SetEnabled(true);
    EXPECT_TRUE(hits());

    box->GetObject().SetActive(false);
    EXPECT_FALSE(hits());
    box->GetObject().SetActive(true);
    EXPECT_TRUE(hits());

    // The miss is wanted before the next frame runs, and again after it.
    Object::Destroy(box);
    EXPECT_FALSE(hits()) << "a destroyed collider stops at once";
    runner.Step();
    EXPECT_FALSE(hits());
}

// The near face is 9.5 units from the camera, so a reach of 100 finds the box and a reach of 9
// falls short. A zero direction has to give a miss.
TEST_F(CameraRayTest, TriggersAreHitUnlessLeftOut) {
    BoxCollider* box = AddBox("Box", {0, 0, 0}, {1, 1, 1});
    box->isTrigger = true;
    RaycastHit3D hit;
    Ray3D ray = Ray3D::FromOrthographicCamera(ScreenAt(0, 0), kScreen, kHalfHeight, camera->GetTransform());
    EXPECT_TRUE(physics.Raycast(ray.origin, ray.direction, 100, Layers::AllLayers, hit, true));
    EXPECT_FALSE(physics.Raycast(ray.origin, ray.direction, 100, Layers::AllLayers, hit, false));
    EXPECT_FALSE(physics.Raycast(ray.origin, ray.direction, 9, Layers::AllLayers, hit)) << "too short";
    EXPECT_FALSE(physics.Raycast(ray.origin, {0, 0, 0}, 100, Layers::AllLayers, hit));
}

using OverlapTest = Physics3DFixture;

// Touching counts as overlap. From (1.5, 0, 0) the face at x = 1 is 0.5 away, hence a hit at
// radius 0.5 and a miss at 0.49; from (2, 2, 2) the corner (1, 1, 1) is √3 away. The ball spans x
// 4 to 6, so a sphere at 2.5 with radius 1.6, covering 0.9 to 4.1, reaches both.
TEST_F(OverlapTest, SphereFindsCollidersItTouchesOnMaskedLayers) {
    // A 2×2×2 box at the origin and a unit sphere at x = 5.
    BoxCollider* box = AddBox("Box", {0, 0, 0}, {2, 2, 2}, Layers::RopeColliders);
    Object* ball = scene->CreateObject("Ball");
    ball->SetLayer(Layers::Rope1);
    ball->GetTransform().SetPosition({5, 0, 0});
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->radius = 1;

    const unsigned both = Layers::Mask(Layers::RopeColliders) | Layers::Mask(Layers::Rope1);
    struct Case {
        const char* label;
        Vec3 center;
        float radius;
        unsigned mask;
        std::vector<Collider3D*> expected;
    };
    const Case cases[] = {
        {"centre inside the box", {0.5f, 0, 0}, 0.1f, both, {box}},
        {"touching the box's face", {1.5f, 0, 0}, 0.5f, both, {box}},
        {"touching the box's corner", {2, 2, 2}, std::sqrt(3.0f), both, {box}},
        {"just short of the face", {1.5f, 0, 0}, 0.49f, both, {}},
        {"touching the ball", {3, 0, 0}, 1, both, {ball->GetComponent<SphereCollider>()}},
        {"between them, reaching both", {2.5f, 0, 0}, 1.6f, both, {box, sphere}},
        {"both in reach, box's layer masked off", {2.5f, 0, 0}, 1.6f, Layers::Mask(Layers::Rope1), {sphere}},
        {"empty mask", {0, 0, 0}, 10, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::array<Collider3D*, 10> found{};
        int count = physics.OverlapSphere(c.center, c.radius, c.mask, found);
        // Only the first count entries are compared. Their order matters too: the box, added
        // first, is expected before the sphere.
        EXPECT_EQ(std::vector<Collider3D*>(found.begin(), found.begin() + count), c.expected);
    }
}

TEST_F(OverlapTest, SphereLeavesOutTriggersWhenAskedAndStopsAtTheBuffer) {
    BoxCollider* solid = AddBox("Solid", {0, 0, 0}, {1, 1, 1});
    BoxCollider* trigger = AddBox("Trigger", {0.5f, 0, 0}, {1, 1, 1});
    trigger->isTrigger = true;

    std::array<Collider3D*, 10> found{};
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1, Layers::AllLayers, found, true), 2);
    ASSERT_EQ(physics.OverlapSphere({0, 0, 0}, 1, Layers::AllLayers, found, false), 1);
    EXPECT_EQ(found[0], solid);
    // Both boxes are in reach but the buffer holds one, so the returned count is capped at the
    // buffer's size.
    std::array<Collider3D*, 1> one{};
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1, Layers::AllLayers, one, true), 1);
}

using ClosestPointTest = Physics3DFixture;

// The expected result is the point clamped on each axis to the box, which spans x 9 to 11 and z −1
// to 1. So (13, 5, −4) becomes (11, 3, −1), and a point inside stays as it is.
TEST_F(ClosestPointTest, BoxGivesThePointItselfInsideOrOnItAndTheNearestSurfacePointOutside) {
    BoxCollider* box = AddBox("Box", {10, 0, 0}, {2, 4, 2});
    box->center = {0, 1, 0}; // spans y −1..3
    struct Case {
        Vec3 point;
        Vec3 expected;
    };
    const Case cases[] = {
        {{10, 1, 0}, {10, 1, 0}},         // inside
        {{11, 3, 1}, {11, 3, 1}},         // on a corner
        {{10, -1, 0.5f}, {10, -1, 0.5f}}, // on the bottom face
        {{13, 1, 0}, {11, 1, 0}},         // beside a face
        {{13, 5, -4}, {11, 3, -1}},       // off a corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << "," << c.point.z);
        ExpectNear(box->ClosestPoint(c.point), c.expected);
    }
}

// The overload with a pose takes position and rotation from its arguments but keeps the
// transform's scale: the half size is still 1, so (5, 10, 0) maps to x = 1 and not to 0.5.
TEST_F(ClosestPointTest, FollowsRotationScaleAndAGivenPose) {
    BoxCollider* box = AddBox("Box", {0, 0, 0}, {1, 1, 1});
    Transform& t = box->GetTransform();
    t.SetEulerAngles({0, 0, 45});
    t.SetLocalScale({2, 2, 2}); // a 2×2 square turned 45°: its corner sits at x = √2
    ExpectNear(box->ClosestPoint({5, 0, 0}), {std::sqrt(2.0f), 0, 0});

    // The same box placed at (0, 10, 0) without its turn.
    ExpectNear(box->ClosestPoint({5, 10, 0}, {0, 10, 0}, Quat::Identity()), {1, 10, 0});
    ExpectNear(box->ClosestPoint({0.5f, 10, 0}, {0, 10, 0}, Quat::Identity()), {0.5f, 10, 0});
}

TEST_F(ClosestPointTest, SphereAndCapsule) {
    Object* ball = scene->CreateObject("Ball");
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->radius = 1;
    ball->GetTransform().SetLocalScale({1, 3, 1}); // the largest axis sets the radius
    ExpectNear(sphere->ClosestPoint({0, 10, 0}), {0, 3, 0});
    // With a scaled radius of 3 this point lies inside the sphere and comes back unchanged.
    ExpectNear(sphere->ClosestPoint({0, 2, 0}), {0, 2, 0});

    Object* pill = scene->CreateObject("Pill");
    pill->GetTransform().SetPosition({10, 0, 0});
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 3; // sphere centres at y ±1
    // The height includes the round ends: 3 / 2 − 0.5 puts their centres 1 from the middle and the
    // tip at 1.5. The point (10.2, −1.1) is about 0.22 from the lower centre, within the radius of
    // 0.5, so it comes back unchanged.
    ExpectNear(capsule->ClosestPoint({10, 5, 0}), {10, 1.5f, 0});
    ExpectNear(capsule->ClosestPoint({12, 0.5f, 0}), {10.5f, 0.5f, 0});
    ExpectNear(capsule->ClosestPoint({10.2f, -1.1f, 0}), {10.2f, -1.1f, 0});
    // Direction 0 lays the capsule along x, which puts its tip at 10 + 1.5 = 11.5.
    capsule->direction = 0;
    ExpectNear(capsule->ClosestPoint({15, 0, 0}), {11.5f, 0, 0});
}

} // namespace
