/*
 * Builds scenes from JSON snippets, steps them frame by frame and checks when objects that look
 * for each other report completion. The first tests lay finders over a target, the next ones bring
 * a candidate to a place, and the last ones merge, match, snap or attach pairs. Many of these
 * checks wait until no finger is down, so the order of pressing, stepping, moving and releasing
 * matters. Easy mode stays on across a Load, so table rows without it have to come first.
 */
#include "BlocksFixture.h"
#include "blocks/AttachTarget.h"
#include "blocks/CanAttachTo.h"
#include "blocks/CanBeFound.h"
#include "blocks/CanFindObjects.h"
#include "blocks/CanMergeWith.h"
#include "blocks/Matchable.h"
#include "blocks/ObjectWithTarget.h"
#include "blocks/TargetPlace.h"
#include "blocks/TargetPlaceSequence.h"
#include "blocks/Touchable3D.h"
#include "core/Game.h"
#include "engine/motion/IdleWobble.h"
#include "engine/render/Renderer.h"

#include <vector>

using namespace rb;
using rb::testing::BlocksFixture;
using rb::testing::Square;

namespace {

using FindAndPlace = BlocksFixture;

// A 64 x 64 target at the origin; finders are 64 x 64 too, so one at x = 32 covers half of it.
std::string Target(const std::string& fields = "") {
    // The extra fields land right behind the type inside the component's braces, so they must
    // start with a comma. The same holds for the other helpers that take fields.
    return Square("Target", 0, 0, 0, 2, R"({"type": "CanBeFound")" + fields + "}");
}
std::string Finder(const std::string& name, float x, const std::string& fields = "") {
    return Square(name, x, 0, -1, 2, R"({"type": "CanFindObjects")" + fields + "}");
}

struct CoverCase {
    const char* what;
    std::string objects;
    bool found;
};

// Cover adds up over the finders of a frame: half plus half is 1, which meets a tolerance of 1 but
// not 1.2. A single finder at x = 6 overlaps 64 - 6 = 58 columns and is enough, while one at x = 7
// is not. The field is spelled Tolerance on the target and tolerance on the finder.
TEST_F(FindAndPlace, ATargetIsFoundWhenTheFindersOfOneFrameCoverEnoughOfIt) {
    const CoverCase cases[] = {
        {"one finder over 58 of 64 columns (0.906)", Target() + "," + Finder("F", 6), true},
        {"one finder over 57 of 64 columns (0.891)", Target() + "," + Finder("F", 7), false},
        {"two halves in one frame", Target() + "," + Finder("F", 32) + "," + Finder("G", -32), true},
        {"two halves asking for exactly all of it",
         Target(R"(, "Tolerance": 1)") + "," + Finder("F", 32, R"(, "tolerance": 1)") + "," +
             Finder("G", -32, R"(, "tolerance": 1)"),
         true},
        {"two halves asking for more than all of it",
         Target(R"(, "Tolerance": 1.2)") + "," + Finder("F", 32) + "," + Finder("G", -32), false},
        {"a target of no area is never found",
         Square("Target", 0, 0, 0, 0, R"({"type": "CanBeFound"})") + "," + Finder("F", 0), false},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.objects);
        runner.Step(2);
        EXPECT_EQ(Get<CanBeFound>("Target").IsCompleted(), c.found);
    }
}

// F is switched off before G appears, so no stepped frame has both, and the 32 of 64 columns under
// G are not enough alone.
TEST_F(FindAndPlace, HalvesCoveredInDifferentFramesDoNotAddUp) {
    Load(Target() + "," + Finder("F", 32) + R"(, {"name": "Later", "active": false, "children": [)" +
         Finder("G", -32) + "]}");
    Find("F")->SetActive(false);
    Find("Later")->SetActive(true);
    runner.Step(2);
    EXPECT_FALSE(Get<CanBeFound>("Target").IsCompleted());
}

