/*
 * Checks the settings panel's logic without a window or prefab, on a scene built by hand from a
 * touch router, a panel and a switch. Showing the panel disables the router and hiding it enables
 * the router again, while the switch reads and writes the vibration flag in the shared progress.
 * The fixture leaves the panel closed, so each test begins with its own call to Show.
 */
#include "screens/SettingsPanel.h"

#include "blocks/TouchableManager3D.h"
#include "core/UserProgress.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/files/DataFolder.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "screens/Toggle.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace rb;

namespace {

class SettingsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("riddlebox-settings-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        DataFolder::SetPath(dir);
        UserProgress::ResetInstance();
        Scene* scene = Engine::Instance().Scenes().CreateScene("Settings");
        router = scene->CreateObject("Router")->AddComponent<TouchableManager3D>();
        Object* panelObject = scene->CreateObject("Panel");
        toggle = panelObject->CreateChild("Vibration")->AddComponent<Toggle>();
        panel = panelObject->AddComponent<SettingsPanel>();
        // The switch is wired up and the panel deactivated before the first frame runs, so no
        // frame sees the panel open or without its switch.
        panel->vibroToggle = toggle;
        panelObject->SetActive(false);
        runner.Step();
    }
    void TearDown() override {
        Engine::Reset();
        UserProgress::ResetInstance();
        DataFolder::SetPath({});
        std::filesystem::remove_all(dir);
    }
    HeadlessRunner runner;
    std::filesystem::path dir;
    TouchableManager3D* router = nullptr;
    Toggle* toggle = nullptr;
    SettingsPanel* panel = nullptr;
};

TEST_F(SettingsPanelTest, WhileOpenLevelObjectsTakeNoTouches) {
    panel->Show();
    panel->Show(); // already open: nothing more
    runner.Step();
    EXPECT_FALSE(router->IsEnabled());
    EXPECT_TRUE(panel->GetObject().IsActiveSelf());
    panel->Hide();
    // No frame runs between Hide and these checks: the router must be back as soon as the call
    // returns.
    EXPECT_TRUE(router->IsEnabled());
    EXPECT_FALSE(panel->GetObject().IsActiveSelf());
}

TEST_F(SettingsPanelTest, TheSwitchShowsAndStoresTheVibrationFlag) {
    // Set before Show, so that the switch has to take its state from the stored flag; switches
    // start on, and false is therefore the value that proves it.
    UserProgress::Instance().SetEnableVibrations(false);
    panel->Show();
    runner.Step();
    EXPECT_FALSE(toggle->IsSelected());
    toggle->OnToggle();
    EXPECT_TRUE(UserProgress::Instance().EnableVibrations());
    // Without this reset the last check would only repeat the one above it, on the value in
    // memory.
    UserProgress::ResetInstance();
    EXPECT_TRUE(UserProgress::Instance().EnableVibrations()) << "saved";
}

} // namespace
