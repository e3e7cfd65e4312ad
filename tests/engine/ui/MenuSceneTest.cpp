/*
 * Plays the menu scene from start to finish with simulated touches and checks clicks, tints,
 * layout, scrolling, raycasts and error logging. The fixture registers and loads the scene, then
 * steps one frame before a test begins. Tests give positions in canvas units, convert them to
 * pixels, feed touches to the runner and step frames so the UI can react. Results are read from
 * the listener's counters, the drag recorder or the components themselves.
 */
#include "tests/engine/ui/MenuScene.h"

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Ui.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rb;

namespace {

// Canvas units to screen pixels for this menu.
Vec2 Screen(float x, float y) { return {320 + 2 * x, 568 + 2 * y}; }

// Loads a new copy of the menu for each test. The raw pointers refer to objects in that scene,
// which the fixture does not own.
class MenuSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration has to come before the load, which looks the scene up by name.
        RegisterMenuScene();
        Input::SetScreenSize(640, 1136);
        ASSERT_TRUE(Engine::Instance().Scenes().LoadScene("Menu", LoadSceneMode::Single));
        scene = Engine::Instance().Scenes().GetSceneByName("Menu");
        // Lets one frame run so that layout has placed the tiles and sized the content before a
        // test measures or taps them.
        runner.Step();
        listener = Find("Canvas/Listener")->GetComponent<ClickCounter>();
    }

    Object* Find(const char* path) const { return scene->Find(path); }
    RectTransform& Content() const { return *Find("Canvas/Scroll/Content")->GetComponent<RectTransform>(); }
    // Drags one finger from `from` by `by` pixels in `steps` moves, one frame each, then lifts it.
    void Drag(Vec2 from, Vec2 by, int steps) {
        runner.TouchDown(0, from);
        runner.Step();
        for (int i = 1; i <= steps; ++i) {
            // Each position is worked out from the start, not from the previous move, so rounding
            // does not build up and the last move lands on the point where the finger lifts.
            runner.TouchMove(0, from + by * (static_cast<float>(i) / steps));
            runner.Step();
        }
        runner.TouchUp(0, from + by);
        runner.Step();
    }

    HeadlessRunner runner;
    Scene* scene = nullptr;
    ClickCounter* listener = nullptr;
};

TEST_F(MenuSceneTest, ClickReachesTheBoundCallAndRuntimeListenersOnceAndTheTouchStaysVisible) {
    int runtimeClicks = 0;
    Find("Canvas/Play")->GetComponent<Button>()->onClick.AddListener([&] { ++runtimeClicks; });

    runner.TouchDown(0, Screen(0, 200));
    runner.Step();
    ASSERT_EQ(Input::TouchCount(), 1) << "the UI must not swallow the touch";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Find("Canvas/Play")->GetComponent<Button>()->IsPressed());
    EXPECT_EQ(listener->clicks, 0) << "a click waits for the finger to lift";
    runner.TouchUp(0, Screen(0, 200));
    // More frames than the click needs, so a call repeated on a later frame would show in the
    // counts.
    runner.Step(3);
    EXPECT_EQ(listener->clicks, 1);
    EXPECT_EQ(runtimeClicks, 1);
}

TEST_F(MenuSceneTest, DisabledButtonIgnoresTheClickAndKeepsItFromWhatLiesBelow) {
    runner.Tap(Screen(0, 120));
    EXPECT_EQ(listener->clicks, 0);
    // The same tap now counts, which shows that the first one did land on the button.
    Find("Canvas/Locked")->GetComponent<Button>()->SetInteractable(true);
    runner.Tap(Screen(0, 120));
    EXPECT_EQ(listener->clicks, 1);
}

TEST_F(MenuSceneTest, LiftingAwayFromThePressedButtonIsNoClick) {
    runner.TouchDown(0, Screen(0, 200));
    runner.Step();
    // Play is centred at 200 and 60 high, so its top is at 230 and this point is well clear of it.
    runner.TouchUp(0, Screen(0, 300));
    runner.Step();
    EXPECT_EQ(listener->clicks, 0);
}

TEST_F(MenuSceneTest, GridPlacesHundredTilesAndTheFitterSizesTheContent) {
    // Top padding, 25 rows of 60, 24 gaps of 10 and bottom padding: 1860 units.
    EXPECT_FLOAT_EQ(Content().Size().y, 10 + 25 * 60 + 24 * 10 + 10);
    // Tile 5 is row 1, column 1: its centre is 10 + 70 + 30 right of the view's left edge.
    Vec3 centre = Find("Canvas/Scroll/Content/Tile5")->GetTransform().Position();
    EXPECT_NEAR(centre.x, Screen(-150 + 110, 0).x, 1e-3);
    // Row 1 is also 110 units in, measured down from the view's top edge at y = 50. That puts the
    // centre at (-40, -60), where the tap below goes.
    EXPECT_NEAR(centre.y, Screen(0, 50 - 110).y, 1e-3);
    runner.Tap(Screen(-40, -60));
    EXPECT_EQ(listener->tiles, std::vector<int>{5});
}

