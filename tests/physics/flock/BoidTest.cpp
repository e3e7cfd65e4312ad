/*
 * Runs flock components in a small scene and checks the bookkeeping around the simulation:
 * creating boids and sprites, wrapping at the box, removal, circle queries, flee objects and the
 * list of enabled flocks. MakeFlock() sets up a flock whose parameters cause no motion, so
 * positions change only where a test or the component itself moves a boid. Tests step the runner
 * once to let the flock start, then change its boids and step again. The last test reads the
 * component's parameters from scene text.
 */
#include "physics/flock/Boid.h"

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "physics/PhysicsComponents.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace rb;

namespace {

BoidSimulationPars StillFlock(int capacity) {
    BoidSimulationPars p;
    p.capacity = capacity;
    p.friendRadius = 30; // every rule off and no speed: the kernel leaves the boids where they are
    return p;
}

// A flock over a 100 x 60 box centred on the origin, its boids still unless a test moves them.
class FlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysics2DComponents();
        RegisterRenderComponents();
        RegisterPhysicsComponents();
    }

    // Counts hold the number of boids per kind, and each kind gets a child object as its template.
    // With no counts the flock starts empty and the test adds boids itself. The boids exist after
    // the first runner step, not on return.
    Boid* MakeFlock(int capacity, std::vector<int> counts = {}) {
        scene = Engine::Instance().Scenes().CreateScene("Flock");
        Object* area = scene->CreateObject("Area");
        area->AddComponent<BoxCollider2D>()->SetSize({100, 60});
        flockObject = scene->CreateObject("Flock");
        // Kept inactive while its fields are filled in, so the component is not enabled with no
        // box, capacity or counts. Activating earlier would let it start from defaults.
        flockObject->SetActive(false);
        auto* flock = flockObject->AddComponent<Boid>();
        flock->simulationPars = StillFlock(capacity);
        flock->boidsBounds = area->GetComponent<BoxCollider2D>();
        for (size_t kind = 0; kind < counts.size(); ++kind) {
            Object* templ = flockObject->CreateChild("Fish" + std::to_string(kind));
            flock->boidsToCreate.push_back(templ->AddComponent<SpriteRenderer>());
        }
        // Moved only after the loop above, which still needs the size to know how many templates
        // to make.
        flock->boidsCounts = std::move(counts);
        flockObject->SetActive(true);
        return flock;
    }

    HeadlessRunner runner;
    Scene* scene = nullptr;
    Object* flockObject = nullptr;
};

} // namespace

TEST_F(FlockTest, EachKindGetsItsTemplateThenCopiesUnderTheFlock) {
    Boid* flock = MakeFlock(10, {3, 2});
    runner.Step();
    ASSERT_EQ(flock->boidsRenderers.size(), 5u);
    // Sprites are laid out kind by kind, and the first of each kind is the template itself. With
    // counts 3 and 2 the first kind fills slots 0 to 2 and the second starts at slot 3.
    EXPECT_EQ(flock->boidsRenderers[0], flock->boidsToCreate[0]);
    EXPECT_EQ(flock->boidsRenderers[3], flock->boidsToCreate[1]);
    EXPECT_EQ(flockObject->ChildCount(), 5); // the two templates and three copies
    for (int k = 0; k < flock->boidsCount; ++k) {
        const BoidParticle& b = flock->boids[size_t(k)];
        EXPECT_EQ(b.index, k);
        // Half of the 100 by 60 box on each side of the origin.
        EXPECT_LE(std::fabs(b.pos[0]), 50.0f);
        EXPECT_LE(std::fabs(b.pos[1]), 30.0f);
        Vec3 sprite = flock->boidsRenderers[size_t(k)]->GetTransform().Position();
        EXPECT_FLOAT_EQ(sprite.x, b.pos[0]);
        EXPECT_FLOAT_EQ(sprite.y, b.pos[1]);
    }
}

