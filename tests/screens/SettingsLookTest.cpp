/*
 * Renders the settings panel prefab in a headless window and compares the frames with stored
 * reference images, while taps at screen positions drive its switch and its OK button. The fixture
 * builds the whole path for each test: an own data folder, the registered component types, a
 * window, a menu scene and the panel found inside it. Tests show the panel first, let frames run,
 * and then read its state, the pixels or the saved progress. Progress is shared through a
 * singleton backed by the data folder, so both are reset around each test.
 */
#include "core/CoreComponents.h"
#include "core/UserProgress.h"
#include "engine/anim/RegisterAnimComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/files/DataFolder.h"
#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Render.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RegisterUiComponents.h"
#include "screens/ScreensComponents.h"
#include "screens/SettingsPanel.h"
#include "screens/Toggle.h"
#include "tests/engine/ReferenceImage.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

using namespace rb;

namespace {

// The settings panel prefab on the 320 x 568 reference view, over a plain menu background.
class SettingsLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder; the removal below clears what an earlier run with the same id may have left.
        dir = std::filesystem::temp_directory_path() /
              ("riddlebox-settings-look-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        DataFolder::SetPath(dir);
        // Reset after the path is set, so that progress held from an earlier test cannot carry
        // over into the new folder.
        UserProgress::ResetInstance();
        // The scene text and the prefab name component types as strings, so the types are
        // registered before anything is loaded.
        RegisterRenderComponents();
        RegisterUiComponents();
        RegisterAnimComponents();
        RegisterCoreComponents();
        RegisterScreensComponents();
        WindowSettings settings;
        settings.headless = true;
        settings.width = 320;
        settings.height = 568;
        std::string error;
        window = Window::Open(settings, error);
        ASSERT_TRUE(window) << error;
        auto& scenes = Engine::Instance().Scenes();
        // The camera's size of 284 is half the window height of 568, and the scaler's reference
        // resolution equals the window size.
        scenes.RegisterSceneSource("Menu", R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 284, "backgroundColor": "#2B3A55"}]},
            {"name": "HUD", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
               {"type": "CanvasScaler", "referenceResolution": [320, 568], "matchWidthOrHeight": 1}],
             "children": [{"name": "Settings", "prefab": "prefabs/screens/Settings"}]}]})");
        ASSERT_TRUE(scenes.LoadScene("Menu", LoadSceneMode::Single));
        runner.Step();
        Object* object = scenes.GetSceneByName("Menu")->Find("HUD/Settings");
        ASSERT_TRUE(object);
        panel = object->GetComponent<SettingsPanel>();
        // A fatal failure in SetUp skips the test body, so the tests can use the panel without a
        // null check.
        ASSERT_TRUE(panel);
    }
    void TearDown() override {
        // The engine is reset while the window still exists, and the folder is deleted only after
        // the data path has let go of it.
        Engine::Reset();
        window.reset();
        UserProgress::ResetInstance();
        DataFolder::SetPath({});
        std::filesystem::remove_all(dir);
    }
    Bitmap Frame() {
        Bitmap image;
        // An EXPECT, because the fatal ASSERT macros cannot be used in a function that returns a
        // value; after a failed read the image is still returned and the test goes on.
        EXPECT_TRUE(Render::ReadPixels(image));
        return image;
    }

    HeadlessRunner runner;
    std::unique_ptr<Window> window;
    std::filesystem::path dir;
    SettingsPanel* panel = nullptr;
};

TEST_F(SettingsLookTest, ThePanelShowsTheVibrationSwitchOnAndMatchesItsReference) {
    panel->Show();
    runner.StepSeconds(0.3f);
    ASSERT_TRUE(panel->vibroToggle.Get()->IsSelected());
    rb::testing::ExpectMatchesReference(Frame(), "tests/screens/reference/Settings.png", "Settings");
}

TEST_F(SettingsLookTest, TappingTheSwitchStoresVibrationOffAndOkClosesThePanel) {
    panel->Show();
    runner.Step();
    runner.Tap({236, 289}); // the switch, right of the middle
    runner.StepSeconds(0.3f);
    EXPECT_FALSE(panel->vibroToggle.Get()->IsSelected());
    // Dropping the instance makes the next call build a new one, so the check sees the stored flag
    // and not the one in memory.
    UserProgress::ResetInstance();
    EXPECT_FALSE(UserProgress::Instance().EnableVibrations()) << "saved to data.gd";
    rb::testing::ExpectMatchesReference(Frame(), "tests/screens/reference/SettingsOff.png", "SettingsOff");
    // Tapped last, since it deactivates the panel whose picture was just compared.
    runner.Tap({160, 219}); // OK
    EXPECT_FALSE(panel->GetObject().IsActiveSelf());
}

} // namespace
