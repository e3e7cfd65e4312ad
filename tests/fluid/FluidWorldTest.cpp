/*
 * Runs whole fluid worlds through the fixture's frame runner and checks what a frame does to
 * particles, colliders and contacts, then the calls that add, clear, turn and join particles. A
 * step makes two collision passes, each opened by StartCollisions and closed by EndCollisions, so
 * events come twice while the per-collider counts hold one pass. Contacts write to a log shared by
 * the test, which turns call order into a vector comparison. Worlds made in a loop are switched
 * off at its end, or they would be stepped in the next round too.
 */
#include "engine/scene/Layers.h"
#include "fluid/IFluidCollider.h"
#include "tests/fluid/FluidWorldFixture.h"

#include <cmath>
#include <string>
#include <vector>

using namespace rb;
using rb::testing::FluidWorldFixture;

namespace {

// Counts its calls and notes their order in a shared log; leaves the enabled worlds when destroyed,
// as the game's contacts do.
class RecordingContact : public Component, public IFluidCollider {
public:
    RecordingContact(Collider2D* collider, std::string name, std::vector<std::string>& log)
        : collider(collider), name(std::move(name)), log(log) {}
    Collider2D* GetCollider2D() override { return collider; }
    void StartCollisions(Fluid&) override { log.push_back(name + ".start"); }
    void OnCollision(Fluid& fluid, int particle) override {
        // The hit is logged before the contact leaves, so the call in which it removes itself is
        // still seen.
        log.push_back(name + ".hit" + std::to_string(particle));
        if (leaveOnHit) fluid.RemoveKnownCollider(*this);
    }
    void EndCollisions(Fluid&) override { log.push_back(name + ".end"); }
    void OnDestroy() override { Fluid::UnsubscribeFromCollisions(*this); }

    bool leaveOnHit = false;

private:
    Collider2D* collider;
    std::string name;
    std::vector<std::string>& log;
};

// The contact lives on the collider's own object, so destroying that object also runs its
// OnDestroy. Registering it with a world is left to the test.
RecordingContact& AddContact(Collider2D& collider, std::string name, std::vector<std::string>& log) {
    return *collider.GetObject().AddComponent<RecordingContact>(&collider, std::move(name), log);
}

class FluidWorldTest : public FluidWorldFixture {
protected:
    // Places particle 0 at pos with prevPos before every query, so a pass sees exactly that.
    void HoldBeforeQueries(Fluid& fluid, Vec2 pos, Vec2 prev) {
        // The event fires in both half steps, so the second pass starts from the same place again
        // and the final position shows the work of a single pass. Particle 0 must exist by then.
        hold = fluid.StartCollisions.Subscribe([pos, prev](Fluid& f) {
            f.particles()[0].pos = {pos.x, pos.y};
            f.particles()[0].prevPos = {prev.x, prev.y};
        });
    }
    Subscription hold;
};

// The drop and the pass count are the same for both values of the flag, so the flag has no say in
// how a frame is split.
TEST_F(FluidWorldTest, AFrameIsTwoHalfStepsWhateverTheSceneSays) {
    FluidSimulationPars pars = QuietParameters(4);
    pars.gravity = {0, -10};
    for (bool twoIterations : {true, false}) {
        Fluid& fluid = MakeFluid(pars);
        fluid._use2Iterations = twoIterations;
        fluid.AddParticle({0, 100}, {50, 50}, 0, false); // the given velocity is replaced at once
        int passes = 0;
        Subscription counting = fluid.EndCollisions.Subscribe([&](Fluid&) { ++passes; });
        runner.Step();
        EXPECT_EQ(passes, 2);
        EXPECT_FLOAT_EQ(Pos(fluid, 0).x, 0);
        EXPECT_NEAR(Pos(fluid, 0).y, 100 - 0.16875f, 1e-4f);
        fluid.GetObject().SetActive(false);
    }
}

// The keep-out distance is 1 here. At 5.5 a particle is 0.5 from the face at 5 and goes to 6; at
// 6.5 it is far enough away. A particle found inside leaves at the spot nearest to its previous
// position: (7, 0.5) gives (5, 0.5) on the face, then (6, 0.5). When the previous position is
// inside too, there is no side to choose and the particle is frozen.
TEST_F(FluidWorldTest, SolidCollidersPushParticlesToTheKeepOutDistance) {
    struct Case {
        const char* what;
        Vec2 pos, prev, expect;
        bool frozen;
    };
    // A box with its right face at x = 5.
    const Case cases[] = {
        {"0.5 outside goes to 1", {5.5f, 0}, {5.5f, 0}, {6, 0}, false},
        {"1.5 outside stays", {6.5f, 0}, {6.5f, 0}, {6.5f, 0}, false},
        {"tunnelled in comes out on its previous side", {4, 0}, {7, 0.5f}, {6, 0.5f}, false},
        {"tunnelled in from above", {2, 4}, {2, 5.8f}, {2, 6}, false},
        {"both inside freezes in place", {3, 1}, {2, 1}, {3, 1}, true},
    };
    MakeBox({0, 0}, {10, 10});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fluid& fluid = MakeFluid(QuietParameters(4));
        fluid.AddParticle(c.pos, {0, 0}, 0, false);
        HoldBeforeQueries(fluid, c.pos, c.prev);
        runner.Step();
        // The subscription belongs to the fixture and outlives this round, so it is released
        // before the next world is made.
        hold.Reset();
        const FluidParticle& p = fluid.particles()[0];
        EXPECT_EQ(p.freezed != 0, c.frozen);
        EXPECT_NEAR(p.pos.x, c.expect.x, 1e-5f);
        EXPECT_NEAR(p.pos.y, c.expect.y, 1e-5f);
        fluid.GetObject().SetActive(false);
    }
}