TEST_F(FindAndPlace, AFinderFindsOnlyWhenStillAndWithNoFingerDown) {
    // The finder is loaded at x = 200, clear of the target, so nothing is found before the slide.
    // Mark is loaded inactive and shows that OnFound has run.
    Load(Target(R"(, "OnFound": [{"target": "Mark", "method": "SetActive", "argument": true}])") + "," +
         Finder("F", 200) + R"(, {"name": "Mark", "active": false})");
    auto& target = Get<CanBeFound>("Target");
    Transform& finder = Find("F")->GetTransform();
    // Sliding over the target: every frame it moved more than 0.01.
    for (float x = 10; x > 0; x -= 0.5f) {
        // From x = 6 down the cover alone would be enough, so the steps of 0.5 are what holds the
        // find back.
        finder.SetPosition({x, 0, -1});
        runner.Step();
    }
    finder.SetPosition({0, 0, -1});
    // The finger goes down before the first frame in which the finder rests, so until the release
    // no frame is both still and free of touches.
    runner.TouchDown(0, {5, 5});
    runner.Step(3);
    EXPECT_FALSE(target.IsCompleted()) << "a finger is down";
    runner.TouchUp(0, {5, 5});
    runner.Step();
    EXPECT_TRUE(target.IsCompleted());
    EXPECT_TRUE(Find("Mark")->IsActiveSelf());
}

// The finger stays down throughout, so the find depends on OnlyWhenNoTouch being off.
TEST_F(FindAndPlace, AFinderThatIgnoresFingersFindsWhilePressed) {
    Load(Target() + "," + Finder("F", 0, R"(, "OnlyWhenNoTouch": false)"));
    runner.TouchDown(0, {5, 5});
    runner.Step(2);
    EXPECT_TRUE(Get<CanBeFound>("Target").IsCompleted());
}

TEST_F(FindAndPlace, EasyModeLowersTheFindersShareToSeventyPercent) {
    // A finder over 48 of 64 columns: 75 %.
    const std::string scene = Target() + "," + Finder("F", 16);
    Load(scene);
    runner.Step();
    EXPECT_FALSE(Get<CanBeFound>("Target").IsCompleted());
    // The same scene is loaded again after the switch. Its cover of 48 / 64 = 0.75 lies between
    // the eased share of 0.7 and the normal one, so the two loads must differ.
    StartEasyMode();
    Load(scene);
    runner.Step();
    EXPECT_TRUE(Get<CanBeFound>("Target").IsCompleted());
    // Easy mode caps the share at 0.7 and does not set it to that, so 0.5 must not rise. The value
    // is read right after Load, with no frame stepped.
    Load(Finder("Strict", 900, R"(, "tolerance": 0.5)"));
    EXPECT_FLOAT_EQ(Get<CanFindObjects>("Strict").tolerance, 0.5f) << "a share already below 0.7 stays";
}

// A 128 x 128 hidden place at the origin and one candidate.
std::string Place(const std::string& name, const std::string& fields, float x = 0) {
    return Square(name, x, 0, 1, 4, R"({"type": "TargetPlace", "checkObject": "Piece")" + fields + "}");
}
// The piece's name has to match the checkObject that Place writes. A non-empty extra follows a
// finished component, so it starts with a comma.
std::string PieceAt(float x, float y, float angle = 0, const std::string& extra = "") {
    return R"({"name": "Piece", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "rotation": )" + std::to_string(angle) +
           R"(, "components": [{"type": "SpriteRenderer", "sprite": "images/square"})" + extra + "]}";
}

struct PlaceCase {
    const char* what;
    Vec3 position;
    float angle;
    std::string fields;
    bool inPlace;
};

