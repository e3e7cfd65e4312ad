#pragma once

#include "blocks/ProgressDisplay.h"
#include "engine/core/Handle.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace rb {

class SpriteRenderer;

// Feeds `progress` (or 1 - progress) to its sprite's shader as "_Progress", writing only when it
// changed.
class SpriteWithProgress : public ProgressDisplay {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Handle<SpriteRenderer> _renderer;
    MaterialPropertyBlock _propBlock;
    float _lastProgress = -1;
};

} // namespace rb
