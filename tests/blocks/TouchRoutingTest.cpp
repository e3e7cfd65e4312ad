/*
 * Follows a finger from the touch router to the 3D receivers and on to the drag controller, which
 * moves the pieces. Scenes are joined from JSON fragments: buttons have a 3D collider in front of
 * the controller's catch-all, while pieces have none and are picked by distance. A touch that hits
 * a button stays with it; one that reaches the catch-all lets the controller choose a piece. The
 * tests then read receiver states, positions and the logged order of drag events, above all where
 * a drag is cut short.
 */
#include "BlocksFixture.h"
#include "blocks/TouchButton.h"
#include "blocks/Touchable3D.h"
#include "blocks/TouchableManager3D.h"
#include "blocks/UserControl_DragTouchables.h"
#include "core/Game.h"
#include "core/LevelHud.h"
#include "engine/input/Input.h"
#include "engine/motion/IdleWobble.h"
#include "engine/physics3d/BoxCollider.h"

#include <vector>

using namespace rb;
using rb::testing::BlocksFixture;
using rb::testing::Square;

namespace {

// The drag controller with its catch-all collider over the play area (it moves itself to z 0).
const std::string kDrag = R"({"name": "Drag", "layer": "Touchable3D", "components": [
    {"type": "BoxCollider", "size": [2000, 2000, 1]}, {"type": "Touchable3D"},
    {"type": "UserControl_DragTouchables")";

// The constant stops inside its last component, so the text is not valid JSON until this closes
// the component, the list and the object. Extra fields are given without a leading comma:
// "sensitivity": 2 becomes one more field after the type.
std::string DragController(const std::string& fields = "") {
    return kDrag + (fields.empty() ? "" : ", " + fields) + "}]}";
}

// A receiver with its own collider in front of the catch-all, as level buttons have.
std::string Button(const std::string& name, float x, float y) {
    // The size of 40 makes the button reach 20 units to either side of its position.
    // std::to_string writes plain decimals such as 100.000000, which JSON accepts as a number.
    return "{\"name\": \"" + name + "\", \"layer\": \"Touchable3D\", \"position\": [" + std::to_string(x) +
           ", " + std::to_string(y) +
           ", -1], \"components\": [{\"type\": \"BoxCollider\", \"size\": [40, 40, 1]}, {\"type\": "
           "\"Touchable3D\"}]}";
}

// A draggable piece: a receiver with no 3D collider, picked by the drag controller.
std::string Piece(const std::string& name, float x, float y, float z = 0, const std::string& extra = "") {
    // The extra text must be one or more whole component objects without a leading comma; the
    // comma is added here, and only when there is something to follow it.
    return Square(name, x, y, z, 1,
                  R"({"type": "Touchable3D"})" + std::string(extra.empty() ? "" : ", ") + extra);
}

// A level HUD whose menu state a test can flip at will through menusOpen. The other overrides do
// nothing or refuse.
struct HudWithMenus : LevelHud {
    bool menusOpen = false;
    void PrepareLevelTiles(int) override {}
    void InitLargeCategoryScreen() override {}
    bool ShowCategoryScreen() override { return false; }
    bool ShowAdLevelOffer(const LevelInfo&) override { return false; }
    bool Disable3DTouches() const override { return menusOpen; }
};

// Records the drag controller's events by the dragged object's name.
struct DragLog {
    std::vector<std::string> lines;
    Subscription a, b, c;
    // The handlers capture this, so the log must stay at one address while it is subscribed;
    // copying or moving it would leave them writing to the old object.
    explicit DragLog(UserControl_DragTouchables& drag) {
        a = drag.DragBegin.Subscribe([this](UserControl_DragTouchables&, Touchable3D& t, Vec3) {
            lines.push_back("begin " + t.GetObject().Name());
        });
        b = drag.Drag.Subscribe([this](UserControl_DragTouchables&, Touchable3D&, Vec3) {
            // A run of drag events is folded into one line, so begin, drag, drag, end is logged as
            // three lines and the expected lists do not depend on how many moves were reported.
            if (lines.empty() || lines.back() != "drag") lines.push_back("drag");
        });
        c = drag.DragEnd.Subscribe([this](UserControl_DragTouchables&, Touchable3D& t, Vec3) {
            lines.push_back("end " + t.GetObject().Name());
        });
    }
};

using TouchRouting = BlocksFixture;

// The button and the piece share the spot (100, 100), so a controller that saw the touch would
// have a piece to pick at distance 0. The empty log shows that the touch never got that far.
TEST_F(TouchRouting, ATouchOnANearerReceiverGoesToItAndTheDragControllerSeesNothing) {
    Load(Button("Button", 100, 100) + "," + Piece("Piece", 100, 100) + "," + DragController());
    auto& button = Get<Touchable3D>("Button");
    auto& drag = Get<UserControl_DragTouchables>("Drag");
    DragLog log(drag);
    std::vector<std::string> phases;
    Subscription began =
        button.OnTouchBegan.Subscribe([&](Touchable3D&, Vec3) { phases.push_back("began"); });
    Subscription ended = button.OnTouchEnd.Subscribe(
        [&](Touchable3D&, Vec3 p) { phases.push_back("ended at " + std::to_string(int(p.x))); });
    Down({100, 100, 0});
    EXPECT_EQ(button.state, 1);
    Move({105, 100, 0});
    // The lift is far away: the end carries the last hit point and casts no new ray.
    Up({300, -200, 0});
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended at 105"}));
    EXPECT_EQ(button.state, 0);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(drag.TouchInProgress());
}

// The piece starts at -100 and the finger travels 100 to the right, which puts the piece at 0. The
// button covers x 80 to 120, so the next move lands on it and the drag is over. The last move, to
// 150, leaves the button again and must not revive the drag.
TEST_F(TouchRouting, ADragThatSlidesOntoANearerReceiverEndsAtTheCancel) {
    Load(Button("Button", 100, 0) + "," + Piece("Piece", -100, 0) + "," + DragController());
    auto& drag = Get<UserControl_DragTouchables>("Drag");
    auto& piece = Get<Touchable3D>("Piece");
    auto& button = Get<Touchable3D>("Button");
    DragLog log(drag);
    int buttonPhases = 0;
    Subscription s = button.OnTouchBegan.Subscribe([&](Touchable3D&, Vec3) { ++buttonPhases; });
    Down({-100, 0, 0});
    Move({0, 0, 0});
    EXPECT_NEAR(piece.GetTransform().Position().x, 0, 0.01);
    Move({100, 0, 0}); // onto the button: the router cancels the catch-all
    Move({150, 0, 0});
    EXPECT_NEAR(piece.GetTransform().Position().x, 0, 0.01) << "the piece stops following at the cancel";
    // The drag ends there instead of leaving the piece marked as dragged until the next touch.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"begin Piece", "drag", "end Piece"}));
    EXPECT_EQ(piece.state, 0);
    EXPECT_FALSE(drag.TouchInProgress());
    Up({150, 0, 0});
    // A finger that slides onto a button does not begin a touch there; the press itself has to
    // land on it.
    EXPECT_EQ(buttonPhases, 0);
}

TEST_F(TouchRouting, WhileMenusCoverTheLevelNoReceiverIsTouchedButPointerEventsStillFire) {
    HudWithMenus hud;
    // The HUD is a local variable that is registered by address, which is why the pointer is set
    // back to null before the test returns.
    LevelHud::SetCurrent(&hud);
    Load(Piece("Piece", 0, 0) + "," + DragController());
    auto& drag = Get<UserControl_DragTouchables>("Drag");
    auto& piece = Get<Touchable3D>("Piece");
    DragLog log(drag);
    int downs = 0;
    Subscription s = Game::PointerDownWorldPos.Subscribe([&](Vec3) { ++downs; });

    hud.menusOpen = true;
    Down({0, 0, 0});
    Up({0, 0, 0});
    // The pointer event comes through although the menus block the receivers, so the two must not
    // share one condition.
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(log.lines.empty());

    // Menus opening mid-drag end the drag rather than freezing the piece as dragged.
    hud.menusOpen = false;
    Down({0, 0, 0});
    EXPECT_EQ(piece.state, 1);
    hud.menusOpen = true;
    // No finger moves or lifts in this frame. The open menu alone has to end the drag, and the log
    // must then hold a proper end after its begin.
    runner.Step();
    EXPECT_EQ(piece.state, 0);
    EXPECT_FALSE(drag.TouchInProgress());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"begin Piece", "end Piece"}));
    hud.menusOpen = false;
    Up({0, 0, 0});
    LevelHud::SetCurrent(nullptr);
}

