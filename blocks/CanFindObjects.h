#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace rb {

class Renderer;

// A finder (a magnifier, a torch): while still and with no finger down, its renderer's bounds cover
// the CanBeFound targets they overlap. Coverage adds up over the finders of one frame only.
class CanFindObjects : public Component {
public:
    bool OnlyWhenNoTouch = true;
    bool OnlyWhenNoMove = true; // still: moved 0.01 units or less since the last frame
    float tolerance = 0.9f;     // share of a target's area to cover; 0.7 at most in easy mode

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool IsWorking() const;

    Handle<Renderer> r;
    Vec3 _prevPos;
};

} // namespace rb