TEST_F(MenuSceneTest, DragScrollsTheContentReportsBeginAndEndAndClicksNoTile) {
    auto* recorder = Find("Canvas/Scroll")->GetComponent<DragRecorder>();
    // Starts on the centre of tile 0, 40 units in from the view's left and top edges, and moves up
    // 20 pixels a frame.
    Drag(Screen(-110, 10), {0, 200}, 10);
    EXPECT_EQ(recorder->events,
              (std::vector<PointerEventKind>{PointerEventKind::BeginDrag, PointerEventKind::EndDrag}));
    EXPECT_TRUE(listener->tiles.empty()) << "a drag is not a tap on the tile it started on";
    // The drag takes over 20 pixels in, so the content follows the other 180 (90 canvas units).
    EXPECT_NEAR(Content().anchoredPosition.y, 90, 1e-3);
    runner.Step(30);
    EXPECT_NEAR(Content().anchoredPosition.y, 90, 1e-3) << "inertia is off";
    EXPECT_FALSE(Find("Canvas/Scroll")->GetComponent<ScrollRect>()->IsDragging());
}

TEST_F(MenuSceneTest, ClippedTilesTakeNoTaps) {
    // Row 5 starts 360 units down the content, below the 300-unit view.
    runner.Tap(Screen(-110, 50 - 390));
    EXPECT_TRUE(listener->tiles.empty());
    // Scrolling up by 350 brings the centre of row 5 to 50 - 390 + 350 = 10, inside the view. Its
    // first tile is 5 * 4 = 20.
    Content().SetAnchoredPosition({0, 350});
    runner.Step();
    runner.Tap(Screen(-110, 50 - 390 + 350));
    EXPECT_EQ(listener->tiles, std::vector<int>{20});
}

struct MovementCase {
    ScrollRect::MovementType type;
    bool inertia;
    // Finger travel in 4 moves; the drag takes over at the first, so the content follows the other 3.
    // Negative pulls the content down past its top.
    float pullPixels;
    float settledMin; // where the content may come to rest, canvas units
    float settledMax;
};

TEST_F(MenuSceneTest, MovementTypesAndInertia) {
    // A pull of -220 is 55 pixels a move. Three moves count, so 165 pixels or 82.5 canvas units.
    // In the last case the drag alone reaches 82.5, so resting at 101 or more needs coasting, and
    // 1460 is still short of the scroll limit of 1860 - 300 = 1560.
    const MovementCase cases[] = {
        {ScrollRect::MovementType::Elastic, false, -220, 0, 0},                // springs back to the top
        {ScrollRect::MovementType::Clamped, false, -220, 0, 0},                // never leaves it
        {ScrollRect::MovementType::Unrestricted, false, -220, -82.5f, -82.5f}, // stays where dropped
        {ScrollRect::MovementType::Elastic, true, 220, 101, 1460},             // coasts on past the drag
    };
    for (const MovementCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.inertia);
        auto* scroll = Find("Canvas/Scroll")->GetComponent<ScrollRect>();
        scroll->movementType = c.type;
        scroll->inertia = c.inertia;
        // The cases share one scene, so each begins again from the top.
        Content().SetAnchoredPosition({0, 0});
        runner.Step();
        Drag(Screen(-110, -100), {0, c.pullPixels}, 4);
        // Shows that the content really was past its top at release, so the later rest at 0 comes
        // from springing back and not from clamping.
        if (c.type == ScrollRect::MovementType::Elastic && !c.inertia) {
            EXPECT_LT(Content().anchoredPosition.y, 0) << "the release leaves it over-stretched";
        }
        runner.StepSeconds(5);
        EXPECT_GE(Content().anchoredPosition.y, c.settledMin - 0.5f);
        EXPECT_LE(Content().anchoredPosition.y, c.settledMax + 0.5f);
        // Compared exactly: the speed has to reach zero, not just fade towards it.
        EXPECT_EQ(scroll->Velocity().y, 0) << "it comes to rest";
    }
}

TEST_F(MenuSceneTest, AFingerOnACoastingViewStopsIt) {
    auto* scroll = Find("Canvas/Scroll")->GetComponent<ScrollRect>();
    scroll->inertia = true;
    Drag(Screen(-110, -100), {0, 200}, 4);
    // Still coasting after five frames; without this the stop checked below would prove nothing.
    runner.Step(5);
    ASSERT_GT(scroll->Velocity().y, 0);
    runner.TouchDown(0, Screen(-110, -100));
    runner.Step();
    float held = Content().anchoredPosition.y;
    EXPECT_EQ(scroll->Velocity().y, 0);
    // The finger stays down without moving, so any drift here would be leftover inertia.
    runner.Step(10);
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, held);
}

