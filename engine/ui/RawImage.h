#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace rb {

// A whole texture, or the uvRect part of it, stretched over the rectangle: a content image by path
// ("images/photo.png"), or, when textureName is set, a texture the renderer holds under that name
// (what a render texture is shown through). Without either it draws plain colour.
class RawImage : public Graphic {
public:
    std::string texture;
    std::string textureName;
    Rect uvRect{0, 0, 1, 1}; // set from code

    void PopulateMesh(UiMesh& mesh) override;
    UiTexture Texture() const override;
};

} // namespace rb
