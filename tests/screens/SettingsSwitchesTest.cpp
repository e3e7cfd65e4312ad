/*
 * Compares the two kinds of switch, one for the UI and one in 3D, and the holder that ties a
 * switch to the stored vibration flag. Setting a switch from code jumps its animator to the end of
 * a state, while a tap plays the state from its start and reports the new value to subscribers.
 * The holder fills the switch from the shared progress when it becomes active and saves later taps
 * while it is enabled. Each test builds its switches with a bare animator, so no assets are
 * needed.
 */
#include "core/UserProgress.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/files/DataFolder.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "screens/SettingsUI.h"
#include "screens/Toggle.h"
#include "screens/Toggle3D.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

using namespace rb;

namespace {

class SettingsSwitchesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("riddlebox-switches-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        DataFolder::SetPath(dir);
        UserProgress::ResetInstance();
    }
    void TearDown() override {
        Engine::Reset();
        UserProgress::ResetInstance();
        DataFolder::SetPath({});
        std::filesystem::remove_all(dir);
    }

    // A switch of kind T whose animator knows the two states, each a second long.
    template <class T> T& Switch(const std::string& on, const std::string& off) {
        // The animator gets its states before the switch is added, so the switch never meets an
        // animator without them.
        Object* object = scene->CreateObject("Switch");
        auto* animator = object->AddComponent<Animator>();
        for (const std::string& name : {on, off}) {
            auto clip = std::make_shared<AnimationClip>();
            clip->length = 1;
            animator->states.push_back({name, clip, 1});
        }
        return *object->AddComponent<T>();
    }

    HeadlessRunner runner;
    std::filesystem::path dir;
    // Made when the fixture is constructed, which happens anew for each test and before SetUp, so
    // it comes after the engine reset of the previous test.
    Scene* scene = Engine::Instance().Scenes().CreateScene("Settings");
};

TEST_F(SettingsSwitchesTest, SwitchesJumpToTheirStateAndPlayItOnATap) {
    struct Case {
        const char* kind;
        Toggle* toggle;
        const char* on;
        const char* off;
        // Whether setting the value the switch already has still moves the animator to that state;
        // if not, the animator stays where it was.
        bool replaysTheStateItHas;
    };
    const Case cases[] = {
        {"UI", &Switch<Toggle>("turn_on", "turn_off"), "turn_on", "turn_off", true},
        {"3D", &Switch<Toggle3D>("toggle_on", "toggle_off"), "toggle_on", "toggle_off", false},
    };
    runner.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Animator& animator = *c.toggle->GetComponent<Animator>();
        // Taken before the call, because the 3D switch is expected to leave this state untouched
        // when true is set on a switch that is already on.
        const std::string before = animator.CurrentState();
        c.toggle->SetIsSelected(true); // switches start on
        EXPECT_EQ(animator.CurrentState(), c.replaysTheStateItHas ? c.on : before);

        c.toggle->SetIsSelected(false);
        EXPECT_FALSE(c.toggle->IsSelected());
        EXPECT_EQ(animator.CurrentState(), c.off);
        EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1) << "shown at the end of the state";

        std::vector<bool> reported;
        // Subscribed only after the direct calls above, so the list holds just the two taps. The
        // subscription is declared after the vector and so destroyed before it, while the captured
        // reference is still good.
        Subscription s = c.toggle->OnToggleEvent.Subscribe([&](bool on) { reported.push_back(on); });
        c.toggle->OnToggle();
        EXPECT_TRUE(c.toggle->IsSelected());
        EXPECT_EQ(animator.CurrentState(), c.on);
        EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0) << "a tap plays from the start";
        c.toggle->OnToggle();
        EXPECT_EQ(animator.CurrentState(), c.off);
        // The switch was off, so the first tap reports true and the second false.
        EXPECT_EQ(reported, (std::vector<bool>{true, false}));
    }
}

TEST_F(SettingsSwitchesTest, The3DSwitchShowsAndSavesTheVibrationFlag) {
    // Writes false to disk and drops the instance, so the switch can only turn off if the holder
    // reads the stored flag.
    UserProgress::Instance().SetEnableVibrations(false);
    UserProgress::Instance().SaveToDisk();
    UserProgress::ResetInstance();
    Toggle3D& toggle = Switch<Toggle3D>("toggle_on", "toggle_off");
    Object* holder = scene->CreateObject("Settings");
    // Kept inactive until the switch is assigned, so the holder does not become active without it.
    holder->SetActive(false);
    auto* settings = holder->AddComponent<SettingsUI>();
    settings->vibroToggle = &toggle;
    holder->SetActive(true);
    runner.Step();
    EXPECT_FALSE(toggle.IsSelected()) << "the stored flag";

    toggle.OnToggle();
    UserProgress::ResetInstance();
    EXPECT_TRUE(UserProgress::Instance().EnableVibrations()) << "saved to data.gd";

    // The tap turns the switch from on to off, yet the reloaded flag must still be the true saved
    // before.
    settings->SetEnabled(false);
    toggle.OnToggle();
    UserProgress::ResetInstance();
    EXPECT_TRUE(UserProgress::Instance().EnableVibrations()) << "a disabled holder stores nothing";
}

} // namespace
