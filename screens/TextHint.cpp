/*
 * Places both lamps every frame from the text's local position, so they follow a changing text but
 * line up only if they share its parent space.
 */
#include "screens/TextHint.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"

namespace rb {

void TextHint::Update() {
    TextRenderer* text = txt.Get();
    if (!text) return;
    const Vec3 at = text->GetTransform().LocalPosition();
    // A width of 100 with padding 40 gives an offset of 90.
    const Vec3 offset{text->RenderedWidth() / 2 + padding, 0, 0};
    if (Object* lamp = lamp1.Get()) lamp->GetTransform().SetLocalPosition(at + offset);
    if (Object* lamp = lamp2.Get()) lamp->GetTransform().SetLocalPosition(at - offset);
}

} // namespace rb
