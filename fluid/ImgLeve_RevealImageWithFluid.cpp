/*
 * Watches the coverage of the child picture and, the first time it reaches the required
 * percentage, asks the game to finish the level and starts turning the picture upright.
 */
#include "fluid/ImgLeve_RevealImageWithFluid.h"

#include "core/Game.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/vantrel/Vantrel.h"
#include "fluid/SpriteFluidCheckpoints.h"

#include <algorithm>

namespace rb {

namespace {
constexpr float kCompleteDelaySeconds = 1;
constexpr float kStraightenSeconds = 1;
} // namespace

void ImgLeve_RevealImageWithFluid::Start() {
    _sprite = GetObject().GetComponentInChildren<SpriteFluidCheckpoints>();
    // Only lowers the goal: 100 becomes 99, while 80 stays 80.
    if (Vantrel::Instance().GameConfig().simple_version > 0) CompletePercent = std::min(99, CompletePercent);
}

// Hints stay on once asked for.
void ImgLeve_RevealImageWithFluid::OnEnable() {
    show = Game::ShowHints.Subscribe([this] { _showHints = true; });
}

void ImgLeve_RevealImageWithFluid::OnDisable() { show.Reset(); }

void ImgLeve_RevealImageWithFluid::Update() {
    SpriteFluidCheckpoints* sprite = _sprite.Get();
    if (!sprite) return;
    // Drawn before the completion test, so hints keep showing after the level is won; it runs each
    // frame because the dot list is emptied after drawing.
    if (_showHints) sprite->DrawHintPoints();
    if (_completed || sprite->ProgressInPercents() < CompletePercent) return;
    _completed = true;
    if (Game* game = Game::Instance()) game->CompleteLevelWithDelay(kCompleteDelaySeconds);
    RotateTo(sprite->GetObject(), {0, 0, 0}, kStraightenSeconds).SetEase(Ease::InOutSine);
}

} // namespace rb
