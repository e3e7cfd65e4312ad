/*
 * Checks that a hit zone component makes a button clickable beyond its own picture. The component
 * creates an invisible child of the given size, and touches landing there reach the button as
 * press, release and click. The tests send touches at screen positions and watch the click counter
 * fed by the button's listener.
 */
#include "screens/UIButtonHitZone.h"

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EmptyGraphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

// A 40 x 40 button in the middle of a 200 x 200 screen, widened to 120 x 80.
class UIButtonHitZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::SetScreenSize(200, 200);
        Object* canvas = scene->CreateObject("Canvas");
        RectTransform::Of(*canvas).SetSizeDelta({200, 200});
        canvas->AddComponent<Canvas>();
        buttonObject = canvas->CreateChild("Button");
        // The object stays inactive while the zone gets its size, so that activation finds 120 x
        // 80 and not the component's defaults.
        buttonObject->SetActive(false);
        RectTransform::Of(*buttonObject).SetSizeDelta({40, 40});
        buttonObject->AddComponent<Image>();
        buttonObject->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        auto* zone = buttonObject->AddComponent<UIButtonHitZone>();
        zone->width = 120;
        zone->height = 80;
        buttonObject->SetActive(true);
        runner.Step();
    }

    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Menu");
    Object* buttonObject = nullptr;
    int clicks = 0;
};

TEST_F(UIButtonHitZoneTest, AnInvisibleZoneAroundTheButtonClicksIt) {
    // The child is found by name, since the component makes it and the fixture holds no pointer to
    // it.
    Object* zone = buttonObject->FindChild("Button Hit Zone");
    ASSERT_TRUE(zone);
    EXPECT_EQ(RectTransform::Of(*zone).Size(), (Vec2{120, 80}));
    ASSERT_TRUE(zone->GetComponent<EmptyGraphic>());

    struct Case {
        Vec2 tap;
        int clicks;
    };
    // Centred on (100, 100), the button covers 80 to 120 on both axes, and the zone 40 to 160
    // across and 60 to 140 in height. So x = 150 and y = 130 miss the button but hit the zone,
    // while x = 165 and y = 145 lie 5 outside it.
    const Case cases[] = {
        {{100, 100}, 1},                  // on the button
        {{150, 100}, 1},                  // beside it, inside the zone
        {{100, 130}, 1}, {{165, 100}, 0}, // past the zone
        {{100, 145}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tap.x << ", " << c.tap.y);
        // Cleared for each case, so a count of 1 also rules out a tap that clicks twice, through
        // the button and the zone.
        clicks = 0;
        runner.Tap(c.tap);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(UIButtonHitZoneTest, TheButtonStillSeesThePressAndTheRelease) {
    Button* button = buttonObject->GetComponent<Button>();
    // At x = 150 the touch is outside the button's own 80 to 120, so the pressed state can only
    // come by way of the zone.
    runner.TouchDown(0, {150, 100});
    runner.Step();
    EXPECT_TRUE(button->IsPressed()) << "the press was passed on";
    runner.TouchUp(0, {150, 100});
    runner.Step();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 1);
}

} // namespace
