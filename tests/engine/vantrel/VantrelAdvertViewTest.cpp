/*
 * Runs a simulated interstitial through the Vantrel singleton and checks that the view opens its
 * panel, writes the countdown into the label and hides the panel again.
 */
#include "engine/vantrel/VantrelAdvertView.h"

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/vantrel/Vantrel.h"
#include "engine/vantrel/VantrelApp.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

TEST(VantrelAdvertViewTest, ASimulatedAdvertShowsAPlainTitleAndItsCountdown) {
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Adverts");
    Object* panel = scene->CreateObject("Panel");
    Text* label = panel->AddComponent<Text>();
    // Hidden first, so that the later check proves the view switched it on.
    panel->SetActive(false);
    auto* view = scene->CreateObject("View")->AddComponent<VantrelAdvertView>();
    view->panel = panel;
    view->label = label;

    VantrelConfig config;
    config.initSeconds = 0;
    config.ads.interstitialSeconds = 2;
    Vantrel::Instance().Start(config);
    runner.Step();
    Vantrel::Instance().Ads().ShowInterstitial(VantrelApp::AD_INTERSTITIAL_WIN);
    runner.Step(3);
    EXPECT_TRUE(panel->IsActiveSelf());
    // Slightly less than 2 s is left after these steps, so the countdown is rounded up.
    EXPECT_EQ(label->GetText(), "Advert\n2");
    EXPECT_EQ(label->GetText().find("ad_"), std::string::npos) << "no placement id on screen";
    // Longer than the whole 2 s advert, so it must have ended.
    runner.StepSeconds(2.1f);
    EXPECT_FALSE(panel->IsActiveSelf());
}

} // namespace