// A is picked by the first finger and B lies under the second. The expected log has no drag line,
// which shows that the second finger's move was ignored, and "begin B" comes from the later,
// separate touch.
TEST_F(TouchRouting, OnlyTheFirstFingerIsFollowedUntilEveryFingerHasLifted) {
    Load(Piece("A", -100, 0) + "," + Piece("B", 100, 0) + "," + DragController());
    auto& drag = Get<UserControl_DragTouchables>("Drag");
    DragLog log(drag);
    // Both fingers are put down before a single step, so they arrive in the same frame.
    runner.TouchDown(0, ScreenOf({-100, 0, 0}));
    runner.TouchDown(1, ScreenOf({100, 0, 0}));
    runner.Step();
    Up({-100, 0, 0}, 0);
    Move({120, 0, 0}, 1); // the second finger is not followed, even after the first lifted
    Up({120, 0, 0}, 1);
    runner.Step();        // a frame with no finger ends the tracking
    Down({100, 0, 0}, 1); // every finger up: the next one is followed
    Up({100, 0, 0}, 1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"begin A", "end A", "begin B", "end B"}));
}

struct PickCase {
    const char* what;
    std::string pieces;
    Vec3 touch;
    const char* picked; // "" for none
};

TEST_F(TouchRouting, ATouchPicksTheNearestEnabledCandidateWithinTheLimit) {
    const std::string box = R"({"type": "BoxCollider2D", "size": [100, 20]})";
    // Distances are measured to the nearest point of a 2D collider where there is one. B at 140
    // with a width of 100 starts at 90 and so beats A at 95; B at 40 covers -10 to 90, contains
    // the touch and beats A at 5. Ties compare z without its fraction: 2.5 and 1.9 count as 2 and
    // 1, so B wins, while 1.5 and 2.1 count as 1 and 2, so A does. The limit of 100 is itself
    // outside.
    const PickCase cases[] = {
        {"nearest wins", Piece("A", -30, 0) + "," + Piece("B", 10, 0), {0, 0, 0}, "B"},
        {"a tie goes to the lower whole z",
         Piece("A", -30, 0, 2.5f) + "," + Piece("B", 30, 0, 1.9f),
         {0, 0, 0},
         "B"},
        {"a tie goes to the lower whole z either way",
         Piece("A", -30, 0, 1.5f) + "," + Piece("B", 30, 0, 2.1f),
         {0, 0, 0},
         "A"},
        {"inside a 2D collider is distance 0",
         Piece("A", 5, 0) + "," + Piece("B", 40, 0, 1, box),
         {0, 0, 0},
         "B"},
        {"the collider's nearest point counts, not the position",
         Piece("A", 0, 95) + "," + Piece("B", 140, 0, 0, box),
         {0, 0, 0},
         "B"},
        {"99.9 units away picks", Piece("A", 99.9f, 0), {0, 0, 0}, "A"},
        {"100 units away picks nothing", Piece("A", 100, 0), {0, 0, 0}, ""},
        {"a disabled candidate is passed over",
         Square("A", 1, 0, 0, 1, R"({"type": "Touchable3D", "enabled": false})") + "," + Piece("B", 50, 0),
         {0, 0, 0},
         "B"},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row loads its own scene, so the controller is fetched and the log subscribed anew;
        // references from an earlier row must not be carried over.
        Load(c.pieces + "," + DragController());
        auto& drag = Get<UserControl_DragTouchables>("Drag");
        DragLog log(drag);
        Down(c.touch);
        EXPECT_TRUE(drag.TouchInProgress()) << "a touch on the controller is in progress, picked or not";
        Touchable3D* current = drag.CurrentTouchable();
        // No pick becomes an empty string. The conditional yields a std::string, so the comparison
        // is by text and not by pointer.
        EXPECT_EQ(current ? current->GetObject().Name() : "", c.picked);
        Up(c.touch);
        EXPECT_FALSE(drag.TouchInProgress());
    }
}

