/*
 * Measures the UI on a scrolling menu at two sizes. BuildMenu creates the canvas, the clipped view
 * and the grid of tiles; one benchmark then times whole frames under a moving finger, the other
 * times draw list building alone. A HeadlessRunner has to exist first, and both run one untimed
 * frame before measuring.
 */
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Ui.h"

#include <benchmark/benchmark.h>

using namespace rb;

namespace {

// A chapter-list sized menu: a clipped scroll view holding `tiles` button tiles in a 4-column grid.
ScrollRect* BuildMenu(int tiles) {
    Input::SetScreenSize(640, 1136);
    Scene* scene = Engine::Instance().Scenes().CreateScene("Menu");
    Object* root = scene->CreateObject("Canvas");
    RectTransform::Of(*root);
    root->AddComponent<Canvas>();
    Object* view = root->CreateChild("Scroll");
    RectTransform::Of(*view).SetSizeDelta({600, 900});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    Object* content = view->CreateChild("Content");
    RectTransform& contentRect = RectTransform::Of(*content);
    // A row takes 150 units, a 140 cell plus 10 spacing, so 100 tiles in 4 columns give a height
    // of 3750 against a view of 900. Across, 4 * 140 + 3 * 10 = 590 fits the width of 600.
    contentRect.SetSizeDelta({600, 150.0f * tiles / 4});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {140, 140};
    grid->spacing = {10, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    for (int i = 0; i < tiles; ++i) {
        Object* tile = content->CreateChild("Tile");
        RectTransform::Of(*tile);
        tile->AddComponent<Image>();
        tile->AddComponent<Button>();
    }
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = &contentRect;
    scroll->horizontal = false;
    return scroll;
}

// One frame with a finger dragging the list: pointer events, layout, scroll physics.
void BM_MenuFrameWhileDragging(benchmark::State& state) {
    HeadlessRunner runner;
    BuildMenu(static_cast<int>(state.range(0)));
    // The touch starts at the centre of the 640 by 1136 screen, over the list.
    runner.TouchDown(0, {320, 568});
    runner.Step();
    float y = 568;
    for (auto _ : state) {
        // Moving one unit per frame keeps the drag alive; a finger at rest would measure less
        // work.
        y += 1;
        runner.TouchMove(0, {320, y});
        runner.Step();
    }
    // Items are tiles, so the rates for 100 and 400 can be compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MenuFrameWhileDragging)->Arg(100)->Arg(400);

// Building the frame's draw lists for the same menu.
void BM_MenuDrawLists(benchmark::State& state) {
    HeadlessRunner runner;
    BuildMenu(static_cast<int>(state.range(0)));
    runner.Step();
    for (auto _ : state)
        benchmark::DoNotOptimize(Ui::Instance().BuildDrawLists().data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MenuDrawLists)->Arg(100)->Arg(400);

} // namespace
