#include "screens/ProgressIndicator.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

#include <cmath>
#include <vector>

namespace rb {

namespace {

void SetWidth(SpriteRenderer& bar, float width) { bar.size = {width, bar.size.y}; }

} // namespace

void ProgressIndicator::Start() {
    std::vector<SpriteRenderer*> sprites = GetObject().GetComponentsInChildren<SpriteRenderer>();
    // Without a bar beside the background there is nothing to move.
    if (sprites.size() < 2) return;
    SpriteRenderer& bar = *sprites[1];
    _indicator = &bar;
    _fullWidth = bar.DrawnSize().x;
    // A sliced sprite is drawn at `size`, so its width can change while its height stays.
    bar.size = bar.DrawnSize();
    bar.drawMode = SpriteDrawMode::Sliced;
    SetWidth(bar, _fullWidth * progressValue);
}

void ProgressIndicator::Update() {
    SpriteRenderer* bar = _indicator.Get();
    if (!bar) return;
    SetWidth(*bar, std::lerp(bar->size.x, _fullWidth * progressValue, 0.1f));
}

} // namespace rb
