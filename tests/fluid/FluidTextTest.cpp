// The letters level: letters ride their particle slots, light their places and stop there, and the
// last place lit ends the level.
#include "fluid/FluidText.h"

#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "tests/fluid/FluidWorldFixture.h"

using namespace rb;
using rb::testing::FluidWorldFixture;

namespace {

class FluidTextTest : public FluidWorldFixture {
protected:
    // Places for "GO" at the given spots, templates and a quote, on a world of `capacity` slots.
    FluidText& MakeLevel(int capacity, Vec2 g, Vec2 o) {
        RegisterRenderComponents(); // the riders are copies of the templates
        fluid = &MakeFluid(QuietParameters(capacity));
        // The level is handed the templates and the quote but not these places or the world. The
        // places carry the "letter" tag, and making G before O matches the word the test expects.
        for (auto [name, at] : {std::pair{"G", g}, std::pair{"O", o}}) {
            Object* place = scene->CreateObject(name);
            place->SetTag("letter");
            place->GetTransform().SetPosition({at.x, at.y, 0});
            places.push_back(place->AddComponent<TextRenderer>());
            places.back()->SetText(std::string_view(name));
        }
        Object* level = scene->CreateObject("Level");
        auto* text = level->AddComponent<FluidText>();
        text->letter = scene->CreateObject("Letter")->AddComponent<TextRenderer>();
        text->dot = scene->CreateObject("Dot")->AddComponent<SpriteRenderer>();
        quote = scene->CreateObject("Quote")->AddComponent<TextRenderer>();
        quote->SetText(std::string_view("Go on"));
        text->quote = quote;
        return *text;
    }
    // Moves prevPos together with pos, so that the jump leaves no gap between the two.
    void Put(int slot, Vec2 at) {
        FluidParticle& p = fluid->particles()[slot];
        p.pos = p.prevPos = {at.x, at.y};
    }

    Fluid* fluid = nullptr;
    std::vector<TextRenderer*> places;
    TextRenderer* quote = nullptr;
};

TEST_F(FluidTextTest, ALetterThatReachesItsPlaceLightsItAndStopsAndTheLastOneEndsTheLevel) {
    FluidText& text = MakeLevel(4, {-50, 30}, {50, 10});
    // Fills two columns: slots 0 and 1 at (-50, 0) and (50, 0), slots 2 and 3 forty units below
    // them. The first two carry G and O and the others carry dots. O starts 10 units from its
    // place and lights at once, while G is 30 away and does not.
    for (int i = 0; i < 4; ++i)
        fluid->AddParticle({-50.f + 100.f * float(i % 2), float(-40 * (i / 2))}, {0, 0}, 0, false);
    runner.Step();
    EXPECT_EQ(text.word, u"GO");
    ASSERT_EQ(text.fluidLetters.size(), 2u);
    EXPECT_EQ(text.dots.size(), 2u);
    EXPECT_EQ(text.fluidLetters[0]->Text(), u"G");
    EXPECT_EQ(places[0]->GetColor(), text.targetLetterColor) << "30 units off";
    EXPECT_EQ(places[1]->GetColor(), text.fluidLetterColor);
    // Slot 1 carried the O. Lighting a place freezes the particle and switches off the letter that
    // rode it.
    EXPECT_TRUE(fluid->particles()[1].freezed);
    EXPECT_FALSE(text.fluidLetters[1]->GetObject().IsActiveSelf());
    EXPECT_EQ(text.dots[0]->GetTransform().Position(), (Vec3{-50, -40, 0})) << "dot 0 rides slot 2";
    EXPECT_FALSE(text.IsCompleted());
    // G rides at (-50, 0), 5 units from this centre and so inside the radius of 6.
    EXPECT_TRUE(text.HasFluidLettersInRadius({-50, 5}, 6));
    EXPECT_FALSE(text.HasFluidLettersInRadius({50, 0}, 6)) << "a placed letter no longer rides";

    // Now 19.5 units from the G's place at (-50, 30), which is near enough, whereas 30 was not.
    Put(0, {-50, 10.5f});
    runner.Step();
    EXPECT_TRUE(text.IsCompleted()) << "in the frame the last place lights";
    // Completion is reported before the ending plays: the world is still active in this frame, and
    // is off, with the dots shrunk to nothing, 0.6 s later.
    EXPECT_TRUE(fluid->GetObject().IsActiveSelf());
    runner.StepSeconds(0.6f);
    EXPECT_FALSE(fluid->GetObject().IsActiveSelf());
    EXPECT_EQ(text.dots[0]->GetTransform().LocalScale(), (Vec3{0, 0, 0}));
    EXPECT_EQ(quote->GetColor(), text.fluidLetterColor);
}

TEST_F(FluidTextTest, ASlotNotFilledYetReachesNoPlace) {
    // Slot 1 is to carry the O but has no particle yet. An unfilled slot with zeroed data would
    // appear to be at the origin, right on the O's place, so the slot must be left out until it is
    // filled. G is no nearer, 50 units from its place.
    FluidText& text = MakeLevel(2, {-50, 0}, {0, 0}); // the O's place sits on the origin
    fluid->AddParticle({-100, 0}, {0, 0}, 0, false);
    runner.Step(3);
    EXPECT_EQ(places[1]->GetColor(), text.targetLetterColor);
    EXPECT_TRUE(text.dots.empty()) << "every slot carries a letter";
    EXPECT_FALSE(text.IsCompleted());
}

} // namespace
