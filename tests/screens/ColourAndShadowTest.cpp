/*
 * Checks colour arithmetic and the components that tint, scale or reveal scene objects. The pure
 * calculations are called directly with worked values, including ranges whose two ends are equal.
 * The components are loaded from JSON, prompted by a trigger, a move or a call, and then read back
 * through their sprite, transform or text.
 */
#include "engine/render/SpriteRenderer.h"
#include "screens/AddSaturation.h"
#include "screens/ChangeColorByScale.h"
#include "screens/CollisionChangeColor.h"
#include "screens/Difference.h"
#include "screens/Divide.h"
#include "screens/HueShift.h"
#include "screens/LevelCompleted.h"
#include "screens/SpriteShadow.h"
#include "tests/screens/LevelLooksFixture.h"

namespace rb::testing {
namespace {

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3);
    EXPECT_NEAR(actual.g, expected.g, 1e-3);
    EXPECT_NEAR(actual.b, expected.b, 1e-3);
    EXPECT_NEAR(actual.a, expected.a, 1e-3);
}

TEST(SpriteShadowSize, ShrinksEvenlyAsTheParentRisesAndEqualHeightsMakeAStep) {
    SpriteShadow shadow;
    shadow.fullScaleY = 0;
    shadow.noScaleY = 100;
    // The factor is 1 - y / 100 held between 0 and 1, so height 50 gives 0.5 and 150 gives 0.
    for (auto [y, k] :
         {std::pair{-10.f, 1.f}, {0.f, 1.f}, {50.f, 0.5f}, {99.99f, 0.0001f}, {100.f, 0.f}, {150.f, 0.f}})
        EXPECT_NEAR(shadow.SizeFactor(y), k, 1e-4) << y;
    shadow.noScaleY = 0; // used to give 0 / 0
    // With both heights at 0 the boundary itself still counts as full size; anything above it
    // gives 0.
    for (auto [y, k] : {std::pair{-1.f, 1.f}, {0.f, 1.f}, {1.f, 0.f}})
        EXPECT_FLOAT_EQ(shadow.SizeFactor(y), k) << y;
}

TEST(ChangeColorByScaleShare, BlendsBetweenItsValuesAndStepsWhenTheyAreEqual) {
    ChangeColorByScale c;
    c.aValue = 1;
    c.bValue = 2;
    // The share is (value - 1) / (2 - 1), clamped: 1.5 gives 0.5 and 3 gives 1. When the ends are
    // equal, the value itself already belongs to the upper side.
    EXPECT_FLOAT_EQ(c.Share(0.5f), 0);
    EXPECT_FLOAT_EQ(c.Share(1.5f), 0.5f);
    EXPECT_FLOAT_EQ(c.Share(3), 1);
    c.bValue = 1; // used to give NaN
    EXPECT_FLOAT_EQ(c.Share(0.99f), 0);
    EXPECT_FLOAT_EQ(c.Share(1), 1);
}

TEST(ColourModifiers, TransformAsTheirFormulasSay) {
    // Red moves a third of the circle to green, and the alpha of 0.5 comes out as 1. Blue at 2/3
    // plus 1/2 is 7/6, which wraps to 1/6, yellow.
    ExpectColor(HueShift(1.f / 3).GetNewColor({1, 0, 0, 0.5f}), {0, 1, 0, 1});
    ExpectColor(HueShift(0.5f).GetNewColor({0, 0, 1, 1}), {1, 1, 0, 1}); // wraps past 1
    ExpectColor(AddSaturation(-1).GetNewColor({1, 0, 0, 1}), {1, 1, 1, 1});
    // Each channel is the absolute difference, such as 1 - 0.25 = 0.75, while the input's alpha of
    // 0.7 is kept.
    ExpectColor(Difference({0.25f, 1, 0.5f, 1}, 0.3f).GetNewColor({1, 0.5f, 0.5f, 0.7f}),
                {0.75f, 0.5f, 0, 0.7f});
    // A small addition to the divisor keeps black from dividing by zero: 0.00001 / 0.0001 = 0.1,
    // and 0.2 / 0.0001 is clamped to 1.
    ExpectColor(Divide(Color::Black(), 1).GetNewColor({0.2f, 0, 0.00001f, 0.4f}), {1, 0, 0.1f, 1});
    ExpectColor(Divide({0.5f, 0.5f, 0.5f, 1}, 1).GetNewColor({0.25f, 1, 0, 1}), {0.4999f, 1, 0, 1});
}

class ColourComponentsTest : public LevelLooksFixture {};

TEST_F(ColourComponentsTest, EveryTriggerExitRestoresTheColourWithoutCountingOverlaps) {
    Load(Square("Zone", 0, 0, 0, 1, R"({"type": "CollisionChangeColor", "noCollisionColor": "#000000",
                                        "collisionColor": "#FFFFFF"})"));
    auto& zone = Get<CollisionChangeColor>("Zone");
    auto& sprite = Get<SpriteRenderer>("Zone");
    Collision2D contact{};
    zone.OnTriggerEnter2D(contact);
    zone.OnTriggerEnter2D(contact);
    EXPECT_EQ(sprite.color, Color::White());
    zone.OnTriggerExit2D(contact);
    EXPECT_EQ(sprite.color, Color::Black()) << "one is still inside";
}

TEST_F(ColourComponentsTest, ShadowFollowsItsParentSidewaysAndStaysOnTheGround) {
    Load(R"({"name": "Ball", "position": [0, 0, 0], "children": [)" +
         Square("Shadow", 0, -50, 0, 2, R"({"type": "SpriteShadow", "fullScaleY": 0, "noScaleY": 100})") +
         "]}");
    Object* ball = Find("Ball");
    // An ordinary child would rise to y 0 with the ball. The shadow keeps y -50, takes x 30, and
    // halves its scale of 2 because height 50 gives a factor of 0.5.
    ball->GetTransform().SetPosition({30, 50, 0});
    runner.Step();
    const Transform& shadow = Find("Ball/Shadow")->GetTransform();
    EXPECT_NEAR(shadow.Position().x, 30, 1e-4);
    EXPECT_NEAR(shadow.Position().y, -50, 1e-4);
    EXPECT_NEAR(shadow.LocalScale().x, 1, 1e-4);
}

TEST_F(ColourComponentsTest, LevelCompletedShowsOnce) {
    Load(R"({"name": "Done", "active": false, "components": [{"type": "LevelCompleted", "text": "Done/Text"}],
             "children": [)" +
         TextObject("Text", "") + "]}");
    auto* screen = Find("Done")->GetComponent<LevelCompleted>();
    screen->Show();
    EXPECT_TRUE(Find("Done")->IsActiveSelf());
    EXPECT_EQ(TextOf("Done/Text"), "LEVEL 0\nCOMPLETED");
    // Overwritten so that a second Show that wrote the text again would be noticed.
    Get<TextRenderer>("Done/Text").SetText("changed");
    screen->Show();
    EXPECT_EQ(TextOf("Done/Text"), "changed") << "a second show changes nothing";
}

} // namespace
} // namespace rb::testing