// The room is used up in order: three boids of the first kind and one of the second make four, and
// the other two are dropped along with their sprites. A full flock answers AddBoid with -1.
TEST_F(FlockTest, CountsBeyondTheCapacityMakeNoBoidsAndNoSprites) {
    Boid* flock = MakeFlock(4, {3, 3});
    runner.Step();
    EXPECT_EQ(flock->boidsCount, 4);
    EXPECT_EQ(flock->boidsRenderers.size(), 4u);
    EXPECT_EQ(flock->AddBoid({0, 0}, {1, 0}), -1);
}

TEST_F(FlockTest, BoidsLeavingTheBoxComeBackThreeUnitsInsideTheOppositeEdge) {
    struct Case {
        float x, y, expectX, expectY;
    };
    // The overshoot is carried over to the other side, and an axis that is in range keeps its
    // value. Going up, 31 is 1 past 30 and becomes -30 + 1 + 3 = -26; going down, -35 is 5 past
    // and becomes 30 - 5 - 3 = 22.
    const Case cases[] = {
        {55, 0, -42, 0},  // 5 past the right edge: the left edge + 5 + 3
        {-52, 0, 45, 0},  // 2 past the left edge
        {0, 31, 0, -26},  // 1 over the top
        {10, -35, 10, 22} // 5 under the bottom
    };
    Boid* flock = MakeFlock(4);
    // The flock starts in this frame, before boids are added by hand. They take indices 0 to 3 in
    // the order added, which the check below relies on to match them with their cases.
    runner.Step();
    for (const Case& c : cases)
        flock->AddBoid({c.x, c.y}, {0, 0});
    runner.Step();
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(flock->boids[size_t(k)].pos[0], cases[k].expectX);
        EXPECT_FLOAT_EQ(flock->boids[size_t(k)].pos[1], cases[k].expectY);
    }
}

TEST_F(FlockTest, RemovedBoidsShrinkWhereTheyWereAndLeaveTheCircleQuery) {
    Boid* flock = MakeFlock(3, {3});
    runner.Step();
    // Two boids share a point and the third is half a unit away, so the queries below can tell an
    // exact hit, a near one and a removed one apart.
    flock->boids[0].pos[0] = 1, flock->boids[0].pos[1] = 1;
    flock->boids[1].pos[0] = 1, flock->boids[1].pos[1] = 1;
    flock->boids[2].pos[0] = 1.5f, flock->boids[2].pos[1] = 1;
    // Lets the sprites and the circle query take up the positions just written; the sprite
    // position saved next is therefore the one it must keep while shrinking.
    runner.Step();
    Vec3 spriteBefore = flock->boidsRenderers[1]->GetTransform().Position();

    std::vector<int> found;
    flock->ForEachBoidInCircle({1, 1}, 0, [&](uint16_t id) { found.push_back(id); });
    EXPECT_EQ(found, (std::vector<int>{0, 1})); // radius 0: exactly on the point only

    flock->RemoveBoid(1);
    runner.Step();
    EXPECT_EQ(flock->boidsRenderers[1]->GetTransform().Position(), spriteBefore);
    // The box is only 100 wide, so this also shows that a removed boid is not wrapped back in.
    EXPECT_GT(flock->boids[1].pos[0], 1000.0f); // parked out of play
    // With the step just after the removal this makes nine frames, by which time the sprite must
    // have finished shrinking and been switched off.
    for (int frame = 0; frame < 8; ++frame)
        runner.Step();
    EXPECT_FALSE(flock->boidsRenderers[1]->GetObject().IsActiveSelf());

    found.clear();
    flock->ForEachBoidInCircle({1, 1}, 1, [&](uint16_t id) { found.push_back(id); });
    // Boid 1 was on the same point as boid 0 and is gone, while boid 2 is 0.5 away and inside the
    // radius. The remaining boids keep their ids; nothing is renumbered to fill the gap.
    EXPECT_EQ(found, (std::vector<int>{0, 2}));
    EXPECT_EQ(flock->removedBoids.size(), 1u);
}

