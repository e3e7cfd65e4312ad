/*
 * Draws one quad over the object's rectangle and picks its texture by name first, then by image
 * path.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace rb {

void RawImage::PopulateMesh(UiMesh& mesh) {
    // Without a RectTransform the mesh gets no quad.
    if (const RectTransform* rect = GetRectTransform()) mesh.AddQuad(rect->GetRect(), uvRect, color);
}

UiTexture RawImage::Texture() const {
    if (!textureName.empty()) return {UiTexture::Kind::Named, textureName};
    if (!texture.empty()) return {UiTexture::Kind::Image, texture};
    return {};
}

} // namespace rb
