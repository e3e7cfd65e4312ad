#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTexture.h"

namespace rb {

class RectTransform;

// Something a canvas draws and the pointer can hit. A graphic needs a RectTransform on its object;
// without one it neither draws nor takes hits. The drawn colour is color times the tint a button
// sets times the alpha of the canvas groups above.
class Graphic : public Component {
public:
    Color color = Color::White();
    // Takes pointer hits; off, the pointer goes through to what lies below.
    bool raycastTarget = true;

    RectTransform* GetRectTransform() const;
    void SetColor(const Color& value) { color = value; }
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
    // A colour multiplied in at draw time, apart from color (a button's state tint).
    void SetTint(const Color& value) { tint = value; }
    const Color& Tint() const { return tint; }

    // Appends the geometry in local space (around the pivot) with color (tint and groups are applied
    // by the caller).
    virtual void PopulateMesh(UiMesh& mesh) = 0;
    virtual UiTexture Texture() const { return {}; }
    // True when a screen point hits this graphic (inside its rectangle by default).
    virtual bool HitTest(Vec2 screen) const;

private:
    Color tint = Color::White();
};

} // namespace rb
