/*
 * Exercises a touchable button on a sprite or a mesh: its colours, click and select events, auto
 * repeat and fade-in. Make builds the button, counts its events in the fixture and runs one frame
 * before the test touches it. Tests then call the touch receiver directly and step time where
 * repeats or fades need it.
 */
#include "screens/Button3D.h"

#include "blocks/Touchable3D.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

const Color kRest{0.2f, 0.4f, 0.6f, 1};
const Color kPress{1, 0, 0, 1};

// A button on a sprite (or a mesh), touched by calling its receiver the way the router does.
class Button3DTest : public ::testing::Test {
protected:
    void SetUp() override { scene = Engine::Instance().Scenes().CreateScene("Buttons"); }
    // Runs before the fixture's members are destroyed, so the listeners that captured this go
    // before the counters they change.
    void TearDown() override { Engine::Reset(); }

    Button3D& Make(bool withSprite) {
        Object* object = scene->CreateObject("Button");
        if (withSprite)
            object->AddComponent<SpriteRenderer>()->color = kRest;
        else
            object->AddComponent<MeshRenderer>();
        touchable = object->AddComponent<Touchable3D>();
        Button3D* button = object->AddComponent<Button3D>();
        button->pressColor = kPress;
        button->OnClick.AddListener([this] { ++clicks; });
        button->OnSelect.AddListener([this] { ++selects; });
        button->OnDeSelect.AddListener([this] { ++deselects; });
        // Press colour and listeners are in place before the first frame runs.
        runner.Step();
        return *button;
    }
    Color SpriteColor() const { return touchable->GetComponent<SpriteRenderer>()->color; }

    HeadlessRunner runner;
    Scene* scene = nullptr;
    Touchable3D* touchable = nullptr;
    int clicks = 0, selects = 0, deselects = 0;
};

TEST_F(Button3DTest, AClickIsALiftOnTheButtonAndASlideOffDeselects) {
    Button3D& button = Make(true);
    EXPECT_EQ(button.normalColor, kRest) << "taken from the sprite";
    touchable->TouchBegan({});
    EXPECT_EQ(SpriteColor(), kPress);
    EXPECT_EQ(selects, 1);
    touchable->TouchEnd({});
    EXPECT_EQ(SpriteColor(), kRest);
    EXPECT_EQ(clicks, 1);
    touchable->TouchBegan({});
    // A cancel stands for the finger sliding off. The single deselect counted after both gestures
    // shows that a lift on the button raises none.
    touchable->TouchCancel({});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(deselects, 1);
    EXPECT_EQ(SpriteColor(), kRest);
}

TEST_F(Button3DTest, HoldingRepeatsTheSelectEveryTenthOfASecond) {
    Button3D& button = Make(true);
    button.AllowAutoRepeatOnSelect = true;
    touchable->TouchBegan({});
    // Repeats fall at 0.1, 0.2 and 0.3 seconds; stopping at 0.35 keeps the count clear of rounding
    // at a boundary.
    runner.StepSeconds(0.35f);
    EXPECT_EQ(selects, 4) << "the press and three repeats";
}

TEST_F(Button3DTest, SwitchedOffWhilePressedItComesBackAtRest) {
    Button3D& button = Make(true);
    button.AllowAutoRepeatOnSelect = true;
    touchable->TouchBegan({});
    // The sprite still has the press colour here. If enabling sampled it again, that colour would
    // become the rest colour.
    button.SetEnabled(false);
    button.SetEnabled(true);
    EXPECT_EQ(button.normalColor, kRest) << "the press colour does not become the rest colour";
    EXPECT_FALSE(button.IsSelected());
    // Half a second would fit about five repeats, so a count still at 1 proves the hold was
    // dropped.
    runner.StepSeconds(0.5f);
    EXPECT_EQ(selects, 1) << "no repeats with no finger down";
}

TEST_F(Button3DTest, AMeshButtonIsTintedThroughItsPropertyBlock) {
    Button3D& button = Make(false);
    touchable->TouchBegan({});
    MaterialPropertyBlock block;
    touchable->GetComponent<MeshRenderer>()->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_LightTint"), kPress);
    touchable->TouchEnd({});
    // Fetched again, since the block read earlier holds the pressed tint.
    touchable->GetComponent<MeshRenderer>()->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_LightTint"), button.normalColor);
}

TEST_F(Button3DTest, ShowWithAnimationFadesInToTheRestAlpha) {
    Button3D& button = Make(true);
    button.GetObject().SetActive(false);
    button.ShowWithAnimation(0.5f);
    EXPECT_TRUE(button.GetObject().IsActiveSelf());
    // Alpha must be 0 before any frame runs, or the button would flash at full strength.
    EXPECT_EQ(SpriteColor().a, 0);
    runner.StepSeconds(0.25f);
    // Wide bounds around the halfway point check that the fade is under way without fixing its
    // curve.
    EXPECT_GT(SpriteColor().a, 0.2f);
    EXPECT_LT(SpriteColor().a, 0.8f);
    runner.StepSeconds(0.3f);
    EXPECT_EQ(SpriteColor(), kRest);
}

} // namespace