TEST_F(FluidWorldTest, AKeepOutBelowHalfAUnitStillBringsTunnelledParticlesOut) {
    MakeBox({0, 0}, {10, 10});
    Fluid& fluid = MakeFluid(QuietParameters(4));
    // With the face at 5 the particle must come out at 5 + 0.4 = 5.4 and not be frozen as if
    // stuck.
    fluid._realCollisionR = 0.4f;
    fluid.AddParticle({4, 0}, {0, 0}, 0, false);
    HoldBeforeQueries(fluid, {4, 0}, {7, 0});
    runner.Step();
    EXPECT_NEAR(Pos(fluid, 0).x, 5.4f, 1e-5f);
    EXPECT_FALSE(fluid.particles()[0].freezed);
}

TEST_F(FluidWorldTest, TheCollisionSpaceReplacesTheWholePassAndWithoutASpaceNothingCollides) {
    for (bool spaceCollisions : {false, true}) {
        SCOPED_TRACE(spaceCollisions);
        BoxCollider2D& box = MakeBox({0, 0}, {10, 10});
        Fluid& fluid = MakeFluid(QuietParameters(4));
        // With the flag set the world's own pass is left out as a whole: no StartCollisions, no
        // push and no count.
        fluid.ChipmunkCollisions = spaceCollisions;
        fluid.AddParticle({5.5f, 0}, {0, 0}, 0, false);
        int passes = 0;
        Subscription counting = fluid.StartCollisions.Subscribe([&](Fluid&) { ++passes; });
        runner.Step();
        EXPECT_EQ(passes, spaceCollisions ? 0 : 2);
        if (spaceCollisions)
            EXPECT_EQ(Pos(fluid, 0).x, 5.5f) << "nothing pushes it out";
        else
            EXPECT_GT(Pos(fluid, 0).x, 6.0f) << "pushed a whole radius off the box";
        EXPECT_EQ(fluid.GetCollidedParticlesCount(&box), spaceCollisions ? 0 : 1);
        fluid.GetObject().SetActive(false);
        box.GetObject().SetActive(false);
    }
}

