/*
 * Checks how a button's ability to take clicks follows the canvas groups on the objects above it,
 * and how the UI orders its canvases. The fixture builds a canvas, a panel and a button on a 200 x
 * 200 screen, and its listener counts clicks. Tests change a group or canvas, usually step a
 * frame, then read the button's state, its image's tint or the click count.
 */
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

// A button two levels below a canvas, with a group on the panel between them.
class ButtonInteractableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::SetScreenSize(200, 200);
        RectTransform::Of(*root);
        root->AddComponent<Canvas>();
        RectTransform::Of(*panel).SetSizeDelta({200, 200});
        RectTransform::Of(*buttonObject).SetSizeDelta({50, 50});
        image = buttonObject->AddComponent<Image>();
        button = buttonObject->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }

    // Members initialise in this order: the runner comes before the scene is requested from the
    // engine, and every object needs its parent to exist already.
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Menu");
    Object* root = scene->CreateObject("Canvas");
    Object* panel = root->CreateChild("Panel");
    Object* buttonObject = panel->CreateChild("Button");
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

} // namespace

TEST_F(ButtonInteractableTest, FollowsEveryGroupAboveAsItChanges) {
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* outer = root->AddComponent<CanvasGroup>();
    runner.Step();
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_EQ(image->Tint(), button->normalColor);

    group->interactable = false;
    runner.Step();
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(image->Tint(), button->disabledColor);
    // The middle of the screen, inside the 50 x 50 button, so a missing click comes from the group
    // and not from a missed tap.
    runner.Tap({100, 100});
    EXPECT_EQ(clicks, 0);

    group->SetEnabled(false); // a disabled group says nothing
    runner.Step();
    EXPECT_TRUE(button->IsInteractable());
    runner.Tap({100, 100});
    EXPECT_EQ(clicks, 1);

    outer->interactable = false;
    // No frame runs in between, so IsInteractable must look at the groups when asked. The tint is
    // checked after a step instead.
    EXPECT_FALSE(button->IsInteractable());
    Object::Destroy(outer);
    runner.Step();
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_EQ(image->Tint(), button->normalColor);

    // A group beside the button's branch does not reach it.
    Object* sibling = root->CreateChild("Sibling");
    RectTransform::Of(*sibling);
    sibling->AddComponent<CanvasGroup>()->interactable = false;
    runner.Step();
    EXPECT_TRUE(button->IsInteractable());
}

TEST_F(ButtonInteractableTest, CanvasOrderFollowsSortOrderChanges) {
    Object* second = scene->CreateObject("Second");
    RectTransform::Of(*second);
    auto* secondCanvas = second->AddComponent<Canvas>();
    auto* first = root->GetComponent<Canvas>();
    runner.Step();
    EXPECT_EQ(Ui::Instance().Canvases(), (std::vector<Canvas*>{first, secondCanvas}));
    // The canvases start in creation order. Raising the first to 3 moves it behind the second in
    // the list, and the next query must show that without a step.
    first->sortOrder = 3;
    EXPECT_EQ(Ui::Instance().Canvases(), (std::vector<Canvas*>{secondCanvas, first}));
    secondCanvas->SetEnabled(false);
    EXPECT_EQ(Ui::Instance().Canvases(), (std::vector<Canvas*>{first}));
}