TEST_F(FlockTest, ASpawnAreaThatIsNeverHitFallsBackNearTheOrigin) {
    Boid* flock = MakeFlock(1);
    Object* far = scene->CreateObject("Far");
    far->GetTransform().SetPosition({5000, 5000, 0});
    auto* missed = far->AddComponent<BoxCollider2D>();
    runner.Step();
    Vec2 p = flock->GetRandomPos(missed);
    // The missed area lies about 7071 from the origin, so a result within 2000 cannot have come
    // from it.
    EXPECT_LE(std::hypot(p.x, p.y), 2000.0f);
}

TEST_F(FlockTest, MoreFleeObjectsThanTheArrayHoldsUseTheFirst200) {
    Boid* flock = MakeFlock(2);
    for (int k = 0; k < 250; ++k) {
        Object* avoid = scene->CreateObject("Avoid");
        // Each x equals its position in the list, so avoids[199] being 199 shows that the first
        // 200 are kept in order.
        avoid->GetTransform().SetPosition({float(k), 0, 0});
        flock->avoidsObjects.push_back(avoid);
    }
    runner.Step();
    EXPECT_EQ(flock->avoidsCount, Boid::kMaxAvoids);
    EXPECT_EQ(flock->avoids.size(), size_t(Boid::kMaxAvoids));
    EXPECT_EQ(flock->avoids[199].pos[0], 199.0f);
}

TEST_F(FlockTest, EnabledFlocksAreListedInOrderOfEnabling) {
    Boid* first = MakeFlock(1);
    Object* second = scene->CreateObject("Second");
    auto* other = second->AddComponent<Boid>();
    runner.Step();
    ASSERT_EQ(Boid::AllEnabled(), (std::vector<Boid*>{first, other}));
    // The list is read straight afterwards with no step between, so a flock has to leave it at the
    // moment it is disabled.
    flockObject->SetActive(false);
    EXPECT_EQ(Boid::AllEnabled(), (std::vector<Boid*>{other}));
}

// Does not use the fixture, so it registers the component types itself; the builder needs them to
// read the scene text.
TEST(FlockScene, ParametersAreReadAsARecordAndUnknownMembersAreRefused) {
    RegisterPhysics2DComponents();
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    const char* good = R"({"objects": [{"name": "Flock", "components": [{"type": "Boid",
        "simulationPars": {"capacity": 50, "friendRadius": 30, "maxSpeed": 2, "coheseWeight": 0.1},
        "boidsCounts": [50], "timeStep": 0.2}]}]})";
    std::vector<std::unique_ptr<Object>> roots;
    std::vector<std::string> errors;
    // The message is evaluated only when the assertion fails, so front() is not called on the
    // empty list of a successful build.
    ASSERT_TRUE(SceneBuilder::BuildScene("flock.json", good, roots, errors)) << errors.front();
    const Boid* flock = roots[0]->GetComponent<Boid>();
    EXPECT_EQ(flock->simulationPars.capacity, 50);
    EXPECT_FLOAT_EQ(flock->simulationPars.maxSpeed, 2);
    EXPECT_FLOAT_EQ(flock->simulationPars.coheseWeight, 0.1f);
    EXPECT_FLOAT_EQ(flock->timeStep, 0.2f);

    // The misspelt member is deliberate. It must be reported by its full path, not skipped with
    // the radius left at its default.
    const char* bad = R"({"objects": [{"name": "Flock", "components": [{"type": "Boid",
        "simulationPars": {"capacity": 5, "friendRadus": 30}}]}]})";
    // Destroys the objects of the first build, so flock must not be used below this line. The
    // errors are emptied too, as exactly one is expected next.
    roots.clear();
    errors.clear();
    EXPECT_FALSE(SceneBuilder::BuildScene("flock.json", bad, roots, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Boid.simulationPars: unknown member \"friendRadus\""), std::string::npos)
        << errors[0];
}