TEST_F(FluidWorldTest, TriggersAreReportedAndCountedButNeverPush) {
    BoxCollider2D& trigger = MakeBox({0, 0}, {10, 10}, true, "Trigger");
    // The second particle is 0.5 above this solid box, whose top is at 105. A box that took part
    // would push it to 106; this one's layer keeps it out of the pass.
    MakeBox({0, 100}, {10, 10}, false, "Ignored").GetObject().SetLayer(Layers::Colliders);
    Fluid& fluid = MakeFluid(QuietParameters(4));
    fluid.AddParticle({1, 1}, {0, 0}, 0, false);
    fluid.AddParticle({0, 105.5f}, {0, 0}, 0, false);
    std::vector<std::string> log;
    RecordingContact& contact = AddContact(trigger, "area", log);
    fluid.AddKnownCollider(contact);
    int found = 0;
    Subscription s = fluid.FoundCollission.Subscribe([&](Fluid&, int pid, Collider2D* c) {
        EXPECT_EQ(pid, 0);
        EXPECT_EQ(c, &trigger);
        ++found;
    });
    runner.Step();
    EXPECT_EQ(found, 2);
    EXPECT_EQ(Pos(fluid, 0), (Vec2{1, 1}));
    EXPECT_EQ(Pos(fluid, 1), (Vec2{0, 105.5f}));
    EXPECT_EQ(fluid.GetCollidedParticlesCount(&trigger), 1); // the second half step's count
    EXPECT_EQ(Fluid::GetCollidedParticlesCountInAllFluids(&trigger), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "area.hit0"), 2);
}

TEST_F(FluidWorldTest, EventsComeWorldFirstThenContactsInRegistrationOrder) {
    BoxCollider2D& a = MakeBox({0, 0}, {10, 10}, true, "A");
    BoxCollider2D& b = MakeBox({0, 0}, {10, 10}, true, "B");
    Fluid& fluid = MakeFluid(QuietParameters(4));
    fluid.AddParticle({1, 1}, {0, 0}, 0, false);
    std::vector<std::string> log;
    RecordingContact& second = AddContact(b, "b", log);
    RecordingContact& first = AddContact(a, "a", log);
    RecordingContact& replacement = AddContact(a, "a2", log);
    fluid.AddKnownCollider(second);
    fluid.AddKnownCollider(first);
    fluid.AddKnownCollider(replacement); // takes the place of the earlier registration of a
    Subscription s1 = fluid.StartCollisions.Subscribe([&](Fluid&) { log.push_back("world.start"); });
    Subscription s2 = fluid.EndCollisions.Subscribe([&](Fluid&) { log.push_back("world.end"); });
    runner.Step();
    // Starts and ends follow registration: b, then a2 in the place that a had. Hits follow the
    // colliders as the particle meets them, here A before B, so they run the other way round. The
    // replaced contact never appears.
    const std::vector<std::string> pass = {"world.start", "b.start",   "a2.start", "a2.hit0",
                                           "b.hit0",      "world.end", "b.end",    "a2.end"};
    ASSERT_EQ(log.size(), 2 * pass.size());
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + long(pass.size())), pass);

    fluid.RemoveKnownCollider(replacement);
    log.clear();
    runner.Step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "a2.start"), 0);
}

TEST_F(FluidWorldTest, AContactDestroyedWhileItsWorldIsDisabledIsNeverCalledAgain) {
    BoxCollider2D& area = MakeBox({0, 0}, {10, 10}, true, "Area");
    Fluid& fluid = MakeFluid(QuietParameters(4));
    fluid.AddParticle({1, 1}, {0, 0}, 0, false);
    std::vector<std::string> log;
    Fluid::SubscribeToCollisions(AddContact(area, "area", log));
    // Switched off before the destroy, so that the contact's OnDestroy cannot reach this world.
    // The world itself has to notice that the contact is gone, and must not even make the start
    // call, which needs no hit.
    fluid.SetEnabled(false);
    Object::Destroy(&area.GetObject()); // its goodbye reaches only the enabled worlds
    runner.Step();
    fluid.SetEnabled(true);
    log.clear();
    runner.Step();
    EXPECT_TRUE(log.empty());
}

