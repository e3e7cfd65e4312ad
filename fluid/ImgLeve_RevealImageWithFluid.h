#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace rb {

class SpriteFluidCheckpoints;

// A picture level won by washing fluid over its picture: once the picture's coverage reaches
// CompletePercent the level completes after a second and the picture turns back upright.
class ImgLeve_RevealImageWithFluid : public Component {
public:
    int CompletePercent = 100;

    bool Completed() const { return _completed; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend void RegisterFluidComponents();

    Handle<SpriteFluidCheckpoints> _sprite;
    bool _completed = false;
    bool _showHints = false;
    Subscription show;
};

} // namespace rb