TEST_F(TouchRouting, AButtonsReceiverIsNeverPickedUp) {
    Load(Piece("Button", 0, 0) + "," + Piece("B", 50, 0) + "," + DragController());
    // The button component is added after the load, when the candidate list already exists, so the
    // list has to be rebuilt by hand. Without the exclusion the receiver at distance 0 would win
    // over B at 50.
    Find("Button")->AddComponent<TouchButton>();
    auto& drag = Get<UserControl_DragTouchables>("Drag");
    drag.UpdateTouchables();
    Down({0, 0, 0});
    ASSERT_TRUE(drag.CurrentTouchable());
    EXPECT_EQ(drag.CurrentTouchable()->GetObject().Name(), "B");
    Up({0, 0, 0});
}

// An inactive object is treated differently from a disabled receiver, which is passed over at pick
// time. Activity is not looked at again once the list is built.
TEST_F(TouchRouting, ACandidateDeactivatedAfterTheListWasBuiltIsStillPicked) {
    Load(Piece("A", 0, 0) + "," + DragController());
    Find("A")->SetActive(false);
    Down({0, 0, 0});
    ASSERT_TRUE(Get<UserControl_DragTouchables>("Drag").CurrentTouchable());
    Up({0, 0, 0});
}

TEST_F(TouchRouting, ThePressOfADesktopCommandGestureStartsNoDrag) {
    Load(Piece("A", 0, 0) + "," + DragController());
    // The key has to be held before the press arrives, and it is let go at the end so that it does
    // not stay down in the static input state.
    Input::SetKey(Key::LeftCommand, true);
    Down({0, 0, 0});
    EXPECT_FALSE(Get<UserControl_DragTouchables>("Drag").TouchInProgress());
    Up({0, 0, 0});
    Input::SetKey(Key::LeftCommand, false);
}

