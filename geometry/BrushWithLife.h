#pragma once

#include "engine/scene/Component.h"

namespace rb {

class Collider2D;
class CustomTextureObj;
class SpriteRenderer;

// A brush with limited ink, in seconds: it paints and collides only while inked, fades over its
// last 3 s, and refills inside the recharge area.
class BrushWithLife : public Component {
public:
    static constexpr float kFadeSeconds = 3;

    Handle<Collider2D> rechargeArea;
    float maxLife = 7;

    float Life() const { return _life; }
    void Recharge() { _life = maxLife; }

    void Start() override;
    void Update() override;

private:
    friend void RegisterDrawingComponents();
    void ShowInk();

    float _life = 0;
    Handle<SpriteRenderer> _spriteRenderer;
    Handle<CustomTextureObj> _customtexture;
    Handle<Collider2D> _collider2D;
};

} // namespace rb