// The piece's position is tested and not its extent: at 63.9 much of the sprite is already outside
// the bounds, which end at 64. The tilt limit of 10 degrees is inclusive and works both ways, so
// 352 counts as 8.
TEST_F(FindAndPlace, ACandidateIsInPlaceStrictlyInsideTheBoundsAndUprightWhenAsked) {
    const std::string upright = R"(, "checkAngle": true)";
    const PlaceCase cases[] = {
        {"inside", {63.9f, 0, 0}, 0, "", true},
        {"on the edge is outside", {64, 0, 0}, 0, "", false},
        {"on the lower edge is outside", {0, -64, 0}, 0, "", false},
        {"tilted by 10 degrees is upright", {0, 0, 0}, 10, upright, true},
        {"tilted by 10.5 degrees is not", {0, 0, 0}, 10.5f, upright, false},
        {"tilted the other way", {0, 0, 0}, 352, upright, true},
        {"tilted without the upright test", {0, 0, 0}, 45, "", true},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        Load(Place("Place", c.fields) + "," + PieceAt(c.position.x, c.position.y, c.angle));
        runner.Step();
        EXPECT_EQ(Get<TargetPlace>("Place").IsCompleted(), c.inPlace);
    }
}

// The piece at x = 90 is outside the normal half width of 64. Half a size more makes that 96,
// which takes it in. A place that is visible or ignores easy mode keeps its 64.
TEST_F(FindAndPlace, ThePlaceIsHiddenAndEasyModeEnlargesItUnlessTold) {
    struct Case {
        const char* what;
        bool easy;
        std::string fields;
        bool inPlace;
    } cases[] = {
        {"normal", false, "", false},
        {"easy: half a size more", true, "", true},
        {"easy, but ignoring it", true, R"(, "ignoreSimpleFlag": true)", false},
        {"easy, but a visible place", true, R"(, "HideOnStart": false)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.easy) StartEasyMode();
        Load(Place("Place", c.fields) + "," + PieceAt(90, 0));
        runner.Step();
        EXPECT_EQ(Get<TargetPlace>("Place").IsCompleted(), c.inPlace);
        // The one row that names HideOnStart sets it to false, so finding the name in the fields
        // means that the renderer should still be on.
        EXPECT_EQ(Get<Renderer>("Place").IsEnabled(), c.fields.find("HideOnStart") != std::string::npos);
    }
}

TEST_F(FindAndPlace, AForbiddenObjectInsideKeepsThePlaceOpenAndFreezesWhilePressed) {
    Load(Place("Place", R"(, "notObjects": ["Bomb"])") + "," + PieceAt(0, 0) + "," + Square("Bomb", 10, 10));
    auto& place = Get<TargetPlace>("Place");
    runner.Step();
    EXPECT_FALSE(place.IsCompleted());
    EXPECT_TRUE(place.CurrentInPlaceObject()) << "the candidate is linked all the same";
    runner.TouchDown(0, {5, 5});
    // This frame lets the place see the finger before the bomb moves. Without it, the press and
    // the move would fall into the same frame.
    runner.Step();
    Find("Bomb")->GetTransform().SetPosition({300, 0, 0});
    runner.Step();
    EXPECT_FALSE(place.IsCompleted()) << "not retested while a finger is down";
    runner.TouchUp(0, {5, 5});
    runner.Step();
    EXPECT_TRUE(place.IsCompleted());
    // Leaving unlinks at once, finger or not.
    runner.TouchDown(0, {5, 5});
    runner.Step();
    // Unlike completing, unlinking does not wait for the release, so the place reopens in the next
    // frame with the finger still down.
    Find("Piece")->GetTransform().SetPosition({300, 0, 0});
    runner.Step();
    EXPECT_FALSE(place.IsCompleted());
    runner.TouchUp(0, {5, 5});
    runner.Step();
}

// Both places cover the piece equally, so their order in the scene decides: the first to link it
// keeps it from the other.
TEST_F(FindAndPlace, OfTwoPlacesOverOneCandidateOnlyTheFirstLinksIt) {
    Load(Place("First", "") + "," + Place("Second", "") + "," + PieceAt(0, 0));
    runner.Step();
    EXPECT_TRUE(Get<TargetPlace>("First").IsCompleted());
    EXPECT_FALSE(Get<TargetPlace>("Second").IsCompleted());
}

// Second starts when First already holds the piece. Its start must leave that link alone, or it
// could claim the same piece and both would be complete.
TEST_F(FindAndPlace, APlaceStartedLaterDoesNotReleaseTheOthersObjects) {
    Load(Place("First", "") + "," + PieceAt(0, 0) + "," +
         R"({"name": "Later", "active": false, "children": [)" + Place("Second", "") + "]}");
    runner.Step();
    // An assertion that ends the test, since the rest means nothing unless First holds the piece
    // before Second starts.
    ASSERT_TRUE(Get<TargetPlace>("First").IsCompleted());
    Find("Later")->SetActive(true);
    runner.Step(2);
    EXPECT_FALSE(Find("Later")->FindChild("Second")->GetComponent<TargetPlace>()->IsCompleted())
        << "one object must not satisfy two places";
    EXPECT_TRUE(Get<TargetPlace>("First").IsCompleted());
}

// The piece slides from (30, 20) to the place's centre within 0.3 seconds. Its z of 3 stays unless
// OverrideObjZ asks for the place's, which is 1 from the Place helper. Touchable3D and IdleWobble
// both have to be off afterwards.
TEST_F(FindAndPlace, APulledObjectSlidesOntoThePlaceAndCanNoLongerBeDragged) {
    struct Case {
        const char* what;
        std::string fields;
        float z;
    } cases[] = {{"keeps its z", "", 3}, {"takes the place's z", R"(, "OverrideObjZ": true)", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(Place("Place", R"(, "pullCheckObject": true)" + c.fields) + "," +
             R"({"name": "Piece", "position": [30, 20, 3], "components": [
                 {"type": "SpriteRenderer", "sprite": "images/square"}, {"type": "Touchable3D"}, {"type": "IdleWobble"}]})");
        runner.StepSeconds(0.3f);
        Vec3 p = Find("Piece")->GetTransform().Position();
        EXPECT_NEAR(p.x, 0, 0.01);
        EXPECT_NEAR(p.y, 0, 0.01);
        EXPECT_NEAR(p.z, c.z, 0.01);
        EXPECT_FALSE(Get<Touchable3D>("Piece").IsEnabled());
        EXPECT_FALSE(Get<IdleWobble>("Piece").IsEnabled());
    }
}

