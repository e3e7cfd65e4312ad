/*
 * Loads each buildable level scene in turn and compares the bounds of its texts with those of its
 * tappable objects. The game's components must be registered before the first load, so that the
 * scene files can create them.
 */
#include "app/GameComponents.h"
#include "blocks/TappableObject.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

// The comparisons are strict and z is ignored, so boxes that merely share an edge do not overlap:
// with a from 0 to 10 and b from 10 to 20 on x, 10 < 10 fails.
bool Overlap(const Bounds& a, const Bounds& b) {
    return a.Min().x < b.Max().x && b.Min().x < a.Max().x && a.Min().y < b.Max().y && b.Min().y < a.Max().y;
}

// A level's question must stay readable: nothing the player taps lies over its text.
TEST(LevelLayoutTest, NoTappableObjectCoversALevelsText) {
    HeadlessRunner runner;
    RegisterGameComponents();
    SceneManager& scenes = Engine::Instance().Scenes();
    for (const std::string& name : scenes.BuildableScenes()) {
        // True for names that do not begin with the prefix; such scenes are skipped.
        if (name.rfind("Level_", 0) != 0) continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(scenes.LoadScene(name, LoadSceneMode::Single));
        std::vector<TextRenderer*> texts;
        std::vector<TappableObject*> tappables;
        const Scene* scene = scenes.GetSceneByName(name);
        for (int i = 0; i < scene->RootCount(); ++i) {
            Object* root = scene->GetRoot(i);
            for (TextRenderer* text : root->GetComponentsInChildren<TextRenderer>())
                texts.push_back(text);
            for (TappableObject* tap : root->GetComponentsInChildren<TappableObject>())
                tappables.push_back(tap);
        }
        // Without a text the loops below would check nothing and the level would pass unnoticed.
        ASSERT_FALSE(texts.empty());
        for (TextRenderer* text : texts)
            for (TappableObject* tap : tappables) {
                const Renderer* shape = tap->GetComponent<Renderer>();
                ASSERT_NE(shape, nullptr);
                EXPECT_FALSE(Overlap(text->GetBounds(), shape->GetBounds()))
                    << tap->GetObject().Name() << " covers " << text->GetObject().Name();
            }
    }
}

} // namespace
