#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

// A 400 x 300 parent rectangle (pivot in its centre) under an unscaled canvas on a 400 x 300 screen.
class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::SetScreenSize(400, 300);
        Object* root = scene->CreateObject("Canvas");
        RectTransform::Of(*root);
        canvas = root->AddComponent<Canvas>();
        parent = &RectTransform::Of(*root->CreateChild("Parent"));
        parent->SetAnchors({0, 0}, {1, 1});
        parent->SetSizeDelta({0, 0});
        child = &RectTransform::Of(*parent->GetObject().CreateChild("Child"));
    }

    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Rects");
    Canvas* canvas = nullptr;
    RectTransform* parent = nullptr;
    RectTransform* child = nullptr;
};

struct RectCase {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect rect;    // expected, local
    Vec2 localXY; // expected transform position in the parent
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectAndThePosition) {
    const RectCase cases[] = {
        // Centred anchors: the size is sizeDelta, the position the offset from the parent's centre.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {10, 20}},
        // Top-left anchor, pivot top-left: 5 in from the left, 5 down from the top.
        {{0, 1}, {0, 1}, {0, 1}, {5, -5}, {60, 60}, {0, -60, 60, 60}, {-195, 145}},
        // Stretched across, 20 narrower than the parent, pivot at the bottom.
        {{0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 0}, {-20, 40}, {-190, 0, 380, 40}, {0, 0}},
        // Stretched both ways: the parent's rectangle less sizeDelta, offset by anchoredPosition.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {3, 4}, {0, -100}, {-200, -100, 400, 200}, {3, 4}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.anchorMin.x << "," << c.anchorMin.y << " " << c.pivot.x);
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(child->GetRect(), c.rect);
        EXPECT_EQ(child->GetTransform().LocalPosition().XY(), c.localXY);
        EXPECT_EQ(child->LocalPosition().XY(), c.localXY);
    }
}

TEST_F(RectTransformTest, ParentResizeKeepsTheAnchoredPosition) {
    child->SetAnchors({1, 1}, {1, 1});
    child->SetAnchoredPosition({-10, -10});
    EXPECT_EQ(child->GetTransform().LocalPosition().XY(), (Vec2{190, 140}));
    Input::SetScreenSize(800, 600);
    runner.Step();
    EXPECT_EQ(child->anchoredPosition, (Vec2{-10, -10}));
    EXPECT_EQ(child->GetTransform().LocalPosition().XY(), (Vec2{390, 290}));
}

TEST_F(RectTransformTest, DirectTransformWritesBecomeTheAnchoredPosition) {
    child->SetAnchors({0, 0}, {0, 0});
    child->GetTransform().SetLocalPosition({-150, -100, 0});
    runner.Step();
    EXPECT_EQ(child->anchoredPosition, (Vec2{50, 50}));
    child->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(child->anchoredPosition, (Vec2{200, 150}));
}

TEST_F(RectTransformTest, ScreenPointToLocalPointFollowsRotationAndScale) {
    child->SetSizeDelta({100, 100});
    child->SetAnchoredPosition({50, 0});
    child->GetTransform().SetLocalEulerAngles({0, 0, 90});
    child->GetTransform().SetLocalScale({2, 2, 1});
    // The child's centre is at screen (250, 150); its local +x now points up the screen, twice as long.
    Vec2 local;
    ASSERT_TRUE(child->ScreenPointToLocalPoint({250, 170}, local));
    EXPECT_NEAR(local.x, 10, 1e-4);
    EXPECT_NEAR(local.y, 0, 1e-4);
    EXPECT_TRUE(child->ContainsScreenPoint({250 + 99, 150}));
    EXPECT_FALSE(child->ContainsScreenPoint({250 + 101, 150}));
    // Turned edge-on, nothing maps.
    child->GetTransform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(child->ScreenPointToLocalPoint({250, 150}, local));
}

struct ScalerCase {
    int width, height;
    float match;
    float scale;
};

TEST_F(RectTransformTest, CanvasScalerMatchesWidthOrHeightInLogSpace) {
    auto* scaler = canvas->GetObject().AddComponent<CanvasScaler>();
    scaler->referenceResolution = {320, 568};
    const ScalerCase cases[] = {
        {640, 1136, 0, 2},
        {640, 1136, 1, 2},              // same aspect: either way
        {1080, 2340, 0, 3.375f},        // tall phone matched by width
        {1536, 2048, 1, 2048 / 568.0f}, // tablet matched by height
        {1280, 568, 0.5f, 2},           // geometric mean of 4 and 1
    };
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        scaler->matchWidthOrHeight = c.match;
        Input::SetScreenSize(c.width, c.height);
        runner.Step();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4);
        // The canvas spans the screen: its corners are the screen's corners.
        Rect world = canvas->GetComponent<RectTransform>()->WorldRect();
        EXPECT_NEAR(world.x, 0, 1e-3);
        EXPECT_NEAR(world.y, 0, 1e-3);
        EXPECT_NEAR(world.width, c.width, 1e-2);
        EXPECT_NEAR(world.height, c.height, 1e-2);
        Vec2 centre = canvas->ScreenToCanvasPoint({c.width * 0.5f, c.height * 0.5f});
        EXPECT_NEAR(centre.x, 0, 1e-3);
        EXPECT_NEAR(centre.y, 0, 1e-3);
        Vec2 corner =
            canvas->WorldToCanvasPoint({static_cast<float>(c.width), static_cast<float>(c.height), 0});
        EXPECT_NEAR(corner.x, c.width / c.scale / 2, 1e-2);
        Vec3 back = canvas->CanvasToWorldPoint(corner);
        EXPECT_NEAR(back.y, c.height, 1e-2);
    }
}

} // namespace
