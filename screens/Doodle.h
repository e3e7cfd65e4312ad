#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenId.h"

namespace rb {

class Renderer;

// The hand-drawn wobble look: writes its noise settings and colour to its renderer's shader every
// frame ("_NoiseScale", "_NoiseSnap", "_Color"); a scale of 0 holds the drawing still.
class Doodle : public Component {
public:
    float NoiseScale = 2;
    float NoiseSnap = 0.25f;
    Color color = Color::White();
    bool StopOnComplete = false;

    // Ping-pongs `color` between a and b without end.
    void AlwaysChangeColor(const Color& a, const Color& b, float duration);
    // Stops a running ping-pong and sets the colour.
    void SetColor(const Color& c);

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<Renderer> _renderer;
    MaterialPropertyBlock _propBlock;
    TweenId _changeColorTween;
    bool _hasBlock = false;
    Subscription levelCompleted;
};

} // namespace rb
