// Finger-drawn lines: sampling, the length rule, several fingers, undo and the bodies lines become.
#include "DrawingFixture.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Haptics.h"
#include "engine/render/LineRenderer.h"
#include "fluid/ChipmunkCollider.h"
#include "geometry/DrawCollider.h"
#include "geometry/DrawColliderManager.h"

using namespace rb;

namespace {

// Drives finger-drawn lines from touch events to finished bodies. The scene holds an inactive
// template line that DrawColliderManager copies for each stroke, with stroke and outline
// renderers, an eraser and a rigidbody that is not simulated until the line is finished. Touches
// go through the input control one frame at a time, the manager keeps a line per finger, and
// lifting the finger completes or drops it. Undo takes a line off the manager's list at once,
// while its object lives on until the eraser has run along it.
std::string DrawingScene(bool dynamicBodies) {
    return std::string(R"({"name": "Drawing",
      "components": [{"type": "DrawColliderManager", "template": "Drawing/Line"}, {"type": "UserControl_DrawColliders"}],
      "children": [{"name": "Line", "active": false,
        "components": [{"type": "DrawCollider", "dynamicBodies": )") +
           (dynamicBodies ? "true" : "false") + R"(,
                        "line": "Drawing/Line/Stroke", "outline": "Drawing/Line/Outline", "eraser": "Drawing/Line/Eraser"},
                       {"type": "Rigidbody2D", "simulated": false}],
        "children": [{"name": "Stroke", "components": [{"type": "LineRenderer", "startWidth": 6, "endWidth": 6}]},
                     {"name": "Outline", "components": [{"type": "LineRenderer", "startWidth": 10, "endWidth": 10}]},
                     {"name": "Eraser", "active": false}]}]})";
}

class DrawCollidersTest : public rb::testing::DrawingFixture {
protected:
    void LoadDrawing(bool dynamicBodies = false) {
        Load(DrawingScene(dynamicBodies));
        manager = &Get<DrawColliderManager>("Drawing");
        // Events are recorded by name, so a test can check both that they came and how often.
        manager->OnLineDrawn.AddListener([this] { events.push_back("OnLineDrawn"); });
    }
    // A straight stroke in steps of at most 5 units, then lifted.
    void Stroke(Vec3 from, Vec3 to, int finger = 0) {
        Down(from, finger);
        runner.Step();
        // At least one move is always sent. A stroke of 9.9 takes 2 steps and one of 40 takes 8;
        // each gets its own frame so that the input control sees every position.
        int steps = std::max(1, static_cast<int>(std::ceil(Vec3::Distance(from, to) / 5)));
        for (int i = 1; i <= steps; ++i) {
            Move(Vec3::Lerp(from, to, static_cast<float>(i) / steps), finger);
            runner.Step();
        }
        Up(to, finger);
        runner.Step();
    }
    // The manager stores handles, and those of destroyed lines are null. Indices into this result
    // therefore count living lines only, in the order they were started.
    std::vector<DrawCollider*> Lines() const {
        std::vector<DrawCollider*> lines;
        for (const auto& h : manager->allColliders)
            if (h.Get()) lines.push_back(h.Get());
        return lines;
    }

    DrawColliderManager* manager = nullptr;
    std::vector<std::string> events;
};

TEST_F(DrawCollidersTest, AStrokeKeepsAPointEverySegmentLengthWithTheHeadLast) {
    LoadDrawing();
    Down({0, 0, 0});
    runner.Step();
    // The haptics counter is global, so the test compares against its value before the stroke.
    int haptics = Haptics::PlayedCount();
    for (float x : {5.f, 10.f, 15.f, 20.f, 25.f}) {
        Move({x, 0, 0});
        runner.Step();
    }
    ASSERT_EQ(Lines().size(), 1u);
    const DrawCollider& line = *Lines()[0];
    std::vector<float> xs;
    for (const Vec3& p : line.Path())
        xs.push_back(p.x);
    // Points are kept every 10 units: 0, 10 and 20. The moves to 5 and 15 only dragged the head
    // along, and 25 is the head's current place.
    EXPECT_EQ(xs, (std::vector<float>{0, 10, 20, 25}));
    // Lines are stored at z = -1 although the touch is at 0, so other tests compare x and y only.
    EXPECT_EQ(line.Path()[0].z, -1);
    EXPECT_EQ(line.OutlinePath().size(), line.Path().size());
    EXPECT_EQ(Haptics::PlayedCount() - haptics, 1) << "a light impact when the count reaches 4";
    // The stroke shows the kept points only, with the head at the last kept point.
    EXPECT_EQ(line.line->positions.size(), 4u);
    // The renderer has a slot for the head too, but it repeats 20 instead of following the finger
    // to 25.
    EXPECT_EQ(line.line->positions.back().x, 20);
}