TEST_F(FluidWorldTest, AContactMayLeaveFromInsideItsOwnCall) {
    BoxCollider2D& a = MakeBox({0, 0}, {10, 10}, true, "A");
    BoxCollider2D& b = MakeBox({0, 0}, {10, 10}, true, "B");
    Fluid& fluid = MakeFluid(QuietParameters(4));
    fluid.AddParticle({1, 1}, {0, 0}, 0, false);
    fluid.AddParticle({2, 1}, {0, 0}, 0, false);
    std::vector<std::string> log;
    RecordingContact& leaving = AddContact(a, "a", log);
    leaving.leaveOnHit = true;
    fluid.AddKnownCollider(leaving);
    fluid.AddKnownCollider(AddContact(b, "b", log));
    runner.Step();
    // Contact a leaves on particle 0, so it gets no hit for particle 1, no end call, and no start
    // in the second pass. Contact b, registered after it, must lose none of its calls.
    const std::vector<std::string> expected = {"a.start", "b.start", "a.hit0", "b.hit0", "b.hit1",
                                               "b.end",   "b.start", "b.hit0", "b.hit1", "b.end"};
    EXPECT_EQ(log, expected);
}

TEST_F(FluidWorldTest, AParticleMeetsAtMostTenCollidersAPass) {
    std::vector<BoxCollider2D*> boxes;
    for (int i = 0; i < 11; ++i)
        boxes.push_back(&MakeBox({0, 0}, {10, 10}, true, "Box" + std::to_string(i)));
    Fluid& fluid = MakeFluid(QuietParameters(4));
    fluid.AddParticle({0, 0}, {0, 0}, 0, false);
    runner.Step();
    int total = 0;
    // Each trigger covers the particle and counts it once at most, so the sum is the number of
    // colliders met in one pass. Which one is left out is not fixed here.
    for (BoxCollider2D* box : boxes)
        total += fluid.GetCollidedParticlesCount(box);
    EXPECT_EQ(total, 10);
}

TEST_F(FluidWorldTest, AddParticleFillsTheSlotsThenReusesFrozenOnesOnlyWhenAsked) {
    Fluid& fluid = MakeFluid(QuietParameters(3));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fluid.AddParticle({float(i), 0}, {0, 0}, 0, false), i);
    fluid.particles()[1].noSpring = 1;
    fluid.particles()[1].gravityK = 0.5f;
    fluid.FreezeParticle(1);
    fluid.FreezeParticle(2);
    // A full world refuses with -1 even when slots are frozen, unless reuse is asked for. Then the
    // lowest frozen slot goes first: 1, then 2, then -1, because slot 0 is still live.
    EXPECT_EQ(fluid.AddParticle({9, 9}, {0, 0}, 4, false), -1);
    EXPECT_EQ(fluid.AddParticle({9, 9}, {0, 0}, 4, true), 1);
    const FluidParticle& reused = fluid.particles()[1];
    EXPECT_FALSE(reused.freezed);
    // Reuse sets gravityK back to 1 but keeps noSpring from the slot's former particle.
    EXPECT_EQ(reused.gravityK, 1);
    EXPECT_EQ(reused.noSpring, 1);
    EXPECT_EQ(reused.index, 1);
    EXPECT_EQ(reused.color, 4);
    EXPECT_EQ(fluid.AddParticle({9, 9}, {0, 0}, 4, true), 2);
    EXPECT_EQ(fluid.AddParticle({9, 9}, {0, 0}, 4, true), -1);
}