TEST_F(FindAndPlace, APullAfterCompleteWaitsForTheWinAnimation) {
    Load(Place("Place", R"(, "pullAfterComplete": true)") + "," + PieceAt(30, 20));
    runner.StepSeconds(0.3f);
    EXPECT_NEAR(Find("Piece")->GetTransform().Position().x, 30, 0.01);
    LevelInfo level;
    Game::LevelCompletedAnimationStarted.Raise(level);
    runner.StepSeconds(0.3f);
    EXPECT_NEAR(Find("Piece")->GetTransform().Position().x, 0, 0.01);
}

// The inner empty lists fix how many numbered events exist, two for entries and one for exits, so
// the listeners below have something to attach to. The second exit and the third entry have no
// event left and raise nothing, which leaves three lines from three passes.
TEST_F(FindAndPlace, TheSequenceRaisesTheNumberedEventsOfEachEntryAndExit) {
    Load(Square("Zone", 0, 0, 1, 4, R"({"type": "TargetPlaceSequence", "trackObject": "Piece",
         "OnPlace": [[], []], "OutOfPlace": [[]]})") +
         "," + PieceAt(300, 0));
    auto& sequence = Get<TargetPlaceSequence>("Zone");
    std::vector<std::string> log;
    sequence.OnPlace[0].AddListener([&] { log.push_back("in 0"); });
    sequence.OnPlace[1].AddListener([&] { log.push_back("in 1"); });
    sequence.OutOfPlace[0].AddListener([&] { log.push_back("out 0"); });
    Transform& piece = Find("Piece")->GetTransform();
    for (int pass = 0; pass < 3; ++pass) {
        piece.SetPosition({0, 0, 0});
        runner.Step();
        piece.SetPosition({300, 0, 0});
        runner.Step();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"in 0", "out 0", "in 1"}));
}