TEST_F(DrawCollidersTest, AStrokeShorterThanTenIsDroppedAndALongerOneRaisesBothEvents) {
    LoadDrawing();
    // 9.9 falls just short of the minimum, while the later stroke of exactly 10 is kept: the limit
    // is inclusive.
    Stroke({0, 0, 0}, {9.9f, 0, 0});
    // The extra frame lets the dropped line's object disappear before the children are counted.
    runner.Step();
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Find("Drawing")->ChildCount(), 1) << "only the template is left";

    Stroke({0, 50, 0}, {10, 50, 0});
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(Lines()[0]->IsCompleted);
    EXPECT_EQ(events, (std::vector<std::string>{"OnLineDrawn"}));
}

TEST_F(DrawCollidersTest, TwoFingersDrawTwoLinesEachFinishedByItsOwnFinger) {
    LoadDrawing();
    Down({-100, 0, 0}, 0);
    // Both fingers are down before either moves, and their moves are interleaved, so points can
    // only be told apart by finger number.
    Down({100, 0, 0}, 1);
    runner.Step();
    for (int i = 1; i <= 6; ++i) {
        Move({-100, 5.f * i, 0}, 0);
        Move({100, -5.f * i, 0}, 1);
        runner.Step();
    }
    Up({-100, 30, 0}, 0);
    runner.Step();
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_TRUE(Lines()[0]->IsCompleted);
    EXPECT_FALSE(Lines()[1]->IsCompleted);
    // x = 100 shows that the second line belongs to finger 1, which is still drawing after finger
    // 0 has lifted.
    EXPECT_EQ(Lines()[1]->Path()[0].x, 100);
    Up({100, -30, 0}, 1);
    runner.Step();
    EXPECT_TRUE(Lines()[1]->IsCompleted);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(DrawCollidersTest, ALineStartsAtItsOwnFingersLastTouchDown) {
    LoadDrawing();
    Down({0, 0, 0});
    runner.Step();
    Up({0, 0, 0});
    runner.Step();
    // A line is created by movement, not by the touch itself. The tap's position must not linger
    // either: the next stroke of the same finger starts at (50, 50), not at (0, 0).
    EXPECT_TRUE(Lines().empty()) << "a tap makes no line";
    Stroke({50, 50, 0}, {50, 100, 0});
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_NEAR(Lines()[0]->Path()[0].x, 50, 1e-3);
    EXPECT_NEAR(Lines()[0]->Path()[0].y, 50, 1e-3);
}

TEST_F(DrawCollidersTest, AFingerWithoutASeenTouchDownStartsWhereItFirstMoves) {
    LoadDrawing();
    Stroke({-80, -80, 0}, {-80, -40, 0}, 0); // finger 0's touch-down is known
    // These calls bypass the input control, so the manager never receives a touch-down for finger
    // 7. The first move then serves as the start, and the second, 30 units on, makes the line long
    // enough to keep.
    manager->OnTouchMove(7, {30, 30});       // finger 7 was down before anyone looked
    manager->OnTouchMove(7, {30, 60});
    manager->OnTouchEnded(7, {30, 60});
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[1]->Path()[0].XY(), Vec2(30, 30)) << "not finger 0's touch-down point";
}

TEST_F(DrawCollidersTest, UndoErasesTheLastLineFromItsStartAndKeepsTheOthers) {
    LoadDrawing();
    Stroke({-100, 0, 0}, {-100, 40, 0});
    Stroke({0, 0, 0}, {0, 40, 0});
    Stroke({100, 0, 0}, {100, 200, 0});
    ASSERT_EQ(Lines().size(), 3u);
    // The line and its eraser are fetched before the undo, because afterwards Lines() no longer
    // contains them. The handle turns null once the object is destroyed.
    DrawCollider* third = Lines()[2];
    Handle<Object> thirdObject = &third->GetObject();
    Object* eraser = third->eraser.Get();
    manager->UndoLast();
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_TRUE(eraser->IsActiveSelf());
    size_t before = third->Path().size();
    runner.StepSeconds(0.2f); // 80 of 200 units at 400 units a second
    ASSERT_TRUE(thirdObject);
    EXPECT_LT(third->Path().size(), before);
    // The path is eaten from its start, so its first point moves up behind the eraser. Kept points
    // are 10 apart, hence the loose bounds around 80.
    EXPECT_GT(third->Path()[0].y, 60);
    EXPECT_NEAR(eraser->GetTransform().Position().y, 80, 12);
    // 0.7 s in all, more than the 200 / 400 = 0.5 s the eraser needs.
    runner.StepSeconds(0.5f);
    EXPECT_FALSE(thirdObject) << "destroyed after the eraser's run";
    // Undoing one line must leave the others taking part in the physics.
    for (DrawCollider* line : Lines())
        EXPECT_TRUE(line->GetComponent<Rigidbody2D>()->IsSimulated());
    manager->UndoLast();
    manager->UndoLast();
    manager->UndoLast(); // nothing left to undo
    runner.StepSeconds(0.5f);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Find("Drawing")->ChildCount(), 1);
}