TEST_F(TouchRouting, SwitchingTheRouterOffMidDragEndsTheDrag) {
    Load(Piece("A", 0, 0) + "," + DragController());
    Down({0, 0, 0});
    ASSERT_EQ(Get<Touchable3D>("A").state, 1);
    // No frame is run between this call and the checks, so switching off must end the drag at once
    // and not at the next update.
    Get<TouchableManager3D>("Input").SetEnabled(false); // as the settings panel does when it opens
    EXPECT_EQ(Get<Touchable3D>("A").state, 0);
    EXPECT_FALSE(Get<UserControl_DragTouchables>("Drag").TouchInProgress());
    Up({0, 0, 0});
}

TEST_F(TouchRouting, TheReceiverCacheIsRenewedAtEveryLevelLoad) {
    Load(R"({"name": "Late", "layer": "Touchable3D", "position": [0, 0, -1],
             "components": [{"type": "BoxCollider", "size": [40, 40, 1]}]})");
    Down({0, 0, 0}); // caches the object as having no receiver
    Up({0, 0, 0});
    runner.Step();
    Touchable3D* late = Find("Late")->AddComponent<Touchable3D>();
    LevelInfo level;
    // The event is raised by hand with a default LevelInfo. Nothing is really loaded, so the
    // object and its new receiver stay in the scene and only the cached answer is dropped.
    Game::BeforeNewLevelLoad.Raise(level);
    Down({0, 0, 0});
    EXPECT_EQ(late->state, 1);
    Up({0, 0, 0});
}