// With no radius given the limit is 50, and a gap of exactly 50 does not merge. At 49.9 the piece
// A moves onto B, so its x becomes the gap.
TEST_F(FindAndPlace, MergingNeedsAReleaseStrictlyInsideTheRadius) {
    for (float gap : {50.0f, 49.9f}) {
        SCOPED_TRACE(gap);
        Load(Square("A", 0, 0, 0, 1, R"({"type": "CanMergeWith", "mergeWith": "B"})") + "," +
             Square("B", gap, 0, 0, 1, R"({"type": "CanMergeWith"})"));
        // Nothing drags A here. A release anywhere on the screen is enough to make it check its
        // distance.
        runner.Tap({5, 5});
        bool merged = gap < 50;
        EXPECT_EQ(Get<CanMergeWith>("A").IsCompleted(), merged);
        EXPECT_NEAR(Find("A")->GetTransform().Position().x, merged ? gap : 0, 0.01);
        if (!merged) continue;
        // Merged, and A has no receiver: B follows it from now on.
        Find("A")->GetTransform().SetPosition({-80, 0, 0});
        runner.Step();
        EXPECT_NEAR(Find("B")->GetTransform().Position().x, -80, 0.01);
    }
}

// The default radius is 10, so 9.9 snaps and 10.1 does not. Easy mode makes it 20, which takes in
// 19.9. A piece that has snapped can no longer be touched, while one left outside stays where it
// was.
TEST_F(FindAndPlace, AnObjectLeftNearItsTargetSnapsThere) {
    struct Case {
        const char* what;
        float distance;
        bool easy;
        bool done;
    } cases[] = {
        {"inside the radius", 9.9f, false, true},
        {"outside it", 10.1f, false, false},
        {"easy mode doubles it", 19.9f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.easy) StartEasyMode();
        Load(R"({"name": "Goal", "position": [100, 50, 0]}, )" +
             Square("Piece", 100 + c.distance, 50, 0, 1,
                    R"({"type": "Touchable3D"}, {"type": "ObjectWithTarget", "targetPos": "Goal"})"));
        runner.StepSeconds(0.3f);
        EXPECT_EQ(Get<ObjectWithTarget>("Piece").IsCompleted(), c.done);
        EXPECT_NEAR(Find("Piece")->GetTransform().Position().x, c.done ? 100 : 100 + c.distance, 0.01);
        EXPECT_EQ(Get<Touchable3D>("Piece").IsEnabled(), !c.done);
    }
}

TEST_F(FindAndPlace, AnObjectBeingDraggedDoesNotSnap) {
    Load(R"({"name": "Goal", "position": [0, 0, 0]}, )" +
         Square("Piece", 50, 0, 0, 1,
                R"({"type": "Touchable3D"}, {"type": "ObjectWithTarget", "targetPos": "Goal"})"));
    // Setting state by hand stands in for a drag in progress. The piece is then put 5 from its
    // goal, inside the radius of 10, so the state alone holds the snap back until it returns to 0.
    Get<Touchable3D>("Piece").state = 1;
    Find("Piece")->GetTransform().SetPosition({5, 0, 0});
    runner.Step(2);
    EXPECT_FALSE(Get<ObjectWithTarget>("Piece").IsCompleted());
    Get<Touchable3D>("Piece").state = 0;
    runner.Step();
    EXPECT_TRUE(Get<ObjectWithTarget>("Piece").IsCompleted());
}

TEST_F(FindAndPlace, AMatchedPairCountsOnBothSidesAndOnlyWithNoFingerDown) {
    Load(Square("A", 0, 0, 0, 1, R"({"type": "Matchable", "pair": "B"})") + "," +
         Square("B", 100, 0, 0, 1, R"({"type": "Matchable", "pair": "A"})"));
    Matchable& a = Get<Matchable>("A");
    Matchable& b = Get<Matchable>("B");
    // The finger is down and seen for a frame before B comes near, so the pair cannot match before
    // the release.
    runner.TouchDown(0, {5, 5});
    runner.Step();
    Find("B")->GetTransform().SetPosition({10, 0, 0});
    runner.Step(2);
    EXPECT_FALSE(a.IsCompleted());
    runner.TouchUp(0, {5, 5});
    runner.Step();
    EXPECT_TRUE(a.IsCompleted());
    EXPECT_TRUE(b.IsCompleted()) << "the partner never updates again, so it is flagged with its pair";
    EXPECT_FALSE(Find("A")->IsActiveSelf());
    EXPECT_FALSE(Find("B")->IsActiveSelf());
}

