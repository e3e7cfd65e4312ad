#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiSprites.h"

namespace rb {

// A sprite, or a plain colour without one, stretched over the rectangle.
//   Simple: one quad.
//   Sliced: nine quads; the sprite's border stays unstretched (shrunk only when the rectangle is
//           smaller than the borders).
//   Filled: the fillAmount share (0..1) of the rectangle, cut from fillOrigin: Horizontal (origin 0
//           left, 1 right), Vertical (0 bottom, 1 top), or Radial360, an angular share of the full
//           turn around the centre starting at fillOrigin (0 bottom, 1 right, 2 top, 3 left) and
//           turning clockwise or not. Angles are measured with the rectangle seen as a square, so a
//           quarter is always one quadrant.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    UiSpriteRef sprite;
    Type type = Type::Simple; // "imageType" in scene files
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;

    void SetSprite(std::string name);
    void SetFillAmount(float value);
    // Sizes the rectangle to the sprite's pixel size; nothing without a sprite.
    void SetNativeSize();
    // The resolved sprite; false without one (or when its name is unknown).
    bool GetSprite(UiSprite& out) const;

    void PopulateMesh(UiMesh& mesh) override;
    UiTexture Texture() const override;

private:
    void AddSliced(UiMesh& mesh, const Rect& area, const UiSprite& picture) const;
    void AddFilled(UiMesh& mesh, const Rect& area, const Rect& uv) const;
    void AddRadial(UiMesh& mesh, const Rect& area, const Rect& uv, float amount) const;

    mutable std::string reportedMissing;
};

} // namespace rb