TEST_F(DrawCollidersTest, FinishedLinesAreStaticOrFallWithTheirBandAsCollider) {
    for (bool dynamicBodies : {false, true}) {
        SCOPED_TRACE(dynamicBodies);
        LoadDrawing(dynamicBodies);
        Down({-50, 0, 0});
        runner.Step();
        // Seven positions give six kept points, from -50 to 0. The move to 8 is less than a
        // segment beyond the last one, so it stays a mere head.
        for (float x : {-40.f, -30.f, -20.f, -10.f, 0.f, 8.f}) {
            Move({x, 0, 0});
            runner.Step();
        }
        Up({8, 0, 0});
        runner.Step();
        ASSERT_EQ(Lines().size(), 1u);
        DrawCollider& line = *Lines()[0];
        auto* body = line.GetComponent<Rigidbody2D>();
        EXPECT_TRUE(body->IsSimulated());
        EXPECT_EQ(body->BodyType(), dynamicBodies ? RigidbodyType2D::Dynamic : RigidbodyType2D::Static);
        // One border loop of the baked band, two corners per kept point; the head 8 units past the
        // last kept one adds nothing.
        const auto& collider = *line.GetComponent<PolygonCollider2D>();
        ASSERT_EQ(collider.PathCount(), 1);
        // Six kept points with two corners each.
        EXPECT_EQ(collider.GetPath(0).size(), 12u);
        float maxX = -1e9f;
        for (const auto& piece : collider.ConvexPieces())
            for (Vec2 p : piece)
                maxX = std::max(maxX, p.x);
        // The outline is 10 wide, so the band may extend at most 5 beyond the last kept point at
        // 0; a band that included the head would reach 8.
        EXPECT_LE(maxX, 0.01f + 5);
        EXPECT_GE(maxX, -0.01f);
        runner.StepSeconds(0.5f);
        // One comparison serves both cases: a dynamic line has dropped more than 1 unit in half a
        // second, a static one has not moved.
        EXPECT_EQ(line.GetTransform().Position().y < -1, dynamicBodies);
        // The next pass loads the same names again, so the engine must start empty for Find to
        // return the new objects.
        Engine::Reset();
    }
}

TEST_F(DrawCollidersTest, AFinishedLineGivesTheFluidItsKeptSegmentsAndTakesThemAlongWhenErased) {
    LoadDrawing();
    Down({-50, 0, 0});
    runner.Step();
    for (float x : {-40.f, -30.f, -20.f, -10.f, 0.f, 8.f}) {
        Move({x, 0, 0});
        runner.Step();
    }
    Up({8, 0, 0});
    runner.Step();
    ASSERT_EQ(Lines().size(), 1u);
    DrawCollider& line = *Lines()[0];
    auto* fluidBody = line.GetComponent<ChipmunkCollider>();
    ASSERT_TRUE(fluidBody);
    // The fluid side gets the segments checked below, not shapes derived from the polygon
    // collider.
    EXPECT_TRUE(fluidBody->DoNotAddColliderShapes);
    EXPECT_EQ(fluidBody->Body(), nullptr) << "no collision space in this game";
    // Six kept points, five segments; the head at 8 is left out. Thickness: half the outline.
    const auto& segments = fluidBody->GizmoLines();
    ASSERT_EQ(segments.size(), 5u);
    EXPECT_EQ(segments.front().a, (Vec2{-50, 0}));
    EXPECT_EQ(segments.back().b, (Vec2{0, 0}));
    EXPECT_EQ(segments.back().radius, 5);
    // The handle tells whether the component itself has gone, while the line's object is still
    // there for the eraser.
    Handle<ChipmunkCollider> mirrored = fluidBody;
    manager->UndoLast();
    // Erasing 50 units at 400 a second takes 0.125 s, so after one frame the line still exists and
    // the reference to it is valid.
    runner.Step();
    EXPECT_FALSE(mirrored);
    EXPECT_EQ(line.GetTransform().Position(), (Vec3{0, 0, 0})) << "back in place for the eraser";
}

} // namespace