// The piece is dropped at (75, 10), about 26.9 from the hook and so inside the attach radius of
// 30. It must then sit exactly on the hook and not where the finger let go.
TEST_F(FindAndPlace, ADroppedPieceAttachesNearItsTargetAndDetachesWhenPickedUp) {
    Load(Square("Hook", 100, 0, 0, 1, R"({"type": "AttachTarget"})") + "," +
         Square(
             "Piece", -100, 0, 0, 1,
             R"({"type": "Touchable3D"}, {"type": "CanAttachTo", "attachTo": "Hook", "attachRadius": 30})") +
         R"(, {"name": "Drag", "layer": "Touchable3D", "components": [
             {"type": "BoxCollider", "size": [2000, 2000, 1]}, {"type": "Touchable3D"},
             {"type": "UserControl_DragTouchables"}]})");
    auto& hook = Get<AttachTarget>("Hook");
    Down({-100, 0, 0});
    Move({75, 10, 0});
    Up({75, 10, 0});
    EXPECT_TRUE(hook.IsCompleted());
    Vec3 p = Find("Piece")->GetTransform().Position();
    EXPECT_NEAR(p.x, 100, 0.01);
    EXPECT_NEAR(p.y, 0, 0.01);
    // Picking the piece up frees the hook at once, before any move. The later release at x = -100
    // is 200 away, so it does not attach again.
    Down({100, 0, 0});
    EXPECT_FALSE(hook.IsCompleted());
    Move({-100, 0, 0});
    Up({-100, 0, 0});
    EXPECT_FALSE(hook.IsCompleted());
    EXPECT_FALSE(Get<CanAttachTo>("Piece").IsAttached());
}

// Each piece names the other as its merge partner and has a hook of its own. Both start with
// merged set, so no release is needed to join them.
TEST_F(FindAndPlace, APairMergedBothWaysAttachesAndDetachesTogetherAndStops) {
    const std::string piece = R"({"type": "CanMergeWith", "mergeWith": "%P", "merged": true},
        {"type": "CanAttachTo", "attachTo": "%T", "attachRadius": 5})";
    // Fills in the partner and the hook. Each placeholder is two characters long and occurs once,
    // which is what the fixed length of 2 relies on.
    auto with = [&](std::string p, std::string t) {
        std::string json = piece;
        json.replace(json.find("%P"), 2, p);
        json.replace(json.find("%T"), 2, t);
        return json;
    };
    Load(Square("HookA", 0, 0, 0, 1, R"({"type": "AttachTarget"})") + "," +
         Square("HookB", 0, 0, 0, 1, R"({"type": "AttachTarget"})") + "," + // merged pieces sit together

         R"({"name": "A", "position": [0, 0, 0], "components": [)" + with("B", "HookA") + "]}," +
         R"({"name": "B", "position": [100, 0, 0], "components": [)" + with("A", "HookB") + "]}");
    auto& a = Get<CanAttachTo>("A");
    // A alone is told to attach. HookB completes because the call is passed on to B, which was
    // loaded 100 units from its hook with a radius of 5.
    a.Attach();
    EXPECT_TRUE(Get<AttachTarget>("HookA").IsCompleted());
    EXPECT_TRUE(Get<AttachTarget>("HookB").IsCompleted());
    a.Deattach(); // each side passes the detach on once, not back and forth for ever
    EXPECT_FALSE(Get<AttachTarget>("HookA").IsCompleted());
    EXPECT_FALSE(Get<AttachTarget>("HookB").IsCompleted());
}

} // namespace
