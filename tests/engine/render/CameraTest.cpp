/*
 * Checks the camera's conversions between pixels, viewport fractions and world points, the choice
 * of the main camera, and how a trail gains and loses points. The camera tests share a fixture
 * with one tagged camera at (10, 20, -10), whose orthographic size is left at its default, so the
 * expected numbers rest on that default. The trail test builds its own scene and moves an object
 * between steps.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::SetScreenSize(640, 1136);
        Object* eye = scene->CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        eye->GetTransform().SetLocalPosition({10, 20, -10});
        camera = eye->AddComponent<Camera>();
    }
    HeadlessRunner runner;
    // Members are initialised in declaration order, so the scene is created after the runner and
    // before SetUp uses it.
    Scene* scene = Engine::Instance().Scenes().CreateScene("Cameras");
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ConvertsBetweenScreenViewportAndWorld) {
    EXPECT_EQ(Camera::Main(), camera);
    // 284 half-height on a 640 x 1136 screen: 160 x 284 half extents, 0.5 units per pixel.
    ExpectNear(camera->ViewportToWorldPoint({0, 0, 0}), {-150, -264, -10});
    // The z of a viewport or screen point is the distance in front of the camera: -10 + 1 = -9.
    ExpectNear(camera->ViewportToWorldPoint({1, 1, 1}), {170, 304, -9});
    ExpectNear(camera->ScreenToWorldPoint({320, 568, 10}), {10, 20, 0});
    // Screen y counts up from the bottom, so 1136 is the top edge: 20 + 284 = 304.
    ExpectNear(camera->ScreenToWorldPoint({0, 1136, 0}), {-150, 304, -10});
    const Vec3 world{42, -17, 5};
    ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);
    ExpectNear(camera->WorldToViewportPoint({10, 20, 0}), {0.5f, 0.5f, 10});

    camera->GetTransform().SetLocalEulerAngles({0, 0, 90}); // screen right is world up
    // Pixel 640 is 320 pixels right of the centre, or 160 units, and the turn sends them along y:
    // 20 + 160 = 180.
    ExpectNear(camera->ScreenToWorldPoint({640, 568, 10}), {10, 180, 0});
    ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndSkipsDisabledOnes) {
    Object* other = scene->CreateObject("Other");
    Camera* second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(TrailRendererTest, RecordsByDistanceAndForgetsOldPoints) {
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Trail");
    Object* o = scene->CreateObject("Comet");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 1;
    runner.Step();
    EXPECT_EQ(trail->PositionCount(), 1);
    // 0.5 is under the minVertexDistance of 1, measured from the point recorded at the origin.
    o->GetTransform().SetLocalPosition({0.5f, 0, 0}); // too close to record
    runner.Step();
    EXPECT_EQ(trail->PositionCount(), 1);
    o->GetTransform().SetLocalPosition({3, 0, 0});
    runner.Step();
    ASSERT_EQ(trail->PositionCount(), 2);
    EXPECT_EQ(trail->GetPosition(1), Vec3(3, 0, 0));
    EXPECT_GE(trail->GetBounds().Max().x, 3);
    // One second is twice the trail's lifetime of 0.5, so both recorded points run out.
    runner.StepSeconds(1);
    // Every old point expired; the standing object is recorded afresh.
    ASSERT_EQ(trail->PositionCount(), 1);
    EXPECT_EQ(trail->GetPosition(0), Vec3(3, 0, 0));
    trail->AddPosition({1, 1, 0});
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
}

} // namespace