TEST_F(MenuSceneTest, RuntimeTriggerForwardsDownUpAndClick) {
    std::vector<PointerEventKind> seen;
    auto* trigger = Find("Canvas/Progress")->AddComponent<EventTrigger>();
    // The scene turns raycasts off for the ring, so without this the tap would never reach the
    // trigger.
    Find("Canvas/Progress")->GetComponent<Image>()->raycastTarget = true;
    // The callback copies the kind, because the loop variable is gone by the time the tap arrives.
    for (PointerEventKind kind : {PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Click})
        trigger->AddEntry(kind, [&seen, kind](const PointerEventData&) { seen.push_back(kind); });
    runner.Tap(Screen(120, 120));
    EXPECT_EQ(seen, (std::vector<PointerEventKind>{PointerEventKind::Down, PointerEventKind::Up,
                                                   PointerEventKind::Click}));
}

TEST_F(MenuSceneTest, RaycastFindsTheTopGraphicAndSkipsNonTargets) {
    Ui& ui = Ui::Instance();
    // The ray returns the label and not the button, yet touches at this same point press Play in
    // other tests, so the event must pass from the label up to its parent.
    EXPECT_EQ(&ui.Raycast(Screen(0, 200))->GetObject(), Find("Canvas/Play/Label")) << "the label is on top";
    EXPECT_EQ(ui.Raycast(Screen(0, 260)), nullptr) << "the background takes no hits";
    EXPECT_EQ(ui.Raycast(Screen(120, 120)), nullptr) << "the ring is not a raycast target";
}

TEST_F(MenuSceneTest, ButtonsTintTheirGraphicByState) {
    auto* play = Find("Canvas/Play")->GetComponent<Button>();
    auto* graphic = Find("Canvas/Play")->GetComponent<Graphic>();
    EXPECT_EQ(graphic->Tint(), play->normalColor);
    runner.TouchDown(0, Screen(0, 200));
    runner.Step();
    EXPECT_EQ(graphic->Tint(), play->pressedColor);
    runner.TouchUp(0, Screen(0, 200));
    runner.Step();
    EXPECT_EQ(graphic->Tint(), play->normalColor);
    EXPECT_EQ(graphic->color, Color(0.3f, 0.8f, 0.4f)) << "the tint leaves the colour the game sets alone";
    // Locked can be compared with Play's colour because the scene sets no button colours on
    // either.
    EXPECT_EQ(Find("Canvas/Locked")->GetComponent<Graphic>()->Tint(), play->disabledColor);
}

TEST_F(MenuSceneTest, TwoFingersClickTwoButtonsOnTheirOwn) {
    runner.TouchDown(0, Screen(0, 200));
    // The centre of tile 0. This finger lifts first, so its click must not depend on, or end, the
    // press held by finger 0.
    runner.TouchDown(1, Screen(-110, 10));
    runner.Step();
    runner.TouchUp(1, Screen(-110, 10));
    runner.Step();
    EXPECT_EQ(listener->tiles, std::vector<int>{0});
    EXPECT_EQ(listener->clicks, 0) << "finger 0 is still down";
    runner.TouchUp(0, Screen(0, 200));
    runner.Step();
    EXPECT_EQ(listener->clicks, 1);
}

TEST_F(MenuSceneTest, WheelScrollMovesTheViewUnderThePointer) {
    // The position is in screen pixels, but the content moves by the delta in canvas units: 40
    // gives 40, not 20. The move shows at once, without a step.
    Ui::Instance().Scroll(Screen(0, -100), {0, 40});
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, 40);
    Ui::Instance().Scroll(Screen(0, 200), {0, 40});
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, 40) << "not over the view";
}

TEST_F(MenuSceneTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    std::vector<std::string> errors;
    // The sink refers to the local error list, so it has to be replaced before that list goes
    // away.
    Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    Object* play = Find("Canvas/Play");
    // The throwing trigger is added first, so the second one's count shows that the exception did
    // not end the delivery.
    play->AddComponent<EventTrigger>()->AddEntry(
        PointerEventKind::Click, [](const PointerEventData&) { throw std::runtime_error("boom"); });
    int after = 0;
    play->AddComponent<EventTrigger>()->AddEntry(PointerEventKind::Click,
                                                 [&](const PointerEventData&) { ++after; });
    runner.Tap(Screen(0, 200));
    // Put back before the assertions, since a failed ASSERT returns at once and would leave the
    // sink pointing at dead locals.
    Log::SetSink(previous);
    EXPECT_EQ(listener->clicks, 1);
    EXPECT_EQ(after, 1);
    ASSERT_EQ(errors.size(), 1u);
    // Searches within the line, so other text around the message does not matter. The message must
    // name the event, the object's path, the component and the exception text.
    EXPECT_NE(errors[0].find("pointer event Click on /Canvas/Play (EventTrigger) threw: boom"),
              std::string::npos)
        << errors[0];
}

} // namespace