TEST_F(FluidWorldTest, GravityTurnsKeepingItsLengthOnEveryEnabledWorld) {
    FluidSimulationPars pars = QuietParameters(2);
    pars.gravity = {0, -10};
    Fluid& a = MakeFluid(pars, "A");
    pars.gravity = {0, 0};
    Fluid& still = MakeFluid(pars, "Still");
    pars.gravity = {3, 4};
    Fluid& off = MakeFluid(pars, "Off");
    off.SetEnabled(false);
    // The result is the direction times the old length: (0, -10) becomes (-10, 0), and a length of
    // 0 stays 0. The disabled world keeps its x of 3, where a turn would give -5.
    Fluid::ChangeGravityDirection({-1, 0});
    EXPECT_EQ(a.simulationPars.gravity.x, -10);
    EXPECT_EQ(a.simulationPars.gravity.y, 0);
    EXPECT_EQ(still.simulationPars.gravity.x, 0);
    EXPECT_EQ(still.simulationPars.gravity.y, 0);
    EXPECT_EQ(off.simulationPars.gravity.x, 3);
}

TEST_F(FluidWorldTest, ClearingKeepsSpringsAndRemovingAllDropsThem) {
    FluidSimulationPars pars = QuietParameters(8);
    pars.h = 3;
    Fluid& fluid = MakeFluid(pars);
    fluid.AddParticle({0, 0}, {0, 0}, 0, false);
    fluid.AddParticle({2, 0}, {0, 0}, 0, false);
    fluid.AddParticle({20, 0}, {0, 0}, 0, false);
    // The particles are 2, 18 and 20 apart, and only the first pair is close enough to be joined.
    // Its distance now becomes the rest length.
    fluid.RememberCurrentFluidShape();
    ASSERT_EQ(fluid.springsCount, 1);
    EXPECT_FLOAT_EQ(fluid.springs()[0].restLen, 2);
    Fluid::ClearAll();
    EXPECT_EQ(fluid.particlesCount, 0);
    EXPECT_EQ(fluid.springsCount, 1);
    fluid.RemoveAllParticles();
    EXPECT_EQ(fluid.springsCount, 0);
}

TEST_F(FluidWorldTest, LinksSpringEveryParticleNearOnePointToEveryOneNearTheOther) {
    Fluid& fluid = MakeFluid(QuietParameters(8));
    for (Vec2 p : {Vec2{0, 0}, Vec2{1, 0}, Vec2{10, 0}, Vec2{11, 0}, Vec2{30, 0}})
        fluid.AddParticle(p, {0, 0}, 0, false);
    // Each end takes the two particles exactly 0.5 away, so the radius is inclusive. Two times two
    // gives 4 springs, and the particle at 30 joins neither end.
    fluid.AddSpringsForLink({0.5f, 0}, {10.5f, 0}, 0.5f);
    EXPECT_EQ(fluid.springsCount, 4);
}

TEST_F(FluidWorldTest, ParticlesTurnCounterClockwiseAboutAPoint) {
    Fluid& fluid = MakeFluid(QuietParameters(2));
    fluid.AddParticle({2, 1}, {0, 0}, 0, false);
    // The offset (1, 0) turns to (0, 1), which puts the particle at (1, 2). The previous position
    // must turn along, since the collision pass picks the exit side from it.
    fluid.RotateAllParticlesAroundPoint({1, 1, 0}, 90);
    EXPECT_NEAR(Pos(fluid, 0).x, 1, 1e-6f);
    EXPECT_NEAR(Pos(fluid, 0).y, 2, 1e-6f);
    EXPECT_NEAR(fluid.particles()[0].prevPos.y, 2, 1e-6f);
}

TEST_F(FluidWorldTest, OnlyEnabledWorldsAreListedInTheOrderEnabled) {
    Fluid& a = MakeFluid(QuietParameters(2), "A");
    Fluid& b = MakeFluid(QuietParameters(2), "B");
    // Enabling again puts a world at the end of the list, so a now comes after b. Switching off
    // the whole object takes a world out just as disabling it does.
    a.SetEnabled(false);
    a.SetEnabled(true);
    ASSERT_EQ(Fluid::AllEnabled.size(), 2u);
    EXPECT_EQ(Fluid::AllEnabled[0], &b);
    EXPECT_EQ(Fluid::AllEnabled[1], &a);
    b.GetObject().SetActive(false);
    EXPECT_EQ(Fluid::AllEnabled, std::vector<Fluid*>{&a});
}

} // namespace