TEST_F(TouchRouting, MoreThanFiveFingersStartNoDrag) {
    Load(Piece("A", 0, 0) + "," + DragController());
    auto& drag = Get<UserControl_DragTouchables>("Drag");
    // The six fingers land at x 0 to 5, all close to the piece, so distance cannot be the reason
    // that nothing is picked. They are set down before one step and are seen together.
    for (int finger = 0; finger < 6; ++finger)
        runner.TouchDown(finger, ScreenOf({float(finger), 0, 0}));
    runner.Step();
    EXPECT_FALSE(drag.TouchInProgress());
    EXPECT_FALSE(drag.CurrentTouchable());
}

struct DragCase {
    const char* what;
    std::string fields;
    Vec3 expected; // where the piece at the origin ends after a finger travel of (40, 20)
};

// The expected position is the travel times the sensitivity, with a frozen axis left at 0. The
// travel of (40, 20) gives (80, 40) at sensitivity 2, and (20, 0) at 0.5 with y frozen.
TEST_F(TouchRouting, TheDraggedPieceFollowsTheFingerBySensitivityOnTheFreeAxes) {
    const DragCase cases[] = {
        {"plain", "", {40, 20, 0}},
        {"sensitivity 2", R"("sensitivity": 2)", {80, 40, 0}},
        {"x frozen", R"("constrainX": true)", {0, 20, 0}},
        {"y frozen, half speed", R"("constrainY": true, "sensitivity": 0.5)", {20, 0, 0}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        Load(Piece("Piece", 0, 0) + "," + DragController(c.fields));
        Down({0, 0, 0});
        Move({40, 20, 0});
        Up({40, 20, 0});
        Vec3 p = Find("Piece")->GetTransform().Position();
        EXPECT_NEAR(p.x, c.expected.x, 0.01);
        EXPECT_NEAR(p.y, c.expected.y, 0.01);
        EXPECT_NEAR(p.z, 0, 0.1) << "z follows the ray's hit points, as exact as the ray test";
    }
}

// The travel of 50 is expected in the rest position of the wobble, so the test reads that and not
// the transform's current position.
TEST_F(TouchRouting, AWobblingPieceIsDraggedByItsRestPosition) {
    Load(Piece("Piece", 0, 0, 0, R"({"type": "IdleWobble"})") + "," + DragController());
    Down({0, 0, 0});
    Move({50, 0, 0});
    auto& wobble = Get<IdleWobble>("Piece");
    EXPECT_NEAR(wobble.RestPosition().x, 50, 0.01);
    Up({50, 0, 0});
}

// Disabling the receiver mid-drag leaves the piece where it was and logs neither a drag nor an
// end. Listeners that pair begin with end therefore get no end here, although the state does
// return to 0.
TEST_F(TouchRouting, ADisabledPieceStopsMovingAndIsNoLongerMarkedDragged) {
    Load(Piece("Piece", 0, 0) + "," + DragController());
    auto& drag = Get<UserControl_DragTouchables>("Drag");
    DragLog log(drag);
    auto& piece = Get<Touchable3D>("Piece");
    Down({0, 0, 0});
    piece.SetEnabled(false);
    Move({50, 0, 0});
    EXPECT_NEAR(piece.GetTransform().Position().x, 0, 0.01);
    Up({50, 0, 0});
    EXPECT_EQ(piece.state, 0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"begin Piece"})) << "no drag end for a disabled piece";
}

// The press lands on the centre of the button, so it would be touched if either half of the switch
// had been missed.
TEST_F(TouchRouting, EnableTouchSwitchesTheReceiverAndItsColliderTogether) {
    Load(Button("Button", 0, 0));
    auto& button = Get<Touchable3D>("Button");
    button.SetEnableTouch(false);
    EXPECT_FALSE(button.EnableTouch());
    EXPECT_FALSE(Get<BoxCollider>("Button").IsEnabled());
    Down({0, 0, 0});
    EXPECT_EQ(button.state, 0);
}

} // namespace
