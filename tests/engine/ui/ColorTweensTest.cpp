/*
 * Runs colour and alpha tweens on sprite, text and image objects under a headless runner, reading
 * the colours midway and after the end. A second case destroys the object during its tween and
 * checks that the tween goes away without reporting completion.
 */
#include "engine/ui/ColorTweens.h"

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

using namespace rb;

TEST(ColorTweens, ReachSpritesTextsAndUiGraphicsFromTheirCurrentColour) {
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("C");
    auto* sprite = scene->CreateObject("Sprite")->AddComponent<SpriteRenderer>();
    auto* text = scene->CreateObject("Text")->AddComponent<TextRenderer>();
    auto* image = scene->CreateObject("Image")->AddComponent<Image>();
    sprite->color = {1, 0, 0, 1};
    ColorTo(sprite->GetObject(), {0, 0, 1, 1}, 0.5f);
    ColorTo(text->GetObject(), {0, 1, 0, 1}, 0.5f);
    AlphaTo(image->GetObject(), 0.0f, 0.5f);
    // Half of the 0.5 second tween: red falls from 1 to about 0.5. The tolerance allows for time
    // advancing in whole frames.
    runner.StepSeconds(0.25f);
    EXPECT_NEAR(sprite->color.r, 0.5f, 0.05f);
    EXPECT_NEAR(image->color.a, 0.5f, 0.05f);
    EXPECT_EQ(image->color.r, 1.0f) << "alpha only";
    // 0.55 seconds in total, past the end, so the final values must be exact.
    runner.StepSeconds(0.3f);
    EXPECT_EQ(sprite->color, Color(0, 0, 1, 1));
    EXPECT_EQ(text->GetColor(), Color(0, 1, 0, 1));
    EXPECT_EQ(image->color.a, 0.0f);
}

TEST(ColorTweens, EndSilentlyWhenTheirObjectIsDestroyed) {
    HeadlessRunner runner;
    Object* o = Engine::Instance().Scenes().CreateScene("C")->CreateObject("Sprite");
    o->AddComponent<SpriteRenderer>();
    bool completed = false;
    ColorTo(*o, Color::Black(), 1.0f).OnComplete([&] { completed = true; });
    runner.Step();
    Object::Destroy(o);
    // Longer than the whole tween, so a survivor would have completed by now.
    runner.StepSeconds(1.2f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::Instance().RunningCount(), 0);
}
